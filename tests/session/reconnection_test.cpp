// The reconnection after a loss in a match, over virtual time against a scripted server: the
// requests every 3 s, what counts as won, the give-up with its notice, and the end when no game
// runs any more.
#include <map>

#include "common/session_fixture.h"
#include "session/command_line.h"
#include "session/connection.h"
#include "session/login_message.h"
#include "session/message_types.h"
#include "session/seats.h"
#include "session/socks5_proxy.h"
#include "shared/game_state.h"
#include "window/other_exit_form.h"
#include "window/reconnect_form.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What the far side does with one reconnection's connection.
enum class Far {
  Refuse,  // nothing listens: the connection is refused at once
  Mute,    // accepts (and, through the proxy, completes the handshake) but never answers
  Accept,  // answers the reconnect request with an accepted reconnect reply
};

class ReconnectionTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    FreshSession();
  }
  // The session at its start values, with the command line's account and server.
  void FreshSession() {
    ResetSessionState();
    ReleaseMainForm();
    LoadSeatControls();
    AccountName = "player1";
    LoginKey = "key";
    ServerHost = "10.0.0.5";
    ServerPort = 8000;
    BuildLoginMsg();
    log_.clear();
    lobby_.commands.clear();
    requestAt_.clear();
    progress_.clear();
    first_ = -1;
  }
  void TearDown() override {
    if (far_ != 0) platform::RemoveEventSource(far_);
    SessionTest::TearDown();
  }
  void UseProxy() {
    ProxyType = 5;
    ProxyHost = "127.0.0.1";
    ProxyPort = 1080;
  }
  // The far side answers the n-th reconnection's connection (1 the first) as `plan` says.
  void Serve(std::function<Far(int)> plan) {
    plan_ = std::move(plan);
    if (far_ == 0) far_ = platform::AddEventSource(platform::EventSourceKind::Input, [this] { FarSideStep(); });
  }
  // A match under way on a connection whose login was accepted, with the session timer running;
  // then the server drops the connection and the watch sees it.
  void LoseConnectionInAMatch() {
    ConnectedSocket();
    first_ = net_.Count();
    InGame = -1;
    LoginOk = -1;
    LoginBlockSent = -1;
    WatchConnection = -1;
    WatchTicks = 0;
    AimEnabled = -1;
    MainForm().TimerBong.SetEnabled(true);
    RunFor(100);
    net_.Last().peerClosed = true;
    lossAt_ = platform::NowMs();
    RunFor(200);
    ASSERT_TRUE(frmReconnect().Loaded());
    ASSERT_TRUE(ReconnectionRunning());
  }
  // Reconnect requests that went out on connections of their own, and when each was made.
  int Requests() const { return static_cast<int>(requestAt_.size()); }
  platform::Millis SinceLoss() const { return platform::NowMs() - lossAt_; }

  platform::Millis lossAt_ = 0;
  std::vector<platform::Millis> requestAt_;  // since the loss

 private:
  struct Progress {
    std::size_t read = 0;  // written bytes already judged
    int proxyStep = 0;     // 0 greeting awaited, 1 connect request awaited, 2 game stream
    bool answered = false;
  };
  void FarSideStep() {
    if (first_ < 0 || net_.Count() <= first_) return;
    for (int i = first_ + static_cast<int>(requestAt_.size()); i < net_.Count(); ++i) requestAt_.push_back(SinceLoss());
    const int n = net_.Count() - first_;
    FakeConnection& c = net_.Last();
    if (c.shutdown) return;
    const Far far = plan_(n);
    if (c.progress == platform::ConnectProgress::Pending) {
      if (far == Far::Refuse) c.Refuse(); else c.Accept();
      return;
    }
    Progress& p = progress_[n];
    const bool proxy = ProxyType == 5;
    if (proxy && p.proxyStep == 0 && c.written.size() >= p.read + 4) {
      p.read += 4;
      p.proxyStep = 1;
      c.Deliver({5, 0});
    } else if (proxy && p.proxyStep == 1 && c.written.size() >= p.read + 10) {
      p.read += 10;
      p.proxyStep = 2;
      c.Deliver({5, 0, 0, 1, 127, 0, 0, 1, 0x04, 0x38});
    } else if ((!proxy || p.proxyStep == 2) && !p.answered && c.written.size() >= p.read + GameMessageSize) {
      EXPECT_EQ(c.written[p.read + 3], MsgReconnect) << "request " << n;
      p.answered = true;
      if (far == Far::Accept) c.DeliverBlock(ServerBlock(MsgReconnectReply, 0, 1).Bytes);
    }
  }

  std::function<Far(int)> plan_;
  std::map<int, Progress> progress_;
  int first_ = -1;  // the first reconnection's connection
  platform::EventSourceId far_ = 0;
};

TEST_F(ReconnectionTest, ASecondRequestThatTheServerAcceptsEndsTheReconnection) {
  Serve([](int n) { return n == 1 ? Far::Refuse : Far::Accept; });
  LoseConnectionInAMatch();
  RunFor(7'000);
  ASSERT_EQ(Requests(), 2);
  EXPECT_NEAR(requestAt_[0], 3'000, 300);
  EXPECT_NEAR(requestAt_[1], 6'000, 300);
  EXPECT_FALSE(frmReconnect().Loaded());
  EXPECT_FALSE(ReconnectionRunning());
  EXPECT_NE(LoginOk, 0);
  EXPECT_NE(ReconnectOk, 0);
  EXPECT_EQ(Sysmsg(0), "正在重连服务器，请等待...！");

  RunFor(30'000);  // the session goes on on the new connection
  EXPECT_EQ(Requests(), 2);
  EXPECT_EQ(Winsock1().State(), platform::sckConnected);
  EXPECT_TRUE(lobby_.commands.empty());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(LoggedCount("reconnect request 1 sent"), 1);
  EXPECT_EQ(LoggedCount("reconnect request 2 sent"), 1);
  EXPECT_EQ(LoggedCount("reconnection accepted"), 1);

  // A later loss starts a new reconnection.
  net_.Last().peerClosed = true;
  RunFor(200);
  EXPECT_TRUE(ReconnectionRunning());
}

TEST_F(ReconnectionTest, AConnectionThatBringsNoReconnectReplyIsAFailedAttemptAndTheNextTickTriesAgain) {
  // Directly the server accepts and stays mute; through the proxy the proxy links to a server
  // that stays mute. Neither connection is a won reconnection; the second request is answered.
  for (bool proxy : {false, true}) {
    SCOPED_TRACE(proxy ? "through the proxy" : "direct");
    if (proxy) {
      FreshSession();
      UseProxy();
    }
    Serve([](int n) { return n == 1 ? Far::Mute : Far::Accept; });
    LoseConnectionInAMatch();
    RunFor(12'000);  // the first attempt stands, awaiting its answer within 10 s
    EXPECT_EQ(Requests(), 1);
    EXPECT_TRUE(ReconnectionRunning());
    EXPECT_EQ(Winsock1().State(), platform::sckConnected);
    RunFor(4'000);  // its time runs out at 13 s; the tick at 15 s makes the second request
    ASSERT_EQ(Requests(), 2);
    EXPECT_NEAR(requestAt_[1], 15'000, 300);
    EXPECT_TRUE(Logged("no answer from the server within 10 s"));
    RunFor(500);
    EXPECT_FALSE(ReconnectionRunning());
    EXPECT_NE(LoginOk, 0);
    EXPECT_TRUE(lobby_.commands.empty());
  }
}

TEST_F(ReconnectionTest, TwentyOneRequestsThreeSecondsApartThenTheNoticeOnceCentredOnTheNormalWindow) {
  // The main window in its normal place; minimised, the window system parks it out of sight.
  MainFormWindow& main = MainForm();
  main.Load();
  constexpr float kTw = platform::kTwipsPerPixel;
  main.Move(100 * kTw, 80 * kTw, 800 * kTw, 600 * kTw);
  main.OnResize = [&main] {
    if (main.WindowState == platform::vbMinimized) main.Move(-32000 * kTw, -32000 * kTw, 160 * kTw, 30 * kTw);
  };
  Serve([](int) { return Far::Refuse; });
  int shown = 0;
  float left = 0, top = 0;
  platform::Millis shownAt = -1;
  bool countRunning = true;
  const platform::EventSourceId reader = platform::AddEventSource(platform::EventSourceKind::Input, [&] {
    OtherExitWindow& dialog = frmOtherExit();
    if (!dialog.Loaded() || !dialog.Visible) return;
    if (shownAt < 0) {
      ++shown;
      shownAt = SinceLoss();
      left = dialog.Left;
      top = dialog.Top;
      countRunning = frmReconnect().TimerCount.Enabled();
      EXPECT_EQ(std::string(dialog.Label1.Caption), std::string(ReconnectGiveUpText));
      EXPECT_TRUE(dialog.Topmost);
      EXPECT_EQ(main.WindowState, platform::vbMinimized);
    }
    if (SinceLoss() - shownAt >= 10'000) dialog.Unload();  // the player reads it for a while
  });
  LoseConnectionInAMatch();
  RunFor(100'000);
  platform::RemoveEventSource(reader);

  EXPECT_EQ(Requests(), ReconnectRequestLimit);
  for (std::size_t k = 1; k < requestAt_.size(); ++k) EXPECT_NEAR(requestAt_[k] - requestAt_[k - 1], 3'000, 100) << k;
  EXPECT_EQ(shown, 1);
  EXPECT_NEAR(shownAt, 66'000, 500);
  EXPECT_FALSE(countRunning);
  OtherExitWindow& dialog = frmOtherExit();
  EXPECT_FLOAT_EQ(left, 100 * kTw + (800 * kTw - dialog.Width) / 2);
  EXPECT_FLOAT_EQ(top, 80 * kTw + (600 * kTw - dialog.Height) / 2);
  EXPECT_EQ(lobby_.commands, (std::vector<std::int32_t>{platform::kScRestore}));
  EXPECT_EQ(InGame, 0);
  EXPECT_EQ(LoggedCount("sent"), ReconnectRequestLimit);
  EXPECT_EQ(LoggedCount("reconnection given up after 21 requests"), 1);
  EXPECT_FALSE(ReconnectionRunning());
}

TEST_F(ReconnectionTest, OnlyRequestsThatGoOutCountTowardsTheGiveUp) {
  // Every attempt connects and waits out its 10 s for an answer that never comes; the ticks
  // meanwhile send nothing and count nothing.
  Serve([](int) { return Far::Mute; });
  int shown = 0;
  platform::Millis shownAt = -1;
  const platform::EventSourceId reader = platform::AddEventSource(platform::EventSourceKind::Input, [&] {
    if (!frmOtherExit().Visible) return;
    ++shown;
    shownAt = SinceLoss();
    frmOtherExit().Unload();
  });
  LoseConnectionInAMatch();
  RunFor(300'000);
  platform::RemoveEventSource(reader);
  EXPECT_EQ(Requests(), ReconnectRequestLimit);
  for (std::size_t k = 1; k < requestAt_.size(); ++k) EXPECT_NEAR(requestAt_[k] - requestAt_[k - 1], 12'000, 100) << k;
  EXPECT_EQ(shown, 1);
  EXPECT_NEAR(shownAt, 255'000, 500);  // the tick after the last attempt's limit
  EXPECT_EQ(LoggedCount("no answer from the server within 10 s"), ReconnectRequestLimit);
}

TEST_F(ReconnectionTest, WhenNoGameRunsAnyMoreTheAttemptsEndAndTheClientReturnsToTheLobbyOnce) {
  // Directly the connection watch of the refused attempt sees it first; through a proxy that
  // cannot be reached only the next attempt's tick does.
  for (bool proxy : {false, true}) {
    SCOPED_TRACE(proxy ? "through the proxy" : "direct");
    FreshSession();
    if (proxy) UseProxy();
    Serve([](int) { return Far::Refuse; });
    LoseConnectionInAMatch();
    RunFor(6'500);
    ASSERT_EQ(Requests(), 2);
    ResetSeats();  // the game is over while the client is away
    RunFor(3'000);
    EXPECT_FALSE(ReconnectionRunning());
    EXPECT_EQ(lobby_.commands, (std::vector<std::int32_t>{platform::kScRestore}));
    EXPECT_EQ(MainForm().WindowState, platform::vbMinimized);
    EXPECT_TRUE(Logged(proxy ? "reconnection ended: no game is running any more" : "lost: back to the lobby"));
    RunFor(70'000);
    EXPECT_EQ(Requests(), 2);
    EXPECT_FALSE(frmOtherExit().Visible);
    EXPECT_EQ(lobby_.commands.size(), 1u);
  }
}

TEST_F(ReconnectionTest, TheAcceptedReconnectReplySwitchesAimingOnAgain) {
  Serve([](int) { return Far::Accept; });
  LoseConnectionInAMatch();
  while (Requests() == 0 && SinceLoss() < 5'000) RunFor(10);
  ASSERT_EQ(Requests(), 1);
  EXPECT_EQ(AimEnabled, 0);  // no aiming while reconnecting
  RunFor(500);
  EXPECT_FALSE(ReconnectionRunning());
  EXPECT_NE(AimEnabled, 0);  // without waiting for any verdict
}

}  // namespace
