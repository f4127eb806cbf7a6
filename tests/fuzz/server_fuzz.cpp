// The game server fed by several loopback clients at once, on the virtual clock. The first byte
// chooses the server's rules; the rest is a script of steps, each a step byte and its values:
// connect, a crafted login or reconnect, raw bytes cut at any point, a queued block with the
// client's own seat and token, close, half-close, time passing and rounds of the loop.
// Whatever the script does, every client receives only whole blocks, the server holds no
// descriptor beyond its listener, its spare and its open connections, and once the time-outs
// have passed every connection has been closed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game_server.h"
#include "server_messages.h"
#include "session/message_types.h"
#include "token_rotation.h"

namespace {

constexpr std::size_t kClients = 4;

// Descriptors open below 128 (a fuzz run opens a few dozen at most), found by one poll() that
// marks every closed one invalid.
int OpenDescriptors() {
  static std::array<pollfd, 128> fds;
  for (std::size_t k = 0; k < fds.size(); ++k) fds[k] = {static_cast<int>(k), 0, 0};
  poll(fds.data(), fds.size(), 0);
  int count = 0;
  for (const pollfd& p : fds) count += (p.revents & POLLNVAL) ? 0 : 1;
  return count;
}

// One client's end: what came back, cut into blocks as the client does.
struct FuzzClient {
  int fd = -1;
  bool ended = false;  // the server closed it
  std::size_t held = 0;
  std::uint8_t seat = 0;
  std::uint16_t lastToken = 0;
  GameMessage partial;

  void Open(std::uint16_t port) {
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) Close();
    ended = false;
    held = 0;
    seat = 0;
    lastToken = 0;
  }
  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  void Send(const std::uint8_t* data, std::size_t size) {
    if (fd >= 0) send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
  }
  // Reads whatever has come; a close of the server's must fall between two blocks.
  void Read() {
    while (fd >= 0 && !ended) {
      std::uint8_t buffer[4096];
      const ssize_t got = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (got == 0 || (got < 0 && errno == ECONNRESET)) {
        ended = true;
        if (held != 0) __builtin_trap();  // a torn block
        return;
      }
      if (got < 0) return;
      for (ssize_t k = 0; k < got; ++k) {
        partial[held++] = buffer[k];
        if (held < GameMessageSize) continue;
        held = 0;
        if (partial.MsgType() != MsgReconnectReply) lastToken = TokenRotation::Read(partial);
        if (partial.MsgType() == MsgSeatInfo && seat == 0) seat = partial.SeatByte();
      }
    }
  }
};

struct Script {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos = 0;
  bool More() const { return pos < size; }
  std::uint8_t Byte() { return pos < size ? data[pos++] : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::FILE* sink = [] {
    std::signal(SIGPIPE, SIG_IGN);
    platform::UseVirtualClock(1'000'000);
    return std::fopen("/dev/null", "w");
  }();
  if (size < 1) return 0;
  const int before = OpenDescriptors();
  {
    Script script{data, size};
    // Bits 0..2: the mode (6 never answers, 7 closes at once); 3: a resident player; 4 and 5
    // both: every login refused; 6 and 7: one to four connections at most; 6 with 2: bursts.
    const std::uint8_t rules = script.Byte();
    ServerConfig config;
    config.mode = rules % 8 == 6 ? ServerMode::NeverAnswer : rules % 8 == 7 ? ServerMode::CloseAtOnce : ServerMode::Normal;
    config.table.residentPlayer = (rules & 8) != 0;
    config.table.loginAnswer = (rules & 0x30) == 0x30 ? LoginAnswer::Refuse : LoginAnswer::ByAccounts;
    config.maxConnections = 1 + (rules >> 6);
    if (rules & 0x40 && rules & 4) config.delivery.burstBlocks = 3;

    ServerLog log(sink, platform::NowMs(), 1u << 16);
    GameServer server(config, log);
    std::string error;
    if (!server.Listen(error)) __builtin_trap();
    std::array<FuzzClient, kClients> clients;

    auto round = [&] {
      server.RunOnce(0);
      for (FuzzClient& c : clients) c.Read();
      int open = 0;
      for (const FuzzClient& c : clients) open += c.fd >= 0 ? 1 : 0;
      // Its listener, its spare descriptor and one per connection.
      if (OpenDescriptors() != before + open + 2 + static_cast<int>(server.ConnectionCount())) __builtin_trap();
    };

    while (script.More()) {
      const std::uint8_t step = script.Byte();
      FuzzClient& c = clients[(step >> 4) % kClients];
      switch (step % 8) {
        case 0:  // connect (again)
          c.Close();
          c.Open(server.Port());
          break;
        case 1: {  // a login or a reconnect request
          const std::uint8_t how = script.Byte();
          GameMessage msg;
          msg.MsgType() = how & 1 ? MsgReconnect : MsgLogin;
          static const char* const accounts[] = {"alice", "bob", "carol", ""};
          WriteAsciiField(msg.At(16), 16, accounts[(how >> 1) % 4]);
          WriteAsciiField(msg.At(32), 228, how & 8 ? "other" : "key");
          TokenRotation::Write(msg, how & 16 ? c.lastToken : 0);
          c.Send(msg.Bytes.data(), GameMessageSize);
          break;
        }
        case 2: {  // raw bytes, cut anywhere
          const std::size_t length = std::min<std::size_t>(script.Byte(), size - script.pos);
          c.Send(data + script.pos, length);
          script.pos += length;
          break;
        }
        case 3: {  // a queued block with the own seat and the latest token
          GameMessage msg;
          msg.MsgType() = script.Byte();
          msg.FlagByte() = script.Byte();
          msg.SeatByte() = c.seat;
          TokenRotation::Write(msg, c.lastToken);
          c.Send(msg.Bytes.data(), GameMessageSize);
          break;
        }
        case 4:
          c.Close();
          break;
        case 5:
          if (c.fd >= 0) shutdown(c.fd, SHUT_WR);
          break;
        case 6:
          platform::AdvanceVirtualClock(static_cast<platform::Millis>(script.Byte()) * 250);
          break;
        case 7:
          for (int k = step >> 6; k >= 0; --k) round();
          break;
      }
      round();
    }
    // Time enough for every held block and every time-out: all connections end.
    for (int k = 0; k < 8; ++k) {
      platform::AdvanceVirtualClock(10'000);
      round();
      round();
    }
    if (server.ConnectionCount() != 0) __builtin_trap();
    for (FuzzClient& c : clients) {
      if (c.fd >= 0 && !c.ended) __builtin_trap();  // the server's close never came
      c.Close();
    }
  }
  if (OpenDescriptors() != before) __builtin_trap();
  return 0;
}
