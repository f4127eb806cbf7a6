// Shell open: xdg-open started in a detached grandchild, so no zombie is left behind. The
// grandchild reports a failed exec through a pipe that a successful exec closes unwritten.
#include "platform/os/shell_open.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// Writes the errno of a failed start to the report pipe; only async-signal-safe calls.
void ReportFailure(int fd) {
  const int error = errno;
  while (write(fd, &error, sizeof error) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool ShellOpen(const std::string& target) {
  if (target.empty() || target.front() == '-') return false;
  // The argument vector is built before fork: the children only call fork, close, exec, write and _exit.
  char program[] = "xdg-open";
  std::string argument = target;
  char* argv[] = {program, argument.data(), nullptr};

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(program, argv);
      ReportFailure(report[1]);
      _exit(127);
    }
    if (grandchild < 0) ReportFailure(report[1]);
    _exit(grandchild < 0 ? 1 : 0);
  }
  close(report[1]);
  // End of file once every write end is closed: the grandchild's by its exec or its exit.
  int error = 0;
  ssize_t got = 0;
  while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return got == 0;
}

}  // namespace platform
