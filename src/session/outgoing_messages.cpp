// Building the point and time-out blocks.
#include "session/outgoing_messages.h"

#include "session/game_message.h"
#include "session/message_types.h"
#include "session/queue_message.h"
#include "session/wire_encoding.h"
#include "shared/players.h"

void SendPointMessage(std::uint8_t kind, std::int16_t x, std::int16_t y) {
  GameMessage msg;
  msg.MsgType() = MsgTableAction;
  msg.SeatByte() = Players[0].Seat;
  msg.SubKind() = kind;
  WriteSignedWord(msg.At(57), x);
  WriteSignedWord(msg.At(59), y);
  QueueMessage(msg);
}

void SendTimeoutMessage(std::uint8_t reason) {
  GameMessage msg;
  msg.MsgType() = MsgTurnTimeout;
  msg.SeatByte() = Players[0].Seat;
  msg[12] = reason;
  QueueMessage(msg);
}
