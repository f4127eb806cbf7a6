// The TCP transport: a non-blocking POSIX socket. A numeric address connects at once; a name
// is looked up on a helper thread, which reports through a pipe, so the pump never blocks.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/socket_transport.h"

namespace platform {
namespace {

// Runs one outgoing TCP connection as a state machine that advances only when polled. Start tries
// a numeric address at once, or hands a name to a detached thread that fills a shared Lookup.
// PollConnect collects the finished lookup, checks the pending socket and moves on to the next
// address when one is refused. Write and Read return -1 until PollConnect has seen the connection
// succeed. WaitFd follows the same stages, giving the lookup's pipe first and the socket
// afterwards.
SocketTransportFactory g_factory;

// A finished name lookup's addresses, shared with the helper thread.
struct Lookup {
  // Guards done and the two address lists, which the helper thread fills while PollConnect may
  // look. The pipe ends are set before the thread starts and need no lock.
  std::mutex mutex;
  bool done = false;
  std::vector<sockaddr_storage> addresses;
  std::vector<socklen_t> lengths;
  int pipeRead = -1;
  int pipeWrite = -1;
  // Runs when the last owner lets go, transport or helper thread, so the thread cannot write into
  // a descriptor that was closed and reused under it.
  ~Lookup() {
    if (pipeRead >= 0) close(pipeRead);
    if (pipeWrite >= 0) close(pipeWrite);
  }
};

void RunLookup(std::shared_ptr<Lookup> lookup, std::string host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  // The lookup can block for long, so it runs before the mutex is taken; otherwise PollConnect
  // would wait on it. A failed lookup leaves the lists empty, which ConnectNext later turns into
  // failed_.
  const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
  std::lock_guard<std::mutex> lock(lookup->mutex);
  if (rc == 0) {
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
      sockaddr_storage s{};
      std::memcpy(&s, a->ai_addr, a->ai_addrlen);
      lookup->addresses.push_back(s);
      lookup->lengths.push_back(a->ai_addrlen);
    }
    freeaddrinfo(found);
  }
  lookup->done = true;
  const char wake = 1;
  // The byte only makes the read end readable and wakes whoever waits on WaitFd. PollConnect goes
  // by done, so the result of the write does not matter.
  [[maybe_unused]] const ssize_t n = write(lookup->pipeWrite, &wake, 1);
}

class TcpTransport final : public SocketTransport {
 public:
  ~TcpTransport() override { Shutdown(); }

  void Start(const std::string& host, int port) override {
    Shutdown();
    failed_ = false;
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    // inet_pton returns 1 only for a well-formed numeric address, so such hosts need neither
    // thread nor pipe.
    if (inet_pton(AF_INET, host.c_str(), &v4.sin_addr) == 1) {
      v4.sin_family = AF_INET;
      v4.sin_port = htons(static_cast<std::uint16_t>(port));
      AddAddress(&v4, sizeof v4);
      ConnectNext();
    } else if (inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) == 1) {
      v6.sin6_family = AF_INET6;
      v6.sin6_port = htons(static_cast<std::uint16_t>(port));
      AddAddress(&v6, sizeof v6);
      ConnectNext();
    } else if (host.empty()) {
      failed_ = true;
    } else {
      lookup_ = std::make_shared<Lookup>();
      int fds[2];
      if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        lookup_.reset();
        failed_ = true;
        return;
      }
      lookup_->pipeRead = fds[0];
      lookup_->pipeWrite = fds[1];
      // The thread holds its own copies of the pointer, host and port, so it can outlive this
      // transport without touching it.
      std::thread(RunLookup, lookup_, host, port).detach();
    }
  }

  ConnectProgress PollConnect() override {
    if (failed_) return ConnectProgress::Failed;
    if (connected_) return ConnectProgress::Connected;
    if (lookup_) {
      std::lock_guard<std::mutex> lock(lookup_->mutex);
      if (!lookup_->done) return ConnectProgress::Pending;
      for (std::size_t i = 0; i < lookup_->addresses.size(); ++i) AddAddress(&lookup_->addresses[i], lookup_->lengths[i]);
    }
    // A second test, apart from the block above, so that the lock is released before reset, which
    // may destroy the mutex along with the Lookup.
    if (lookup_) {
      lookup_.reset();
      ConnectNext();
      if (failed_) return ConnectProgress::Failed;
    }
    if (fd_ < 0) return failed_ ? ConnectProgress::Failed : ConnectProgress::Pending;
    pollfd p{fd_, POLLOUT, 0};
    if (poll(&p, 1, 0) <= 0) return ConnectProgress::Pending;
    // A socket turns writable when its connect ends either way; SO_ERROR tells success (0) from
    // refusal.
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error == 0) {
      connected_ = true;
      return ConnectProgress::Connected;
    }
    // With two addresses, the first refusal finds next_ at 1, starts the second and returns
    // Pending; a second refusal finds next_ at 2 and sets failed_.
    ConnectNext();  // the next address of a looked-up name, if any
    return failed_ ? ConnectProgress::Failed : ConnectProgress::Pending;
  }

  long Write(const std::uint8_t* data, std::size_t size) override {
    if (fd_ < 0 || !connected_) return -1;
    // MSG_NOSIGNAL turns a write to a broken connection into an error return instead of a SIGPIPE
    // that would end the process.
    const ssize_t n = send(fd_, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
    return -1;
  }

  long Read(std::uint8_t* data, std::size_t size) override {
    if (fd_ < 0 || !connected_) return -1;
    const ssize_t n = recv(fd_, data, size, MSG_DONTWAIT);
    if (n > 0) return static_cast<long>(n);
    // recv gives 0 when the peer has closed its side, but 0 from Read means nothing is waiting, so
    // the close is reported as -1.
    if (n == 0) return -1;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
    return -1;
  }

  void Shutdown() override {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    connected_ = false;
    lookup_.reset();  // a running lookup finishes on its own and is forgotten
    addresses_.clear();
    next_ = 0;
  }

  int WaitFd() const override { return lookup_ ? lookup_->pipeRead : fd_; }
  // A pending connect signals its end by writability, while a lookup signals through a readable
  // pipe.
  bool WaitsForWrite() const override { return !lookup_ && fd_ >= 0 && !connected_; }

 private:
  void AddAddress(const void* address, socklen_t length) {
    sockaddr_storage s{};
    std::memcpy(&s, address, length);
    addresses_.emplace_back(s, length);
  }

  // Starts a non-blocking connect to the next address; failed_ when none is left.
  void ConnectNext() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    while (next_ < addresses_.size()) {
      const auto& [address, length] = addresses_[next_++];
      const int fd = socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      // A family this machine cannot open, such as IPv6 where it is disabled, is skipped in favour
      // of the next address.
      if (fd < 0) continue;
      const int one = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      // EINPROGRESS is the usual answer of a non-blocking connect. Even an immediate success is
      // left for PollConnect to confirm, so connected_ is set in one place.
      if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 || errno == EINPROGRESS) {
        fd_ = fd;
        return;
      }
      close(fd);
    }
    failed_ = true;
  }

  int fd_ = -1;
  bool connected_ = false;
  bool failed_ = false;
  std::shared_ptr<Lookup> lookup_;
  std::vector<std::pair<sockaddr_storage, socklen_t>> addresses_;
  std::size_t next_ = 0;
};

}  // namespace

void SetSocketTransportFactory(SocketTransportFactory factory) { g_factory = std::move(factory); }

std::unique_ptr<SocketTransport> MakeSocketTransport() { return g_factory ? g_factory() : MakeTcpTransport(); }

std::unique_ptr<SocketTransport> MakeTcpTransport() { return std::make_unique<TcpTransport>(); }

}  // namespace platform
