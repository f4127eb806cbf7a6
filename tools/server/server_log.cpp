// Writing the server log.
#include "server_log.h"

#include "session/message_types.h"

namespace {

// The key bytes of a client's login or reconnect block.
bool HidesKeyByte(BlockDirection direction, const GameMessage& msg, std::size_t offset) {
  // The range is the one LoginKeyOf reads. Blocks going out and other types are shown in full, so
  // a key carried in a new block type or at other offsets needs a condition here.
  return direction == BlockDirection::In && (msg.MsgType() == MsgLogin || msg.MsgType() == MsgReconnect) &&
         offset >= 32 && offset <= 259;
}

}  // namespace

ServerLog::ServerLog(std::FILE* out, platform::Millis start, std::size_t capBytes)
    : out_(out), start_(start), capBytes_(capBytes) {}

std::string ServerLog::BlockText(BlockDirection direction, const GameMessage& msg) {
  char head[96];
  std::snprintf(head, sizeof head, "%s type=%u seat=%u flag=%u token=%02x%02x ",
                direction == BlockDirection::In ? "in" : "out", msg.MsgType(), msg.SeatByte(), msg.FlagByte(),
                msg[SessionTokenOffset], msg[SessionTokenOffset + 1]);
  std::string text = head;
  static const char kHex[] = "0123456789abcdef";
  // Masked or not, a byte takes two characters, so byte k stands at 2k and 2k + 1 after the head
  // and offsets can still be counted off in a login line.
  for (std::size_t k = 0; k < GameMessageSize; ++k) {
    if (HidesKeyByte(direction, msg, k)) {
      text += "**";
    } else {
      // High half first: 0x1f is written "1f".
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
  // Once set, full_ is not cleared again, so the notice below is written a single time.
  if (full_) return;
  // Counted from the start given to the constructor; 12005 ms is shown as "12.005", the zeros
  // coming from the padded remainder.
  const platform::Millis elapsed = platform::NowMs() - start_;
  char head[64];
  if (conn == 0)
    std::snprintf(head, sizeof head, "%lld.%03lld server ", static_cast<long long>(elapsed / 1000),
                  static_cast<long long>(elapsed % 1000));
  else
    std::snprintf(head, sizeof head, "%lld.%03lld c%u ", static_cast<long long>(elapsed / 1000),
                  static_cast<long long>(elapsed % 1000), conn);
  const std::string_view start = head;
  // Room is kept for the line that says the log is full.
  static constexpr std::size_t kFullLineRoom = 128;
  // The cap is compared with the reserve first because the subtraction is unsigned and would wrap
  // for a cap under 128. The 1 is the line's newline. With a cap of 1000, lines are taken while
  // their total stays within 872; with a cap under 128, the first line already gives way to the
  // notice.
  if (capBytes_ < kFullLineRoom || written_ + start.size() + text.size() + 1 > capBytes_ - kFullLineRoom) {
    full_ = true;
    std::fprintf(out_, "%.*sthe log is full (%zu bytes): later lines are left out\n", static_cast<int>(start.size()),
                 start.data(), capBytes_);
  } else {
    written_ += start.size() + text.size() + 1;
    // The text is printed by its length, since a string_view need not end in a zero byte.
    std::fprintf(out_, "%.*s%.*s\n", static_cast<int>(start.size()), start.data(), static_cast<int>(text.size()),
                 text.data());
  }
  // Flushing per line leaves nothing waiting in the stream's buffer if the process ends abruptly.
  std::fflush(out_);
}
