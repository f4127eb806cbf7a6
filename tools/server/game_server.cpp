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

#include "session/message_types.h"

namespace {

// The current flags are read first because F_SETFL replaces the whole set.
bool MakeNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

std::string Seconds(platform::Millis ms) { return std::to_string(ms / 1000) + " s"; }

int OpenSpareDescriptor() { return open("/dev/null", O_RDONLY | O_CLOEXEC); }

}  // namespace

// The table receives this server as its link before the members declared after table_ are built,
// so its constructor must not call back into Deliver or Drop.
GameServer::GameServer(const ServerConfig& config, ServerLog& log)
    : config_(config), log_(log), table_(config.table, *this) {}

// Connections closed earlier in the round have fd -1, so no descriptor is closed twice.
GameServer::~GameServer() {
  for (auto& [id, c] : connections_)
    if (c->fd >= 0) close(c->fd);
  if (listenFd_ >= 0) close(listenFd_);
  if (spareFd_ >= 0) close(spareFd_);
}

// written counts bytes of the front buffer and is 0 when writes is empty, so the subtraction
// cannot go below 0. Two buffers of 272 bytes with 100 already sent give 444.
std::size_t GameServer::Connection::QueuedBytes() const {
  std::size_t bytes = delivery.HeldBytes();
  for (const auto& write : writes) bytes += write.size();
  return bytes - written;
}

bool GameServer::Listen(std::string& error) {
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  const int on = 1;
  // Lets a restarted server bind the port while connections of the previous run are still in
  // TIME_WAIT.
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(config_.port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The listener has to be non-blocking because Accept keeps calling accept4 until it reports that
  // nothing is pending.
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, kListenBacklog) != 0 ||
      !MakeNonBlocking(listenFd_)) {
    error = "cannot listen on 127.0.0.1 port " + std::to_string(config_.port) + ": " + std::strerror(errno);
    return false;
  }
  // With port 0 the kernel picks one, and it is read back here for Port() and the log.
  socklen_t size = sizeof addr;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &size);
  port_ = ntohs(addr.sin_port);
  spareFd_ = OpenSpareDescriptor();
  log_.Event(0, "listening on 127.0.0.1 port " + std::to_string(port_));
  return true;
}

// The nearest deadline wins: at 5000 with maxWaitMs 1000 and a block due at 5200 the wait is 200.
// A deadline already passed gives 0, so poll returns at once.
int GameServer::WaitMs(int maxWaitMs, platform::Millis now) const {
  platform::Millis wait = maxWaitMs;
  auto consider = [&](std::optional<platform::Millis> due) {
    if (due) wait = std::min(wait, std::max<platform::Millis>(0, *due - now));
  };
  consider(table_.NextDeadline());
  if (listenPausedUntil_ > now) consider(listenPausedUntil_);
  for (const auto& [id, c] : connections_) {
    consider(c->delivery.NextDue());
    // Before the login its deadline alone is enough: 10 s after acceptance comes before 30 s of
    // silence can have passed.
    consider(c->loggedIn ? c->lastHeard + kSilenceTimeoutMs : c->acceptedAt + kLoginTimeoutMs);
  }
  return static_cast<int>(std::max<platform::Millis>(0, wait));
}

// Whatever is due is handled before poll, so the write queues are up to date when POLLOUT is
// chosen. What the reads cause is flushed in the same round, not after the next wait.
void GameServer::RunOnce(int maxWaitMs) {
  table_.OnTime(platform::NowMs());
  CloseIdle(platform::NowMs());
  for (auto& [id, c] : connections_) Flush(id, *c, platform::NowMs());

  std::vector<pollfd> fds;
  std::vector<ConnectionId> ids;
  // While the listener is paused its slot stays, with no events asked for.
  const bool listening = listenPausedUntil_ <= platform::NowMs();
  // The listener holds slot 0, so fds[k] belongs to ids[k - 1]; both vectors must be filled in
  // step.
  fds.push_back({listenFd_, static_cast<short>(listening ? POLLIN : 0), 0});
  for (auto& [id, c] : connections_) {
    if (c->gone) continue;
    // POLLOUT is asked for only while bytes are queued; a socket with room would otherwise wake
    // poll every round.
    fds.push_back({c->fd, static_cast<short>(POLLIN | (c->writes.empty() ? 0 : POLLOUT)), 0});
    ids.push_back(id);
  }
  if (poll(fds.data(), fds.size(), WaitMs(maxWaitMs, platform::NowMs())) < 0) return;  // EINTR

  // Existing connections first: a client that reconnects closes its old connection first,
  // and the close should be seen before the new connection's first block.
  for (std::size_t k = 1; k < fds.size(); ++k) {
    // Reading one connection can make the table drop another that is later in this list, so its
    // state is looked up again.
    const auto found = connections_.find(ids[k - 1]);
    if (found == connections_.end() || found->second->gone) continue;
    if (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) Read(found->first, *found->second);
  }
  if (fds[0].revents & POLLIN) Accept(platform::NowMs());

  table_.OnTime(platform::NowMs());
  for (auto& [id, c] : connections_)
    if (!c->gone) Flush(id, *c, platform::NowMs());
  // The one place where connections are erased. Close merely marks them, because it runs inside
  // loops over connections_ and while callers still hold a Connection reference.
  for (auto it = connections_.begin(); it != connections_.end();) {
    if (it->second->gone)
      it = connections_.erase(it);
    else
      ++it;
  }
}

void GameServer::Accept(platform::Millis now) {
  for (int k = 0; k < kAcceptsPerRound; ++k) {
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    const int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      // These errors concern a single call or a peer that has already left; the next pending
      // connection may still be accepted.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) RefuseWithSpare(now);
      return;
    }
    // The number is taken before any refusal, so the log lines of a refused connection share an id
    // of their own.
    const ConnectionId id = nextId_++;
    char from[INET_ADDRSTRLEN] = "?";
    inet_ntop(AF_INET, &peer.sin_addr, from, sizeof from);
    log_.Event(id, std::string("connected from ") + from + ":" + std::to_string(ntohs(peer.sin_port)));
    if (config_.mode == ServerMode::CloseAtOnce) {
      close(fd);
      log_.Event(id, "closed at once");
      continue;
    }
    if (connections_.size() >= config_.maxConnections) {
      close(fd);
      log_.Event(id, "closed at once: " + std::to_string(config_.maxConnections) + " connections are open");
      continue;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // split pieces leave one by one
    auto c = std::make_unique<Connection>(config_.delivery, now);
    c->fd = fd;
    connections_.emplace(id, std::move(c));
  }
}

// Closing the spare frees one descriptor, which accept4 takes for the pending connection; closing
// that one makes room to open the spare again. Accept returns afterwards, so at most one
// connection per round is refused this way.
void GameServer::RefuseWithSpare(platform::Millis now) {
  if (spareFd_ >= 0) {
    close(spareFd_);
    spareFd_ = -1;
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
      close(fd);
      log_.Event(nextId_++, "closed at once: no descriptor is free");
    }
    spareFd_ = OpenSpareDescriptor();
    // Both must have worked: without an accepted connection the queue is unchanged, and without a
    // new spare the next refusal is impossible.
    if (fd >= 0 && spareFd_ >= 0) return;
  }
  // Nothing could be freed: the listener rests instead of waking the loop at once every round.
  listenPausedUntil_ = now + kAcceptPauseMs;
}

void GameServer::CloseIdle(platform::Millis now) {
  for (auto& [id, c] : connections_) {
    if (c->gone) continue;
    // The comparison includes the deadline itself, matching WaitMs: a wake-up exactly at the
    // deadline closes the connection instead of looping with a wait of 0.
    if (!c->loggedIn && now - c->acceptedAt >= kLoginTimeoutMs)
      Close(id, *c, "closed: no login within " + Seconds(kLoginTimeoutMs), true);
    else if (now - c->lastHeard >= kSilenceTimeoutMs)
      Close(id, *c, "closed: silent for " + Seconds(kSilenceTimeoutMs), true);
  }
}

void GameServer::Read(ConnectionId id, Connection& c) {
  // One read of at most the round's share: what is left waits for the next round.
  std::uint8_t buffer[kReadBytesPerRound];
  ssize_t got;
  do {
    got = recv(c.fd, buffer, sizeof buffer, 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
  // 0 means the client ended its side in order; below 0 is an error, including one that poll
  // announced as POLLERR.
  if (got <= 0) {
    Close(id, c, got == 0 ? "closed by the client" : "connection lost", true);
    return;
  }
  // Any bytes count as a sign of life, even those that do not complete a block.
  c.lastHeard = platform::NowMs();
  for (const GameMessage& msg : c.reader.Append(buffer, static_cast<std::size_t>(got))) {
    log_.Block(id, BlockDirection::In, msg);
    // Set in the NeverAnswer mode too, so such a connection is held to the silence limit and not
    // to the login limit.
    if (msg.MsgType() == MsgLogin || msg.MsgType() == MsgReconnect) c.loggedIn = true;
    if (config_.mode == ServerMode::Normal) table_.OnBlock(id, msg);
    if (c.gone || c.overflowed) return;  // dropped by the table meanwhile, or to be closed
  }
}

void GameServer::Flush(ConnectionId id, Connection& c, platform::Millis now) {
  if (c.gone) return;
  if (c.overflowed) {
    Close(id, c, "closed: it reads nothing and " + std::to_string(kMaxQueuedBlocks) + " blocks wait for it", true);
    return;
  }
  for (DeliveryWrite& write : c.delivery.TakeDue(now)) {
    // Logged when the block enters the write queue; the socket may take its bytes later.
    for (const GameMessage& msg : write.blocksStarted) log_.Block(id, BlockDirection::Out, msg);
    c.writes.push_back(std::move(write.bytes));
  }
  while (!c.writes.empty()) {
    const std::vector<std::uint8_t>& head = c.writes.front();
    // MSG_NOSIGNAL turns a write to a closed peer into an error return, handled below as a lost
    // connection.
    const ssize_t sent = send(c.fd, head.data() + c.written, head.size() - c.written, MSG_NOSIGNAL);
    if (sent < 0) {
      // The unsent rest stays at the front with its offset in written, and the next round asks for
      // POLLOUT.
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

void GameServer::Close(ConnectionId id, Connection& c, const std::string& why, bool tellTable) {
  if (c.gone) return;
  close(c.fd);
  c.fd = -1;
  // Set before the table is told, so that a Deliver or Close it triggers for this connection
  // returns without effect.
  c.gone = true;
  if (c.reader.Held() > 0)
    log_.Event(id, "an incomplete block of " + std::to_string(c.reader.Held()) + " bytes was dropped");
  log_.Event(id, why);
  if (tellTable) table_.OnClosed(id);
}

void GameServer::Deliver(ConnectionId conn, const GameMessage& msg) {
  if (config_.mode != ServerMode::Normal) return;
  const auto found = connections_.find(conn);
  if (found == connections_.end() || found->second->gone || found->second->overflowed) return;
  Connection& c = *found->second;
  // Closed by the next flush, outside the table's handler that sends this block.
  if (c.QueuedBytes() >= kMaxQueuedBlocks * GameMessageSize) {
    // From here on no block is added for this connection, and Read stops handing its blocks to the
    // table.
    c.overflowed = true;
    return;
  }
  c.delivery.Push(msg, platform::NowMs());
}

void GameServer::Drop(ConnectionId conn) {
  const auto found = connections_.find(conn);
  if (found == connections_.end()) return;
  // What the table sent it before is written first, as far as the delivery rules let it go.
  Flush(conn, *found->second, platform::NowMs());
  Close(conn, *found->second, "closed by the table", false);
}

void GameServer::Note(ConnectionId conn, const std::string& text) { log_.Event(conn, text); }
