// The poll loop of the game server.
#include "game_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

bool MakeNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

GameServer::GameServer(const ServerConfig& config, ServerLog& log)
    : config_(config), log_(log), table_(config.table, *this) {}

GameServer::~GameServer() {
  for (auto& [id, c] : connections_)
    if (c->fd >= 0) close(c->fd);
  if (listenFd_ >= 0) close(listenFd_);
}

bool GameServer::Listen(std::string& error) {
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  const int on = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(config_.port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 16) != 0 ||
      !MakeNonBlocking(listenFd_)) {
    error = "cannot listen on 127.0.0.1 port " + std::to_string(config_.port) + ": " + std::strerror(errno);
    return false;
  }
  socklen_t size = sizeof addr;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &size);
  port_ = ntohs(addr.sin_port);
  log_.Event(0, "listening on 127.0.0.1 port " + std::to_string(port_));
  return true;
}

int GameServer::WaitMs(int maxWaitMs, platform::Millis now) const {
  platform::Millis wait = maxWaitMs;
  auto consider = [&](std::optional<platform::Millis> due) {
    if (due) wait = std::min(wait, std::max<platform::Millis>(0, *due - now));
  };
  consider(table_.NextDeadline());
  for (const auto& [id, c] : connections_) consider(c->delivery.NextDue());
  return static_cast<int>(std::max<platform::Millis>(0, wait));
}

void GameServer::RunOnce(int maxWaitMs) {
  table_.OnTime(platform::NowMs());
  for (auto& [id, c] : connections_) Flush(id, *c, platform::NowMs());

  std::vector<pollfd> fds;
  std::vector<ConnectionId> ids;
  fds.push_back({listenFd_, POLLIN, 0});
  for (auto& [id, c] : connections_) {
    if (c->gone) continue;
    fds.push_back({c->fd, static_cast<short>(POLLIN | (c->writes.empty() ? 0 : POLLOUT)), 0});
    ids.push_back(id);
  }
  if (poll(fds.data(), fds.size(), WaitMs(maxWaitMs, platform::NowMs())) < 0) return;  // EINTR

  // Existing connections first: a client that reconnects closes its old connection first,
  // and the close should be seen before the new connection's first block.
  for (std::size_t k = 1; k < fds.size(); ++k) {
    const auto found = connections_.find(ids[k - 1]);
    if (found == connections_.end() || found->second->gone) continue;
    if (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) Read(found->first, *found->second);
  }
  if (fds[0].revents & POLLIN) Accept();

  table_.OnTime(platform::NowMs());
  for (auto& [id, c] : connections_)
    if (!c->gone) Flush(id, *c, platform::NowMs());
  for (auto it = connections_.begin(); it != connections_.end();) {
    if (it->second->gone)
      it = connections_.erase(it);
    else
      ++it;
  }
}

void GameServer::Accept() {
  for (;;) {
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    const int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    const ConnectionId id = nextId_++;
    char from[INET_ADDRSTRLEN] = "?";
    inet_ntop(AF_INET, &peer.sin_addr, from, sizeof from);
    log_.Event(id, std::string("connected from ") + from + ":" + std::to_string(ntohs(peer.sin_port)));
    if (config_.mode == ServerMode::CloseAtOnce) {
      close(fd);
      log_.Event(id, "closed at once");
      continue;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // split pieces leave one by one
    auto c = std::make_unique<Connection>(config_.delivery, platform::NowMs());
    c->fd = fd;
    connections_.emplace(id, std::move(c));
  }
}

void GameServer::Read(ConnectionId id, Connection& c) {
  std::uint8_t buffer[16384];
  for (;;) {
    const ssize_t got = recv(c.fd, buffer, sizeof buffer, 0);
    if (got > 0) {
      for (const GameMessage& msg : c.reader.Append(buffer, static_cast<std::size_t>(got))) {
        log_.Block(id, BlockDirection::In, msg);
        if (config_.mode == ServerMode::Normal) table_.OnBlock(id, msg);
        if (c.gone) return;  // dropped by the table meanwhile
      }
      continue;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (got < 0 && errno == EINTR) continue;
    Close(id, c, got == 0 ? "closed by the client" : "connection lost", true);
    return;
  }
}

void GameServer::Flush(ConnectionId id, Connection& c, platform::Millis now) {
  if (c.gone) return;
  for (DeliveryWrite& write : c.delivery.TakeDue(now)) {
    for (const GameMessage& msg : write.blocksStarted) log_.Block(id, BlockDirection::Out, msg);
    c.writes.push_back(std::move(write.bytes));
  }
  while (!c.writes.empty()) {
    const std::vector<std::uint8_t>& head = c.writes.front();
    const ssize_t sent = send(c.fd, head.data() + c.written, head.size() - c.written, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      if (errno == EINTR) continue;
      Close(id, c, "connection lost while writing", true);
      return;
    }
    c.written += static_cast<std::size_t>(sent);
    if (c.written == head.size()) {
      c.writes.pop_front();
      c.written = 0;
    }
  }
}

void GameServer::Close(ConnectionId id, Connection& c, const char* why, bool tellTable) {
  if (c.gone) return;
  close(c.fd);
  c.fd = -1;
  c.gone = true;
  if (c.reader.Held() > 0)
    log_.Event(id, "an incomplete block of " + std::to_string(c.reader.Held()) + " bytes was dropped");
  log_.Event(id, why);
  if (tellTable) table_.OnClosed(id);
}

void GameServer::Deliver(ConnectionId conn, const GameMessage& msg) {
  if (config_.mode != ServerMode::Normal) return;
  const auto found = connections_.find(conn);
  if (found == connections_.end() || found->second->gone) return;
  found->second->delivery.Push(msg, platform::NowMs());
}

void GameServer::Drop(ConnectionId conn) {
  const auto found = connections_.find(conn);
  if (found == connections_.end()) return;
  // What the table sent it before is written first, as far as the delivery rules let it go.
  Flush(conn, *found->second, platform::NowMs());
  Close(conn, *found->second, "closed by the table", false);
}

void GameServer::Note(ConnectionId conn, const std::string& text) { log_.Event(conn, text); }
