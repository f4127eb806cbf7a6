// Shell open: xdg-open started in a detached grandchild, so no zombie is left behind.
#include "platform/os/shell_open.h"

#include <sys/wait.h>
#include <unistd.h>

namespace platform {

bool ShellOpen(const std::string& target) {
  if (target.empty() || target.front() == '-') return false;
  // The argument vector is built before fork: the child only calls exec and _exit.
  char program[] = "xdg-open";
  std::string argument = target;
  char* argv[] = {program, argument.data(), nullptr};

  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(program, argv);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
