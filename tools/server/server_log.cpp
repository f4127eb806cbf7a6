// Writing the server log.
#include "server_log.h"

#include "session/message_types.h"

namespace {

// The key bytes of a client's login or reconnect block.
bool HidesKeyByte(BlockDirection direction, const GameMessage& msg, std::size_t offset) {
  return direction == BlockDirection::In && (msg.MsgType() == MsgLogin || msg.MsgType() == MsgReconnect) &&
         offset >= 32 && offset <= 259;
}

}  // namespace

ServerLog::ServerLog(std::FILE* out, platform::Millis start) : out_(out), start_(start) {}

std::string ServerLog::BlockText(BlockDirection direction, const GameMessage& msg) {
  char head[96];
  std::snprintf(head, sizeof head, "%s type=%u seat=%u flag=%u token=%02x%02x ",
                direction == BlockDirection::In ? "in" : "out", msg.MsgType(), msg.SeatByte(), msg.FlagByte(),
                msg[SessionTokenOffset], msg[SessionTokenOffset + 1]);
  std::string text = head;
  static const char kHex[] = "0123456789abcdef";
  for (std::size_t k = 0; k < GameMessageSize; ++k) {
    if (HidesKeyByte(direction, msg, k)) {
      text += "**";
    } else {
      text += kHex[msg[k] >> 4];
      text += kHex[msg[k] & 15];
    }
  }
  return text;
}

void ServerLog::Event(ConnectionId conn, std::string_view text) { Line(conn, text); }

void ServerLog::Block(ConnectionId conn, BlockDirection direction, const GameMessage& msg) {
  Line(conn, BlockText(direction, msg));
}

void ServerLog::Line(ConnectionId conn, std::string_view text) {
  const platform::Millis elapsed = platform::NowMs() - start_;
  char who[24];
  if (conn == 0)
    std::snprintf(who, sizeof who, "server");
  else
    std::snprintf(who, sizeof who, "c%u", conn);
  std::fprintf(out_, "%lld.%03lld %s %.*s\n", static_cast<long long>(elapsed / 1000),
               static_cast<long long>(elapsed % 1000), who, static_cast<int>(text.size()), text.data());
  std::fflush(out_);
}
