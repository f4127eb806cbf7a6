// The client program the lobby starts: an argument vector of the program and its one command
// line, never a shell, so nothing in the fields is ever interpreted.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

class ClientProcess {
 public:
  // Starts `path` with the single argument `commandLine`; false with `error` set when it cannot.
  bool Start(const std::string& path, const std::string& commandLine, std::string& error);
  pid_t Pid() const { return pid_; }
  bool Running() const { return pid_ > 0; }
  // When the process has ended: how ("<code>" or "by signal <n>"); nothing while it runs.
  std::optional<std::string> Ended();

 private:
  pid_t pid_ = 0;
};
