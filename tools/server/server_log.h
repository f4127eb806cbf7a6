// The server's log: one line per block in or out and per event, each with its time.
//
// Lines (time = seconds since the server started, with milliseconds):
//   <time> c<conn> in type=<t> seat=<s> flag=<f> token=<hhhh> <544 hex digits>
//   <time> c<conn> out type=<t> seat=<s> flag=<f> token=<hhhh> <544 hex digits>
//   <time> c<conn> <event>
//   <time> server <event>
// In the login and reconnect blocks a client sends, the login key (bytes 32..259) is shown as
// "**" per byte: a key never reaches the log.
//
// The log may be given a cap in bytes: the line that would pass it is replaced by one saying
// that the log is full, and nothing more is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "platform/events/clock.h"
#include "session/game_message.h"

using ConnectionId = std::uint32_t;  // 0: the server itself

enum class BlockDirection { In, Out };

class ServerLog {
 public:
  // Lines go to `out` (standard error or the log file), flushed one by one.
  ServerLog(std::FILE* out, platform::Millis start, std::size_t capBytes = std::numeric_limits<std::size_t>::max());

  void Event(ConnectionId conn, std::string_view text);
  void Block(ConnectionId conn, BlockDirection direction, const GameMessage& msg);

  // The part of a block line after the connection.
  static std::string BlockText(BlockDirection direction, const GameMessage& msg);

 private:
  void Line(ConnectionId conn, std::string_view text);

  std::FILE* out_;
  platform::Millis start_;
  std::size_t capBytes_;
  std::size_t written_ = 0;
  bool full_ = false;
};
