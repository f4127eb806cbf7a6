// A program started by a test, with its standard streams on pipes. Every wait has a limit of a
// few seconds of real time and returns as soon as what it waits for has happened.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, err_})
      if (fd >= 0) close(fd);
  }

  bool Start(const std::string& program, const std::vector<std::string>& args) {
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
    if (failed != 0) pid_ = 0;
    return failed == 0;
  }

  pid_t pid() const { return pid_; }

  // The next line of standard output, without its newline; nothing at the end or the limit.
  std::optional<std::string> ReadLine(int limitMs = 5000) {
    const auto limit = Deadline(limitMs);
    for (;;) {
      const std::size_t end = outBuffer_.find('\n', outTaken_);
      if (end != std::string::npos) {
        std::string line = outBuffer_.substr(outTaken_, end - outTaken_);
        outTaken_ = end + 1;
        return line;
      }
      if (std::chrono::steady_clock::now() >= limit || !ReadSome(20)) return std::nullopt;
    }
  }
  // Reads lines until one begins with `prefix`; that line, or nothing.
  std::optional<std::string> WaitForLine(const std::string& prefix, int limitMs = 5000) {
    const auto limit = Deadline(limitMs);
    while (std::chrono::steady_clock::now() < limit) {
      const auto line = ReadLine(limitMs);
      if (!line) return std::nullopt;
      if (line->rfind(prefix, 0) == 0) return line;
    }
    return std::nullopt;
  }
  void WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    (void)!write(in_, text.data(), text.size());
  }
  // Waits for the end; the wait status, or nothing at the limit. What the program wrote is read;
  // a process it started may still hold its streams open and write further.
  std::optional<int> Wait(int limitMs = 5000) {
    const auto limit = Deadline(limitMs);
    while (pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        while (ReadWaiting()) {
        }
        return status;
      }
      if (std::chrono::steady_clock::now() >= limit) return std::nullopt;
      ReadSome(20);
    }
    return std::nullopt;
  }
  // Reads until both streams are at their end (every process that held them has closed them);
  // false at the limit.
  bool ReadToEnd(int limitMs = 5000) {
    const auto limit = Deadline(limitMs);
    while (ReadSome(20)) {
      if (std::chrono::steady_clock::now() >= limit) return false;
    }
    return true;
  }
  // Everything the program wrote so far, on each stream.
  const std::string& Output() const { return outBuffer_; }
  const std::string& Errors() const { return errBuffer_; }

 private:
  static std::chrono::steady_clock::time_point Deadline(int ms) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  }
  // Reads once what waits on the streams; false when nothing did.
  bool ReadWaiting() {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (out_ < 0 && err_ < 0) return false;
    return poll(fds, 2, 0) > 0 && ReadSome(0);
  }
  // Reads what is there on both streams, waiting up to waitMs; false once both are at their end.
  bool ReadSome(int waitMs) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (out_ < 0 && err_ < 0) return false;
    if (poll(fds, 2, waitMs) <= 0) return true;
    for (int k = 0; k < 2; ++k) {
      int& fd = k == 0 ? out_ : err_;
      if (fd < 0 || (fds[k].revents & (POLLIN | POLLHUP)) == 0) continue;
      char buffer[4096];
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got > 0) {
        (k == 0 ? outBuffer_ : errBuffer_).append(buffer, static_cast<std::size_t>(got));
      } else {
        close(fd);
        fd = -1;
      }
    }
    return out_ >= 0 || err_ >= 0;
  }

  pid_t pid_ = 0;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string outBuffer_, errBuffer_;
  std::size_t outTaken_ = 0;
};
