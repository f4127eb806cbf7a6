// Starting the client and noticing its end.
#include "client_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

// Spawns the client with posix_spawn and later reaps it without blocking. pid_ links the two
// steps: Start fills it and Ended clears it once the child is collected, so an end is reported
// once.
extern char** environ;

bool ClientProcess::Start(const std::string& path, const std::string& commandLine, std::string& error) {
  std::vector<char> program(path.begin(), path.end());
  program.push_back('\0');
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  char* argv[] = {program.data(), line.data(), nullptr};
  const int failed = posix_spawn(&pid_, program.data(), nullptr, nullptr, argv, environ);
  // The copy of the line (with the login key) is not kept.
  std::memset(line.data(), 0, line.size());
  if (failed != 0) {
    // A failed posix_spawn leaves the pid unspecified; zero keeps Running and Ended from acting on
    // it.
    pid_ = 0;
    error = "cannot start " + path + ": " + std::strerror(failed);
    return false;
  }
  return true;
}

std::optional<std::string> ClientProcess::Ended() {
  if (pid_ <= 0) return std::nullopt;
  int status = 0;
  // WNOHANG gives 0 while the child runs, so the caller's loop is not held up.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  pid_ = 0;
  if (WIFSIGNALED(status)) return "by signal " + std::to_string(WTERMSIG(status));
  return std::to_string(WEXITSTATUS(status));
}
