// The login and reconnect blocks, the leave command and QuitGame.
#include "common/session_fixture.h"
#include "game/quit_game.h"
#include "session/login_message.h"
#include "session/message_types.h"
#include "session/outgoing_messages.h"
#include "session/session_reset.h"
#include "session/session_token.h"
#include "shared/game_state.h"

namespace {

class LoginAndLeaveTest : public SessionTest {};

TEST_F(LoginAndLeaveTest, TheLoginBlockCarriesAccountAndKeyInTheirFieldsAsAscii) {
  struct Case {
    std::string account, key;
    // The field contents after conversion and cutting; the rest of each field is compared as zero
    // bytes.
    std::string accountBytes, keyBytes;
  };
  // Longer than the key field, which runs from byte 32 to 259. That leaves 228 characters and
  // keeps the key off bytes 260 and 261, where the reconnect token goes.
  const std::string key300(300, 'k');
  const Case cases[] = {
      {"player1", "secret-key", "player1", "secret-key"},
      {"abcdefghijklmnopqrst", key300, "abcdefghijklmnop", std::string(228, 'k')},
      {"玩家a", "k\xC3\xA9y", "??a", "k?y"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    AccountName = c.account;
    LoginKey = c.key;
    // The short keys do not reach byte 100, so only clearing the block before filling it removes
    // this value.
    LoginMsg[100] = 0xEE;  // a stale byte of an earlier block
    BuildLoginMsg();
    GameMessage expected;
    expected[3] = MsgLogin;
    std::copy(c.accountBytes.begin(), c.accountBytes.end(), expected.Bytes.begin() + 16);
    std::copy(c.keyBytes.begin(), c.keyBytes.end(), expected.Bytes.begin() + 32);
    EXPECT_EQ(LoginMsg.Bytes, expected.Bytes) << c.account;
    EXPECT_EQ(Players[0].Account, c.accountBytes);
  }
}

TEST_F(LoginAndLeaveTest, TheReconnectBlockDiffersFromTheLoginOnlyInTypeAndToken) {
  AccountName = "player1";
  LoginKey = "key";
  BuildLoginMsg();
  // A copy is needed because the reconnect request changes LoginMsg in place.
  const GameMessage login = LoginMsg;
  SessionToken = {0x12, 0x34};
  ProxyType = 7;  // no way to connect: only the block changes
  SendReconnectRequest(LoginMsg);
  for (std::size_t k = 0; k < GameMessageSize; ++k) {
    if (k == 3 || k == 260 || k == 261) continue;
    // ASSERT stops at the first differing byte, where EXPECT could report hundreds.
    ASSERT_EQ(LoginMsg[k], login[k]) << k;
  }
  EXPECT_EQ(LoginMsg[3], MsgReconnect);
  EXPECT_EQ(LoginMsg[260], 0x12);
  EXPECT_EQ(LoginMsg[261], 0x34);
  EXPECT_EQ(Sysmsg(0), "正在重新连接服务器...");
}

TEST_F(LoginAndLeaveTest, TheLeaveCommandGoesOutAtOnceWithoutTokenAndStopsTheSession) {
  for (bool connected : {true, false}) {
    FakeConnection& c = ConnectedSocket();
    // `c` is still read after the close, to show that nothing was written to it.
    if (!connected) Winsock1().Close();
    Players[0].Seat = 2;
    Players[1].Account = "him";
    // A nonzero token, so that one slipping into the leave block would break the byte comparison
    // below.
    SessionToken = {9, 9};
    MainFormWindow& form = MainForm();
    // Timers and flags start in the state opposite to the expected one, so the checks below can
    // only pass if the call changes them.
    form.TimerBong.SetEnabled(true);
    form.TimerKeepAlive.SetEnabled(true);
    WatchConnection = LoginPending = -1;
    ReconnectOk = connected ? -1 : 0;
    const platform::Millis start = platform::NowMs();
    SendLeaveGame();
    // The call returns only after a wait: about 800 ms when connected, about 400 ms when not.
    // QuitGame goes through this wait too, which is where a second click can come in.
    EXPECT_GE(platform::NowMs() - start, connected ? 800 : 400);
    EXPECT_LT(platform::NowMs() - start, connected ? 900 : 500);
    EXPECT_FALSE(form.PicLocal(1).Visible);
    EXPECT_FALSE(form.ImgShow(1).Visible);
    EXPECT_FALSE(form.ImgKuang(1).Visible);
    EXPECT_TRUE(Players[1].Account.empty());
    EXPECT_EQ(WatchConnection, 0);
    EXPECT_EQ(LoginPending, 0);
    EXPECT_FALSE(form.TimerBong.Enabled());
    EXPECT_FALSE(form.TimerKeepAlive.Enabled());
    if (connected) {
      GameMessage expected;
      expected[3] = MsgSeatCommand;
      expected[6] = 2;
      ASSERT_EQ(c.written.size(), 272u);
      EXPECT_TRUE(std::equal(expected.Bytes.begin(), expected.Bytes.end(), c.written.begin()));
    } else {
      EXPECT_TRUE(c.written.empty());
    }
  }
}

TEST_F(LoginAndLeaveTest, QuitGameLeavesResetsHandsBackToTheLobbyAndRunsOnceOnly) {
  FakeConnection& c = ConnectedSocket();
  Players[0].Seat = 1;
  InGame = -1;
  // A second confirmation arrives while the leave message waits.
  bool again = false;
  // The flag is set before the nested call, because that call might handle events itself and would
  // then enter this handler again.
  const platform::EventSourceId click = platform::AddEventSource(platform::EventSourceKind::Input, [&] {
    if (!again) {
      again = true;
      EXPECT_NO_THROW(QuitGame());
    }
  });
  // The end of the program shows up as an exception here. The outer call must throw it, while the
  // nested one has to return quietly.
  EXPECT_THROW(QuitGame(), platform::ProgramEnded);
  // The handler holds `again` by reference, so it has to go before that variable does.
  platform::RemoveEventSource(click);
  // Without this check the test would also pass if the click never came during the wait, and would
  // prove nothing about running once.
  EXPECT_TRUE(again);
  EXPECT_EQ(c.written.size(), 272u);  // one leave command
  EXPECT_EQ(c.written[3], MsgSeatCommand);
  EXPECT_EQ(Running, 0);
  EXPECT_EQ(InGame, 0);
  EXPECT_EQ(Winsock1().State(), platform::sckClosed);
  EXPECT_EQ(lobby_.commands, (std::vector<std::int32_t>{platform::kScRestore}));
  EXPECT_EQ(MainForm().WindowState.get(), platform::vbMinimized);
}

TEST_F(LoginAndLeaveTest, QuitGameInTheTestModeOrUnconnectedSendsNothing) {
  // Mode 1 is the test mode, 0 a normal run whose socket is closed. Both end the program and write
  // nothing, but only the normal run clears the account and calls the lobby.
  for (int mode : {1, 0}) {
    FakeConnection& c = ConnectedSocket();
    Winsock1().Close();
    TestMode = static_cast<std::int16_t>(mode);
    Players[0].Account = "me";
    // Cleared per round, so that commands from one round cannot count for the next.
    lobby_.commands.clear();
    EXPECT_THROW(QuitGame(), platform::ProgramEnded);
    EXPECT_TRUE(c.written.empty());
    EXPECT_EQ(Running, 0);
    // The test mode leaves the session and the lobby alone.
    EXPECT_EQ(Players[0].Account.empty(), mode == 0);
    EXPECT_EQ(lobby_.commands.empty(), mode == 1);
  }
}

}  // namespace
