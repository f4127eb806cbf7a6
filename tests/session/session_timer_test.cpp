// The session timer's scheduling over a scripted socket and the virtual clock: one block each
// way per tick, the receive pass's waits, the watchdog, the tick that always re-enables itself,
// the send ring that waits for the login block, and the connection watch's decision.
#include "session/session_timer.h"

#include "common/session_fixture.h"
#include "session/connection.h"
#include "session/login_message.h"
#include "session/recv_ring.h"
#include "session/message_types.h"
#include "session/queue_message.h"
#include "session/socket_events.h"
#include "shared/game_state.h"

namespace {

class SessionTimerTest : public SessionTest {
 protected:
  // A connected session after its login block went out, with the session token 5A A5 known.
  FakeConnection& LoggedIn() {
    FakeConnection& c = ConnectedSocket();
    LoginBlockSent = -1;
    return c;
  }
  // Blocks of the given types, as the server writes them.
  static std::vector<std::uint8_t> Stream(std::initializer_list<std::uint8_t> types) {
    std::vector<std::uint8_t> bytes;
    for (std::uint8_t t : types) {
      GameMessage m = ServerBlock(t);
      bytes.insert(bytes.end(), m.Bytes.begin(), m.Bytes.end());
    }
    return bytes;
  }
  // Arrivals go through the socket's event, as in the program.
  void Arrive(FakeConnection& c, const std::vector<std::uint8_t>& bytes) {
    c.Deliver(bytes);
    Pump();
  }
  // The tick number (1-based) on which each dispatched block was taken, found by watching the
  // receive ring's read position.
  std::vector<int> DispatchTicks(int ticks) {
    std::vector<int> at;
    for (int t = 1; t <= ticks; ++t) {
      const std::int32_t before = RecvRingRead;
      TimerBong_Timer();
      if (RecvRingRead != before) at.push_back(t);
    }
    return at;
  }
};

TEST_F(SessionTimerTest, TheReceivePassWaitsTwoTicksAfterEachArrivalAndTakesABurstOnConsecutiveTicks) {
  FakeConnection& c = LoggedIn();
  // A single block waits for the second tick after its arrival.
  Arrive(c, Stream({7}));
  EXPECT_EQ(DispatchTicks(4), (std::vector<int>{2}));

  // A further arrival before then starts the wait again.
  Arrive(c, Stream({7}));
  TimerBong_Timer();
  Arrive(c, Stream({7}));
  EXPECT_EQ(DispatchTicks(4), (std::vector<int>{2, 3}));  // both blocks, counted from the last arrival

  // A burst of three is taken on three consecutive ticks.
  Arrive(c, Stream({7, 7, 7}));
  EXPECT_EQ(DispatchTicks(6), (std::vector<int>{2, 3, 4}));

  // 271 bytes are not a block; the 272nd completes it.
  std::vector<std::uint8_t> one = Stream({40});
  Arrive(c, std::vector<std::uint8_t>(one.begin(), one.end() - 1));
  EXPECT_TRUE(DispatchTicks(6).empty());
  Arrive(c, {one.back()});
  EXPECT_EQ(DispatchTicks(3), (std::vector<int>{2}));
  EXPECT_EQ(SessionToken[0], 0x5A);
}

TEST_F(SessionTimerTest, TheSendPassSendsOneBlockPerTickAndDropsBlocksWhileDisconnected) {
  FakeConnection& c = LoggedIn();
  for (std::uint8_t seat : {1, 2, 4}) {
    GameMessage m;
    m.MsgType() = MsgKeepAlive;
    m.SeatByte() = seat;
    QueueMessage(m);
  }
  TimerBong_Timer();
  EXPECT_EQ(c.written.size(), 272u);
  TimerBong_Timer();
  TimerBong_Timer();
  ASSERT_EQ(c.written.size(), 3 * 272u);
  EXPECT_EQ(c.written[6], 1);
  EXPECT_EQ(c.written[272 + 6], 2);
  EXPECT_EQ(c.written[544 + 6], 4);
  TimerBong_Timer();
  EXPECT_EQ(SendPending, 0);  // an empty ring closes the gate

  // A block queued while the socket is closed is taken by the next pass and lost.
  Winsock1().Close();
  GameMessage m;
  m.MsgType() = MsgKeepAlive;
  QueueMessage(m);
  TimerBong_Timer();
  EXPECT_EQ(RingBytesHeld(SendRingRead, SendRingWrite), 0);
  EXPECT_EQ(c.written.size(), 3 * 272u);
}

TEST_F(SessionTimerTest, OnANewConnectionQueuedBlocksWaitForTheLoginBlockAndAPartialBlockIsDropped) {
  FakeConnection& old = LoggedIn();
  // The old connection left one whole block and a part of the next.
  std::vector<std::uint8_t> bytes = Stream({40, 41});
  bytes.resize(272 + 100);
  Arrive(old, bytes);

  GameMessage keepAlive;
  keepAlive.MsgType() = MsgKeepAlive;
  QueueMessage(keepAlive);
  BeginConnectionAttempt();
  FakeConnection& fresh = ConnectedSocket();
  EXPECT_EQ(RingBytesHeld(RecvRingRead, RecvRingWrite), 272);
  for (int t = 0; t < 3; ++t) TimerBong_Timer();
  EXPECT_TRUE(fresh.written.empty());  // connected, but the login block has not gone yet

  BuildLoginMsg();
  SendLoginBlock();
  TimerBong_Timer();
  ASSERT_EQ(fresh.written.size(), 2 * 272u);
  EXPECT_EQ(fresh.written[3], MsgLogin);
  EXPECT_EQ(fresh.written[272 + 3], MsgKeepAlive);
}

TEST_F(SessionTimerTest, TheTickEnablesItselfAgainEvenWhenAPassSwitchedItOff) {
  ConnectedSocket();
  MainForm().TimerBong.SetEnabled(true);
  // The watch finds the connection gone outside a match: the return to the lobby resets the
  // session, which switches the timer off inside the tick.
  WatchConnection = -1;
  WatchTicks = 1;
  Winsock1().Close();
  TimerBong_Timer();
  EXPECT_EQ(lobby_.commands, (std::vector<std::int32_t>{platform::kScRestore}));
  EXPECT_EQ(WatchConnection, 0);
  EXPECT_TRUE(MainForm().TimerBong.Enabled());
}

TEST_F(SessionTimerTest, TheSilenceWatchdogCountsReceivePassesOnlyInAMatchAndFiresAt5000) {
  FakeConnection& c = LoggedIn();
  InGame = -1;
  ReceivePending = -1;
  SilenceCount = SilenceLimit - 3;
  RecvTicks = 1;
  TimerBong_Timer();
  EXPECT_EQ(SilenceCount, SilenceLimit - 2);
  // Any block dispatched during a match starts the count again.
  Arrive(c, Stream({7}));
  TimerBong_Timer();
  TimerBong_Timer();
  EXPECT_EQ(SilenceCount, 0);
  EXPECT_TRUE(lobby_.commands.empty());

  SilenceCount = SilenceLimit - 1;
  RecvTicks = 1;
  TimerBong_Timer();
  EXPECT_EQ(lobby_.commands, (std::vector<std::int32_t>{platform::kScRestore}));
  EXPECT_EQ(SilenceCount, 0);
  EXPECT_EQ(Winsock1().State(), platform::sckClosed);
  EXPECT_EQ(MainForm().Sysmsg(0).ListCount(), 0);  // emptied again by the session reset

  // Outside a match the watchdog does not count; without a lobby it ends the program.
  InGame = 0;
  ReceivePending = -1;
  RecvTicks = 1;
  TimerBong_Timer();
  EXPECT_EQ(SilenceCount, 0);
  InGame = -1;
  lobby_.present = false;
  SilenceCount = SilenceLimit - 1;
  ReceivePending = -1;
  RecvTicks = 1;
  EXPECT_THROW(TimerBong_Timer(), platform::ProgramEnded);
}

TEST_F(SessionTimerTest, TheConnectionWatchDecidesByLobbyMatchAndLogin) {
  struct Case {
    bool lobby;
    bool inGame;
    bool loginOk;
    const char* outcome;  // "end", "lobby", "reconnect", "nothing"
  };
  const Case cases[] = {
      {false, false, false, "end"},      {false, true, true, "end"},          {true, false, true, "lobby"},
      {true, false, false, "lobby"},     {true, true, true, "reconnect"},     {true, true, false, "nothing"},
  };
  for (const Case& c : cases) {
    ResetSessionState();
    lobby_.present = c.lobby;
    lobby_.commands.clear();
    InGame = c.inGame ? -1 : 0;
    LoginOk = c.loginOk ? -1 : 0;
    WatchConnection = -1;
    WatchTicks = 1;
    MainForm().TimerKeepAlive.SetEnabled(false);
    std::string outcome = "nothing";
    try {
      TimerBong_Timer();
      if (!lobby_.commands.empty()) outcome = "lobby";
      else if (LoginOk == 0 && c.loginOk) outcome = "reconnect";
    } catch (const platform::ProgramEnded&) {
      outcome = "end";
    }
    EXPECT_EQ(outcome, c.outcome) << c.lobby << c.inGame << c.loginOk;
    if (outcome == std::string("reconnect")) {
      EXPECT_EQ(WatchConnection, 0);
      EXPECT_TRUE(MainForm().TimerKeepAlive.Enabled());
    }
    if (outcome == std::string("nothing")) {
      EXPECT_NE(WatchConnection, 0);
    }
  }
}

TEST_F(SessionTimerTest, KeepAlivesAreQueuedOnlyWhileConnectedWithTheirMatchType) {
  TimerKeepAlive_Timer();
  EXPECT_EQ(SendRingWrite, 0);
  LoggedIn();
  Players[0].Seat = 2;
  TimerKeepAlive_Timer();
  InGame = -1;
  TimerKeepAlive_Timer();
  ASSERT_EQ(SendRingWrite, 2 * 272);
  EXPECT_EQ(SendRing[3], MsgKeepAlive);
  EXPECT_EQ(SendRing[6], 2);
  EXPECT_EQ(SendRing[272 + 3], MsgKeepAliveInGame);
}

TEST_F(SessionTimerTest, AFullReceiveRingEndsTheProgramAfterOneLogLine) {
  std::vector<std::uint8_t> flood(RingSize - 1, 7);
  StoreReceivedBytes(flood.data(), flood.size());  // 34815 bytes held: full, not overrun
  EXPECT_TRUE(log_.empty());
  const std::uint8_t one = 7;
  EXPECT_THROW(StoreReceivedBytes(&one, 1), platform::ProgramEnded);
  EXPECT_EQ(LoggedCount("receive ring full"), 1);
  EXPECT_EQ(lobby_.commands, (std::vector<std::int32_t>{platform::kScRestore}));
}

}  // namespace
