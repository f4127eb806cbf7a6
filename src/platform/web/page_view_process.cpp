// The page view program as a child process, over two pipes; it is started with an argument
// vector, never through a shell.
#include "platform/web/page_view_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/program_folder.h"
#include "platform/web/page_view_protocol.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// the same environment, the X display's name included.
extern char** environ;

namespace platform {
namespace {

// A static inside a function exists from its first use, whatever the order in which other files'
// statics are built.
std::string& ProgramPath() {
  static std::string path;
  return path;
}

// Marks the descriptor as closed, so closing twice cannot hit an unrelated file that was given the
// same number.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

void SetPageViewProgram(const std::string& path) { ProgramPath() = path; }

const std::string& PageViewProgram() {
  // The default is filled in on demand; setting an empty path brings it back.
  if (ProgramPath().empty()) ProgramPath() = ProgramFolder() + "/zekal8-web";
  return ProgramPath();
}

PageViewProcess::~PageViewProcess() { Stop(); }

bool PageViewProcess::Start(unsigned long window, std::string& why) {
  Stop();
  const std::string& program = PageViewProgram();
  if (access(program.c_str(), X_OK) != 0) {
    why = "no page view program at " + program;
    return false;
  }
  int toChild[2] = {-1, -1};
  int fromChild[2] = {-1, -1};
  // Close-on-exec keeps the parent's ends out of the child, which otherwise would hold its own
  // input open and never see its end. The dup2 copies made below lose the flag.
  if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
    why = std::string("no pipe: ") + std::strerror(errno);
    CloseFd(toChild[0]);
    CloseFd(toChild[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  // What the page engine's libraries print is theirs to keep.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string windowArg = std::to_string(window);
  std::string programArg = program;
  char* argv[] = {programArg.data(), windowArg.data(), nullptr};
  pid_t pid = -1;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copies by now. Keeping fromChild[1] open here would hide the end of the
  // reports when the child exits.
  close(toChild[0]);
  close(fromChild[1]);
  // posix_spawn returns the error number itself instead of setting errno.
  if (error != 0) {
    why = std::string("the page view could not start: ") + std::strerror(error);
    close(toChild[1]);
    close(fromChild[0]);
    return false;
  }
  pid_ = pid;
  commands_ = toChild[1];
  reports_ = fromChild[0];
  fcntl(commands_, F_SETFL, fcntl(commands_, F_GETFL) | O_NONBLOCK);
  fcntl(reports_, F_SETFL, fcntl(reports_, F_GETFL) | O_NONBLOCK);
  partial_.clear();
  return true;
}

bool PageViewProcess::Send(const std::string& line) {
  if (!Running()) return false;
  const std::string text = line + "\n";
  std::size_t done = 0;
  // Commands are short and rare; a pipe that stays full means the program hangs.
  for (int tries = 0; done < text.size() && tries < 100; ++tries) {
    const ssize_t n = write(commands_, text.data() + done, text.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      break;
    }
  }
  if (done == text.size()) return true;
  // Part of a line may already be in the pipe, and the next command would run into it, so the
  // program is stopped.
  Stop();
  return false;
}

std::vector<std::string> PageViewProcess::ReadReports(bool& ended) {
  ended = false;
  std::vector<std::string> lines;
  if (!Running()) return lines;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(reports_, buffer, sizeof buffer);
    if (n > 0) {
      partial_.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) ended = true;
    break;
  }
  // Hands out the complete lines and keeps the rest for the next call: "ab\ncd" gives "ab" and
  // leaves "cd".
  std::size_t start = 0;
  for (std::size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(partial_.substr(start, end - start));
  }
  partial_.erase(0, start);
  // A line that never ends is not a report.
  if (partial_.size() > static_cast<std::size_t>(page_view::kLongestLine)) partial_.clear();
  // The lines read before the end are still returned to the caller.
  if (ended) Stop();
  return lines;
}

void PageViewProcess::Stop() {
  CloseFd(commands_);
  CloseFd(reports_);
  // The check matters: kill with -1 would signal all the processes it may. Waiting reaps the
  // child, so no zombie stays behind.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
  partial_.clear();
}

}  // namespace platform
