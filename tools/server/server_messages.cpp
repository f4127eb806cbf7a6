// Builders of the server's bookkeeping blocks.
#include "server_messages.h"

#include "session/message_types.h"
#include "session/outgoing_messages.h"
#include "session/wire_numbers.h"
#include "session/wire_text.h"

namespace {

// Chat and table-closed texts end before byte 216.
constexpr std::size_t kTextFirst = 16;
constexpr std::size_t kTextRoom = 200;

}  // namespace

// `dest` must have 8 bytes of room. Shifting makes the result independent of the machine's byte
// order: 10000 (0x2710) becomes 10 27 and six zeros.
void WriteUnsignedLE64(std::uint8_t* dest, std::uint64_t value) {
  for (int k = 0; k < 8; ++k) dest[k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// Works on bytes, so one Chinese character in UTF-8 becomes three "?". No end mark is written: a
// shorter text leaves the rest of the field as it was, and a text of `room` bytes fills it to the
// end.
void WriteAsciiField(std::uint8_t* dest, std::size_t room, const std::string& text) {
  for (std::size_t k = 0; k < text.size() && k < room; ++k) {
    const auto byte = static_cast<std::uint8_t>(text[k]);
    dest[k] = byte < 0x80 ? byte : '?';
  }
}

std::string ReadAsciiField(const GameMessage& msg, std::size_t first, std::size_t last) {
  std::string text;
  // `last` is included. A field filled to its end has no zero byte, so that bound ends the text;
  // the check against the block size comes before the read.
  for (std::size_t k = first; k <= last && k < GameMessageSize && msg[k] != 0; ++k)
    text += static_cast<char>(msg[k]);
  return text;
}

std::string LoginAccount(const GameMessage& msg) { return ReadAsciiField(msg, 16, 31); }

// Up to 228 characters. ServerLog masks the same bytes, so the two ranges must change together.
std::string LoginKeyOf(const GameMessage& msg) { return ReadAsciiField(msg, 32, 259); }

GameMessage LoginReplyMessage(std::uint8_t result, std::uint8_t seat) {
  GameMessage msg;
  msg.MsgType() = MsgLoginReply;
  msg.SeatByte() = seat;
  msg.FlagByte() = result;
  return msg;
}

GameMessage PlayerReadyMessage(std::uint8_t seat, const std::string& account) {
  GameMessage msg;
  msg.MsgType() = MsgPlayerReady;
  msg.SeatByte() = seat;
  msg.FlagByte() = 1;
  WriteAsciiField(msg.At(16), 16, account);
  return msg;
}

// The seat that breaks and the seat that proposes the stakes are separate values, so the caller
// decides whether they are the same.
GameMessage GameStartMessage(std::uint8_t breakerSeat, std::uint8_t proposerSeat, std::uint8_t stakeSeconds) {
  GameMessage msg;
  msg.MsgType() = MsgGameStart;
  msg.SeatByte() = breakerSeat;
  msg[12] = GameStartBalls;
  msg[14] = proposerSeat;
  msg.FlagByte() = stakeSeconds;
  return msg;
}

GameMessage ReconnectReplyMessage(bool accepted) {
  GameMessage msg;
  msg.MsgType() = MsgReconnectReply;
  msg.FlagByte() = accepted ? 1 : 0;
  return msg;
}

GameMessage StakesAgreedMessage(std::uint8_t option, std::uint8_t agreedBySeat) {
  GameMessage msg;
  msg.MsgType() = MsgTableAction;
  msg.SeatByte() = agreedBySeat;
  // Byte 8 says which table action this is and byte 14 which step of it; `option` has a meaning
  // only together with both.
  msg[8] = TableActionRateOffer;
  msg[12] = option;
  msg[14] = RateAgreed;
  return msg;
}

GameMessage VerdictMessage(std::uint8_t code) {
  GameMessage msg;
  msg.MsgType() = MsgShotVerdict;
  msg[11] = code;
  return msg;
}

GameMessage GameResultMessage(std::uint32_t gameNumber, std::uint8_t winnerSeat, std::uint8_t loserSeat,
                              std::uint64_t amount) {
  constexpr std::size_t kSeatBlock = 50;
  GameMessage msg;
  msg.MsgType() = MsgGameResult;
  // Highest byte first, unlike the amounts below: game 258 gives 00 00 01 02.
  for (int k = 0; k < 4; ++k) msg[8 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(gameNumber >> (24 - 8 * k));
  msg.FlagByte() = 1;  // gold
  const std::uint8_t seats[2] = {winnerSeat, loserSeat};
  for (std::size_t k = 0; k < 2; ++k) {
    // The two blocks start 50 bytes apart: seats at 16 and 66, amounts at 29..36 and 79..86,
    // results at 38 and 88. Both carry the same unsigned amount, and the result byte tells gain
    // from loss.
    const std::size_t at = kSeatBlock * k;
    msg[16 + at] = seats[k];
    WriteUnsignedLE64(msg.At(29 + at), amount);
    msg[38 + at] = k == 0 ? 1 : 0;
  }
  return msg;
}

GameMessage GoldChangeMessage(const std::string& account, std::int64_t amount) {
  GameMessage msg;
  msg.MsgType() = MsgGoldChange;
  // Sign and size travel apart: -250 gives 1 here and 250 in bytes 17..24; zero counts as not
  // negative.
  msg[16] = amount < 0 ? 1 : 0;
  WriteUnsignedLE64(msg.At(17), amount < 0 ? static_cast<std::uint64_t>(-amount) : static_cast<std::uint64_t>(amount));
  WriteAsciiField(msg.At(25), 17, account);
  return msg;
}

GameMessage PlayerLeftMessage(std::uint8_t seat, std::uint8_t reason) {
  GameMessage msg;
  msg.MsgType() = MsgPlayerLeft;
  msg.SeatByte() = seat;
  msg.FlagByte() = reason;
  return msg;
}

GameMessage UserLeftMessage(const std::string& account) {
  GameMessage msg;
  msg.MsgType() = MsgUserLeft;
  WriteAsciiField(msg.At(16), 16, account);
  return msg;
}

GameMessage TableClosedMessage(const std::string& text) {
  GameMessage msg;
  msg.MsgType() = MsgTableClosed;
  // The room of 200 ends the text at byte 215, also in the chat block below, where VoiceOf reads
  // exactly 16..215.
  WriteGbkText(msg.At(kTextFirst), kTextRoom, text);
  return msg;
}

GameMessage SystemChatMessage(const std::string& text) {
  GameMessage msg;
  msg.MsgType() = MsgChat;
  WriteGbkText(msg.At(kTextFirst), kTextRoom, text);
  return msg;
}
