// A real SOCKS5 proxy for tests: Debian's dante-server started on a free loopback port with a
// configuration of the test's own, in its own process group, ended with the test. With the
// username method it checks the system's users, so SystemUser makes one when the test may.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "common/loopback_port.h"
#include "common/temp_dir.h"

inline constexpr const char* kDantePath = "/usr/sbin/danted";

// A loopback port that was free a moment ago.
inline int FreeLoopbackPort() {
  int port = 0;
  close(BindLoopback(SOCK_STREAM, port));
  return port;
}

// Whether something listens on the loopback port.
inline bool LoopbackPortAnswers(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(fd);
  return ok;
}

class DanteProxy {
 public:
  // method: "none" or "username".
  explicit DanteProxy(const std::string& method) {
    if (access(kDantePath, X_OK) != 0) return;
    port_ = FreeLoopbackPort();
    const std::string conf = dir_.File("danted.conf");
    std::ofstream(conf) << "logoutput: " << dir_.File("danted.log") << "\n"
                        << "internal: 127.0.0.1 port = " << port_ << "\n"
                        << "external: 127.0.0.1\n"
                        << "clientmethod: none\n"
                        << "socksmethod: " << method << "\n"
                        << (geteuid() == 0 ? "user.privileged: root\nuser.unprivileged: nobody\n" : "")
                        << "client pass { from: 127.0.0.0/8 to: 0.0.0.0/0 }\n"
                        << "socks pass { from: 127.0.0.0/8 to: 127.0.0.0/8 command: connect }\n";
    pid_ = fork();
    if (pid_ == 0) {
      setpgid(0, 0);
      const std::string pidFile = dir_.File("danted.pid");
      execl(kDantePath, kDantePath, "-f", conf.c_str(), "-p", pidFile.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    setpgid(pid_, pid_);
    for (int i = 0; i < 300 && !LoopbackPortAnswers(port_); ++i) poll(nullptr, 0, 10);
    running_ = LoopbackPortAnswers(port_);
  }
  ~DanteProxy() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  DanteProxy(const DanteProxy&) = delete;
  DanteProxy& operator=(const DanteProxy&) = delete;

  bool running() const { return running_; }
  int port() const { return port_; }
  std::string Log() const { return TempDir::Read(dir_.File("danted.log")); }

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  int port_ = 0;
  bool running_ = false;
};

// A system user with a password of its own, for dante's username method; made and removed again
// when the test runs as root, else not made at all (ok() false).
class SystemUser {
 public:
  SystemUser() {
    if (geteuid() != 0 || access("/usr/sbin/useradd", X_OK) != 0) return;
    std::random_device random;
    password_ = "Zk8-" + std::to_string(random()) + std::to_string(random());
    std::system(("/usr/sbin/userdel " + name_ + " >/dev/null 2>&1").c_str());
    if (std::system(("/usr/sbin/useradd -M -s /usr/sbin/nologin " + name_ + " >/dev/null 2>&1").c_str()) != 0) return;
    FILE* p = popen("/usr/sbin/chpasswd", "w");
    if (p == nullptr) return;
    std::fprintf(p, "%s:%s\n", name_.c_str(), password_.c_str());
    made_ = pclose(p) == 0;
  }
  ~SystemUser() {
    if (made_) std::system(("/usr/sbin/userdel " + name_ + " >/dev/null 2>&1").c_str());
  }
  SystemUser(const SystemUser&) = delete;
  SystemUser& operator=(const SystemUser&) = delete;

  bool ok() const { return made_; }
  const std::string& name() const { return name_; }
  const std::string& password() const { return password_; }

 private:
  std::string name_ = "zk8socks";
  std::string password_;
  bool made_ = false;
};
