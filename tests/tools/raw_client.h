// A bare client for the game server's tests: a loopback socket that writes blocks as they are
// and reassembles what comes back, while it runs the server's loop in the same thread.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "block_reader.h"
#include "game_server.h"
#include "server_messages.h"
#include "session/message_types.h"
#include "token_rotation.h"

// The server's log, kept in memory.
class MemoryLog {
 public:
  MemoryLog() : file_(open_memstream(&buffer_, &size_)), log_(file_, platform::NowMs()) {}
  ~MemoryLog() {
    std::fclose(file_);
    free(buffer_);
  }
  ServerLog& log() { return log_; }
  std::string Text() {
    std::fflush(file_);
    return std::string(buffer_, size_);
  }
  bool Has(const std::string& part) { return Text().find(part) != std::string::npos; }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
  ServerLog log_;
};

class RawClient {
 public:
  // `receiveBuffer`: the socket's receive buffer in bytes (0: the system's), small for a client
  // that lets the server's blocks pile up.
  explicit RawClient(GameServer& server, int receiveBuffer = 0) : server_(server) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // each block leaves at once
    if (receiveBuffer > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(server.Port());
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    server_.RunOnce(0);  // accepts
  }
  ~RawClient() { Close(); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return connected_; }

  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  // Ends the sending side only; the client still reads.
  void ShutdownWrite() { shutdown(fd_, SHUT_WR); }

  // Writes what the socket takes of the bytes without waiting and without running the server;
  // the bytes taken.
  std::size_t SendWithoutWaiting(const std::vector<std::uint8_t>& bytes) {
    const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    return sent > 0 ? static_cast<std::size_t>(sent) : 0;
  }

  // Writes bytes as they are, then lets the server take them (its first round waits for them).
  void SendBytes(const std::uint8_t* data, std::size_t size) {
    send(fd_, data, size, MSG_NOSIGNAL);
    server_.RunOnce(20);
    server_.RunOnce(0);
  }
  void Send(const GameMessage& msg) { SendBytes(msg.Bytes.data(), msg.Bytes.size()); }

  // A login or reconnect block.
  void Login(const std::string& account, const std::string& key, std::uint8_t type = MsgLogin,
             std::uint16_t token = 0) {
    GameMessage msg;
    msg.MsgType() = type;
    WriteAsciiField(msg.At(16), 16, account);
    WriteAsciiField(msg.At(32), 228, key);
    TokenRotation::Write(msg, token);
    Send(msg);
  }

  // A queued block of `type` with the own seat and the token of the last block received.
  void SendQueued(std::uint8_t type, std::uint8_t flag = 0) {
    GameMessage msg;
    msg.MsgType() = type;
    msg.SeatByte() = seat;
    msg.FlagByte() = flag;
    TokenRotation::Write(msg, lastToken);
    Send(msg);
  }

  // Runs the server and reads until `count` blocks have come (or two seconds have passed); the
  // first `count` blocks, later ones are kept for the next call.
  std::vector<GameMessage> Receive(std::size_t count) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (blocks_.size() < count && std::chrono::steady_clock::now() < limit && ReadOnce(20)) {
    }
    return Take(count);
  }
  // Runs the server a few rounds and returns whatever came (mostly: expect nothing).
  std::vector<GameMessage> Drain() {
    for (int k = 0; k < 3; ++k) ReadOnce(10);
    return Take(blocks_.size());
  }
  // Bytes that have come but do not make a whole block yet.
  std::size_t HeldBytes() const { return reader_.Held(); }
  // The size of every read that returned data.
  const std::vector<std::size_t>& reads() const { return reads_; }

  // Whether the server closed the connection (waits up to two seconds).
  bool ClosedByServer() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!eof_ && std::chrono::steady_clock::now() < limit) ReadOnce(20);
    return eof_;
  }

  std::uint8_t seat = 0;            // the own seat, learnt from the first seat information
  std::uint16_t lastToken = 0;      // token of the last block received

 private:
  void Pump(int rounds) {
    for (int k = 0; k < rounds; ++k) server_.RunOnce(0);
  }
  // One round: the server runs, then whatever is readable is read. False once the peer closed.
  bool ReadOnce(int waitMs) {
    Pump(1);
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return true;
    std::uint8_t buffer[4096];
    const ssize_t got = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got == 0 || (got < 0 && errno == ECONNRESET)) eof_ = true;
    if (got <= 0) return got < 0 && !eof_;
    reads_.push_back(static_cast<std::size_t>(got));
    for (const GameMessage& msg : reader_.Append(buffer, static_cast<std::size_t>(got))) {
      if (msg.MsgType() != MsgReconnectReply) lastToken = TokenRotation::Read(msg);
      if (msg.MsgType() == MsgSeatInfo && seat == 0) seat = msg.SeatByte();
      blocks_.push_back(msg);
    }
    return true;
  }
  std::vector<GameMessage> Take(std::size_t count) {
    count = std::min(count, blocks_.size());
    std::vector<GameMessage> out(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(count));
    blocks_.erase(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(count));
    return out;
  }

  GameServer& server_;
  int fd_ = -1;
  bool connected_ = false;
  bool eof_ = false;
  BlockReader reader_;
  std::vector<GameMessage> blocks_;
  std::vector<std::size_t> reads_;
};

// The message types of a list of blocks, in order.
inline std::vector<int> Types(const std::vector<GameMessage>& blocks) {
  std::vector<int> types;
  for (const GameMessage& msg : blocks) types.push_back(msg.MsgType());
  return types;
}
