// Building the outgoing blocks.
#include "session/outgoing_messages.h"

#include "session/message_types.h"
#include "session/queue_message.h"
#include "session/session_socket.h"
#include "session/session_timer.h"
#include "session/wire_encoding.h"
#include "shared/players.h"
#include "shared/session_state.h"
#include "shared/window_state.h"
#include "support/general_helpers.h"
#include "window/main_form.h"

namespace {

// Starts the seat-stamped blocks the client sends; the builders below add their own fields and
// then either queue the block or return it to the caller. The seat is read from Players[0] at
// build time, so a block built earlier keeps the old seat.
GameMessage OwnBlock(std::uint8_t type) {
  GameMessage msg;
  msg.MsgType() = type;
  msg.SeatByte() = Players[0].Seat;
  return msg;
}

}  // namespace

void SendTrackMessage(std::uint8_t kind, const std::array<std::int16_t, 10>& x, const std::array<std::int16_t, 10>& y) {
  GameMessage msg = OwnBlock(MsgTableAction);
  msg.SubKind() = kind;
  for (std::size_t i = 0; i < 10; ++i) {
    // Each point takes four bytes: i = 9 puts x at 52 and y at 54, so the track ends at byte 55.
    WriteSignedWord(msg.At(16 + 4 * i), x[i]);
    WriteSignedWord(msg.At(18 + 4 * i), y[i]);
  }
  QueueMessage(msg);
}

void SendPointMessage(std::uint8_t kind, std::int16_t x, std::int16_t y) {
  GameMessage msg = OwnBlock(MsgTableAction);
  msg.SubKind() = kind;
  WriteSignedWord(msg.At(57), x);
  WriteSignedWord(msg.At(59), y);
  QueueMessage(msg);
}

void SendRateMessage(std::uint8_t& step, std::uint8_t& choice) {
  // Must run before byte 14 is filled: with the other player's offer at 3, choice 3 and step 2 go
  // out as step 1.
  if (choice == OpponentRateChoice) step = RateAccept;
  GameMessage msg = OwnBlock(MsgTableAction);
  msg.SubKind() = TableActionRateOffer;
  msg[12] = choice;
  msg[14] = step;
  QueueMessage(msg);
}

void SendTimeoutMessage(std::uint8_t reason) {
  GameMessage msg = OwnBlock(MsgTurnTimeout);
  msg[12] = reason;
  QueueMessage(msg);
}

GameMessage SeatCommandBlock(std::uint8_t flag) {
  GameMessage msg = OwnBlock(MsgSeatCommand);
  msg.FlagByte() = flag;
  return msg;
}

GameMessage ChatBlock(std::uint8_t toSeat) {
  GameMessage msg = OwnBlock(MsgChat);
  msg[11] = toSeat;
  return msg;
}

GameMessage KeepAliveBlock(bool inGame) { return OwnBlock(inGame ? MsgKeepAliveInGame : MsgKeepAlive); }

// Skips OwnBlock because that would write the own seat into byte 6.
GameMessage BlankBlock() { return GameMessage{}; }

void SendReadyMessage() {
  GameMessage msg = SeatCommandBlock(SeatReady);
  QueueMessage(msg);
}

void SendLeaveGame() {
  const GameMessage msg = SeatCommandBlock(SeatLeave);
  MainFormWindow& form = MainForm();
  form.PicLocal(1).Visible = false;
  form.ImgShow(1).Visible = false;
  form.ImgKuang(1).Visible = false;
  Players[1].Account.clear();
  // With the gates cleared and the timers stopped below, a queued block would not be sent by the
  // session timer, so the leave command bypasses the ring.
  ClearSessionGates();
  form.TimerBong.SetEnabled(false);
  form.TimerKeepAlive.SetEnabled(false);
  platform::Winsock& socket = Winsock1();
  if (socket.State() == platform::sckConnected) socket.SendData(msg.Bytes);
  WaitSeconds(ReconnectOk != 0 ? 0.8f : 0.4f);
}
