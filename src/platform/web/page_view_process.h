// The page view program of the web panel, run as a child process: started with the window it
// stands in, fed commands, read for reports without ever blocking.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

// The page view program the web panel starts; by default "zekal8-web" in the program folder.
void SetPageViewProgram(const std::string& path);
const std::string& PageViewProgram();

class PageViewProcess {
 public:
  PageViewProcess() = default;
  ~PageViewProcess();
  PageViewProcess(const PageViewProcess&) = delete;
  PageViewProcess& operator=(const PageViewProcess&) = delete;

  // Starts the program for the X window `window`; false, with `why` set, when it cannot start.
  bool Start(unsigned long window, std::string& why);
  bool Running() const { return pid_ > 0; }
  // The descriptor its reports arrive on (-1 when not running).
  int ReportFd() const { return reports_; }

  // Sends one command line; false when the program is gone (it is stopped then).
  bool Send(const std::string& line);
  // Reads what has arrived without blocking and returns the whole report lines. `ended` is set
  // once the program has closed its output (it is stopped then).
  std::vector<std::string> ReadReports(bool& ended);
  // Ends the program and waits for it.
  void Stop();

 private:
  pid_t pid_ = -1;
  int commands_ = -1;
  int reports_ = -1;
  std::string partial_;
};

}  // namespace platform
