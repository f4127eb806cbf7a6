// The session timer's tick, its transport passes and the keep-alive timer.
#include "session/session_timer.h"

#include "engine/frame_renderer.h"
#include "platform/events/program_end.h"
#include "session/connection.h"
#include "session/dispatcher.h"
#include "session/game_passes.h"
#include "session/lobby_notices.h"
#include "session/outgoing_messages.h"
#include "session/queue_message.h"
#include "session/recv_ring.h"
#include "session/send_ring.h"
#include "session/session_reset.h"
#include "session/session_socket.h"
#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/session_state.h"
#include "support/general_helpers.h"
#include "window/main_form.h"

// Drives the session in ticks: TimerBong_Timer raises the counters, and a pass whose counter
// reaches its threshold runs if its gate is set. SendPass and ReceivePass move one whole block of
// 272 bytes at a time between the rings and the socket or dispatcher. LoginPass sends the login
// block on a direct connection and then arms the connection watch, which reports a socket that is
// no longer connected.
std::int16_t LoginPending = 0;
std::int32_t LoginTicks = 0;
std::int16_t BlinkButtonOn = 0;
std::int32_t BlinkTicks = 0;
std::int16_t BlinkCount = 0;
std::int16_t WatchConnection = 0;
std::int32_t WatchTicks = 0;
std::int32_t SilenceCount = 0;

namespace {

constexpr auto kBlockBytes = static_cast<std::int32_t>(GameMessageSize);

}  // namespace

void ClearSessionGates() {
  SendPending = 0;
  ReceivePending = 0;
  LoginPending = 0;
  BlinkButtonOn = 0;
  WatchConnection = 0;
  ContinueClockOn = 0;
  WatchTicks = 0;
}

void TimerBong_Timer() {
  MainFormWindow& form = MainForm();
  form.TimerBong.SetEnabled(false);
  ++SendTicks;
  ++RecvTicks;
  ++LoginTicks;
  ++BlinkTicks;
  ++WatchTicks;

  if (SendTicks >= SendPassTicks) {
    if (SendPending != 0) SendPass();
    SendTicks = 0;
  }
  if (RecvTicks >= ReceivePassTicks) {
    if (ReceivePending != 0) {
      ReceivePass();  // leaves RecvTicks at 0, or at 1 while blocks wait
    } else {
      RecvTicks = 0;
    }
  }
  if (LoginTicks >= LoginPassTicks) {
    if (LoginPending != 0) LoginPass();
    LoginTicks = 0;
  }
  if (BlinkTicks >= BlinkPassTicks) {
    if (BlinkButtonOn != 0) BlinkPass();
    BlinkTicks = 0;
  }
  ContinueClockPass();
  if (WatchTicks >= WatchPassTicks) {
    if (WatchConnection != 0) ConnectionWatchPass();
    WatchTicks = 0;
  }
  AdvanceTickCounter();
  ReceivedShotStartPass();
  // A false result skips the track replay and the stake countdown for this tick.
  if (TrackSamplingAndShotClockPass()) {
    RemoteTrackReplayPass();
    StakeCountdownPass();
  }

  MainForm().TimerBong.SetEnabled(true);
}

void SendPass() {
  if (RingBytesHeld(SendRingRead, SendRingWrite) < kBlockBytes) {
    SendPending = 0;
    SendTicks = 0;
    return;
  }
  platform::Winsock& socket = Winsock1();
  // On a new connection the login or reconnect block goes first: the blocks wait for it.
  if (socket.State() == platform::sckConnected && LoginBlockSent == 0) {
    SendTicks = 0;
    return;
  }
  GameMessage block;
  for (std::size_t k = 0; k < GameMessageSize; ++k) {
    block[k] = SendRing[static_cast<std::size_t>(SendRingRead)];
    SendRingRead = (SendRingRead + 1) % RingSize;
  }
  // The block has already left the ring, so without a connection it is dropped and not kept for
  // later.
  if (socket.State() == platform::sckConnected) socket.SendData(block.Bytes);
  SendTicks = 0;
}

void ReceivePass() {
  // With no backlog this pass runs every second tick, so 5000 silent passes are about 500 seconds.
  if (InGame != 0) ++SilenceCount;
  if (SilenceCount >= SilenceLimit) {
    if (FindLobbyWindow() != 0) {
      MainForm().Sysmsg(0).Clear();
      MainForm().Sysmsg(0).AddItem("已经与服务器断开连接，请重新入座！");
      ReturnToLobby();
    } else {
      platform::EndProgram(0);
    }
    // After a return to the lobby the receive ring is empty, so the test below finds no block to
    // dispatch.
    SilenceCount = 0;
  }

  if (RingBytesHeld(RecvRingRead, RecvRingWrite) >= kBlockBytes) {
    for (std::size_t k = 0; k < GameMessageSize; ++k) {
      // No wrap is needed inside a block: reads start at multiples of 272, and the last start,
      // 34544, ends at 34815, the ring's last byte.
      RecvMsg[k] = RecvRing[static_cast<std::size_t>(RecvRingRead) + k];
    }
    // Advanced before the dispatch, because a handler may reset the session and set both positions
    // to 0; advancing afterwards would move the read position off the empty state.
    RecvRingRead = (RecvRingRead + kBlockBytes) % RingSize;
    DispatchServerMessage(RecvMsg);
    if (InGame != 0) SilenceCount = 0;
  }

  // Starting from 1 makes the next tick reach the threshold of 2, so a backlog drains one block
  // per tick instead of one every second tick.
  RecvTicks = RingBytesHeld(RecvRingRead, RecvRingWrite) < kBlockBytes ? 0 : 1;
}

void LoginPass() {
  PostToLobby(LobbyNotifyDown);
  if (WaitForConnection()) {
    PostToLobby(LobbyNotifyUp);
    SendLoginBlock();
  }
  // A connection that did not come is left to the connection watch.
  WatchConnection = -1;
  WatchTicks = 0;
  LoginPending = 0;
  LoginTicks = 0;
}

void ConnectionWatchPass() {
  if (Winsock1().State() != platform::sckConnected) ConnectionLost();
  WatchTicks = 0;
}

void TimerKeepAlive_Timer() {
  GameMessage msg = KeepAliveBlock(InGame != 0);
  if (Winsock1().State() == platform::sckConnected) QueueMessage(msg);
}
