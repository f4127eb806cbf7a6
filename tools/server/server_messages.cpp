// Builders of the server's bookkeeping blocks.
#include "server_messages.h"

#include "session/message_types.h"

void WriteAsciiField(std::uint8_t* dest, std::size_t room, const std::string& text) {
  for (std::size_t k = 0; k < text.size() && k < room; ++k) {
    const auto byte = static_cast<std::uint8_t>(text[k]);
    dest[k] = byte < 0x80 ? byte : '?';
  }
}

std::string ReadAsciiField(const GameMessage& msg, std::size_t first, std::size_t last) {
  std::string text;
  for (std::size_t k = first; k <= last && k < GameMessageSize && msg[k] != 0; ++k)
    text += static_cast<char>(msg[k]);
  return text;
}

std::string LoginAccount(const GameMessage& msg) { return ReadAsciiField(msg, 16, 31); }

std::string LoginKeyOf(const GameMessage& msg) { return ReadAsciiField(msg, 32, 259); }

GameMessage LoginReplyMessage(std::uint8_t result, std::uint8_t seat, const std::string& webAddress) {
  GameMessage msg;
  msg.MsgType() = MsgLoginReply;
  msg.SeatByte() = seat;
  msg.FlagByte() = result;
  constexpr std::size_t kFirstPart = 100;  // bytes 16..115
  constexpr std::size_t kSecondPart = 19;  // bytes 217..235
  WriteAsciiField(msg.At(16), kFirstPart, webAddress.substr(0, kFirstPart));
  if (webAddress.size() > kFirstPart) WriteAsciiField(msg.At(217), kSecondPart, webAddress.substr(kFirstPart));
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

GameMessage GameStartMessage(std::uint8_t breakerSeat, std::uint8_t proposerSeat) {
  GameMessage msg;
  msg.MsgType() = MsgGameStart;
  msg.SeatByte() = breakerSeat;
  msg[12] = GameStartBalls;
  msg[14] = proposerSeat;
  msg.FlagByte() = GameStartStakeSeconds;
  return msg;
}

GameMessage ReconnectReplyMessage(bool accepted) {
  GameMessage msg;
  msg.MsgType() = MsgReconnectReply;
  msg.FlagByte() = accepted ? 1 : 0;
  return msg;
}
