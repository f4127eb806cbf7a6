// The departure handlers: a player who left, a player short of gold, a user who left, a closed
// table. What the player is told, which seat is cleared, the pause and the notice dialog over the
// main window, the leave, and the ends of the program and of watching.
#include "session/departure_handlers.h"

#include <optional>
#include <regex>

#include "common/session_fixture.h"
#include "platform/events/timer.h"
#include "session/dispatcher.h"
#include "session/message_types.h"
#include "shared/game_states.h"
#include "window/other_exit_form.h"

namespace {

// Feeds server blocks to the departure handlers, directly or through DispatchServerMessage, and
// checks the shared session state, the main form and the notice dialog afterwards. SetUp seats two
// players in a running game. RunWithNotice then runs the handler while a timer copies the dialog
// into seen_ and clicks it shut, and it turns a thrown ProgramEnded into its return value. The
// helpers compare seen_ and the seat fields with what is expected. Case loops whose handlers
// change the shared state call SetUp again, so one case cannot lean on the state left by the one
// before.
constexpr std::uint8_t kOwnSeat = 1, kOtherSeat = 2;

// The notice dialog as it stood when it was up, and when that was.
struct NoticeSeen {
  std::string text, sysmsg0, nid1;
  bool topmost = false;
  float left = 0, top = 0, width = 0, height = 0;
  platform::Millis at = 0;
};

class DepartureTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    MainFormWindow& form = MainForm();
    form.Left = 1500;
    form.Top = 3000;
    form.Width = 15360;
    form.Height = 11520;
    // Both seats get non-empty names and non-zero gold and wins, so a cleared field can be told
    // from one that was never filled.
    Players[0] = {"ann", kOwnSeat, 0};
    Players[1] = {"bob", kOtherSeat, 0};
    for (int i = 0; i < 2; ++i) {
      PlayerInfoRecord& card = PlayerInfo[static_cast<std::size_t>(i)];
      card.Nickname = i == 0 ? "Ann" : "Bob";
      card.Account = Players[static_cast<std::size_t>(i)].Account;
      card.Gold = 500;
      card.Wins = 3;
      card.VoiceTag = "20";
      form.Nid(i).Caption = "[x] " + card.Nickname;
      form.Cash(i).Caption = "500金币";
      form.OK(i).Visible = true;
    }
    PlayersSeated = 2;
    // These flags start at -1, which stands for true here, so a handler that drops one to 0 leaves
    // a visible trace.
    TableResetDone = -1;
    ContinueClockOn = -1;
    InGame = -1;
    form.TimerBong.SetEnabled(true);
  }

  // Runs the handler with a watcher that notes the notice dialog once it is up and closes it, as
  // its lobby button would; the end of the program unwinds to here. True when the program ended.
  bool RunWithNotice(void (*handler)(const GameMessage&), const GameMessage& msg) {
    // Cleared on every run, because several tests call this in a loop and a notice left from the
    // previous case would otherwise pass for this one's.
    seen_.reset();
    start_ = platform::NowMs();
    // The dialog has to be closed while the handler is still running, so the click comes from a
    // timer event handled inside handler(msg). It looks every 100 ms, so the recorded time can lag
    // the dialog's appearance slightly.
    platform::Timer watcher(100, [this] {
      OtherExitWindow& dialog = frmOtherExit();
      // Once seen_ is set, later ticks do nothing, so the dialog is recorded and clicked a single
      // time.
      if (seen_ || !dialog.Visible) return;
      MainFormWindow& form = MainForm();
      // Copied before the click, since the handler carries on once the dialog closes. Sysmsg(0)
      // and the Nid(1) caption therefore show what had already been done when the notice appeared,
      // which is how the tests check the order of steps.
      seen_ = NoticeSeen{dialog.Label1.Caption.get(), Sysmsg(0), form.Nid(1).Caption.get(), dialog.Topmost.get(),
                         dialog.Left.get(), dialog.Top.get(), dialog.Width.get(), dialog.Height.get(),
                         platform::NowMs() - start_};
      ClickOn(dialog.imgCancel);
    });
    watcher.SetEnabled(true);
    try {
      // The watcher is a local, so it is destroyed on a normal return and on the exception alike,
      // and cannot tick into a later case.
      handler(msg);
    } catch (const platform::ProgramEnded&) {
      return true;
    }
    return false;
  }
  // Clicks the middle of the control. Left and Top are passed on as form coordinates, which fits
  // controls placed straight on their form.
  static void ClickOn(const platform::Control& control) {
    uitest::ClickAt(*control.OwnerForm(), static_cast<int>(control.Left + control.Width / 2),
                    static_cast<int>(control.Top + control.Height / 2));
  }
  // The dialog centred over the main window, its own size kept.
  void ExpectCentred() const {
    // ASSERT_TRUE leaves only this helper, so each caller asserts seen_ itself before reading it.
    ASSERT_TRUE(seen_);
    EXPECT_TRUE(seen_->topmost);
    EXPECT_FLOAT_EQ(seen_->width, 320 * 15);
    EXPECT_FLOAT_EQ(seen_->height, 180 * 15);
    // With the form set in SetUp, left is 1500 + (15360 - 4800) / 2 = 6780 and top is 3000 +
    // (11520 - 2700) / 2 = 7410.
    EXPECT_FLOAT_EQ(seen_->left, 1500 + (15360 - 320 * 15) / 2.0f);
    EXPECT_FLOAT_EQ(seen_->top, 3000 + (11520 - 180 * 15) / 2.0f);
  }
  static bool SeatOneCleared() {
    // True only when the displayed fields and Players[1].Account are empty while the card's own
    // Account and VoiceTag survive. A handler that wiped the whole record would give false, and so
    // would one that cleared only some of the fields.
    return PlayerInfo[1].Nickname.empty() && PlayerInfo[1].Gold == 0 && PlayerInfo[1].Wins == 0 &&
           Players[1].Account.empty() && MainForm().Nid(1).Caption.get().empty() &&
           MainForm().Cash(1).Caption.get().empty() && !MainForm().OK(1).Visible && PlayerInfo[1].Account == "bob" &&
           PlayerInfo[1].VoiceTag == "20";
  }

  // Stays empty when no notice came up, which several tests check for.
  std::optional<NoticeSeen> seen_;
  platform::Millis start_ = 0;
};

GameMessage LeftBlock(std::uint8_t seat, std::uint8_t reason) { return ServerBlock(MsgPlayerLeft, seat, reason); }

GameMessage UserLeftBlock(const std::string& account) {
  // The seat is the receiver's own in every such block; the account text at byte 16 is what tells
  // the cases apart.
  GameMessage m = ServerBlock(MsgUserLeft, kOwnSeat);
  PutText(m, 16, account);
  return m;
}

// The exclamation mark is optional because the player-left message has it and the user-left
// message does not; each test then checks its own form as a prefix. The parentheses make the ?
// cover all bytes of the mark, as this regex works on single bytes.
const std::regex kStamped("Bob退出了游戏(！)? \\d{1,2}:\\d{1,2}:\\d{1,2}");

TEST_F(DepartureTest, APlayerLeftBlockThatNamesNothingForThisClientChangesNothing) {
  // The own seat is paired with reasons 0 and 2, which call for nothing. Seats 6 and 0x1F have
  // more than one of the low four bits set, so they name no single seat even with reason 1.
  for (const GameMessage& m : {LeftBlock(kOwnSeat, 0), LeftBlock(kOwnSeat, 2), LeftBlock(6, 1), LeftBlock(0x1F, 1)}) {
    // Emptied per block so that the count of 1 below belongs to this block. The session state is
    // not set up again, since no block may change it.
    log_.clear();
    EXPECT_FALSE(RunWithNotice(OnPlayerLeft, m));
    EXPECT_FALSE(seen_);
    EXPECT_EQ(InGame, -1);
    EXPECT_EQ(ContinueClockOn, -1);
    EXPECT_EQ(PlayerInfo[1].Nickname, "Bob");
    EXPECT_EQ(LoggedCount("player left"), 1);
  }
}

TEST_F(DepartureTest, ALeaveNamingAnotherSeatEndsTheProgramAtOnce) {
  FakeConnection& link = ConnectedSocket();
  EXPECT_TRUE(RunWithNotice(OnPlayerLeft, LeftBlock(kOtherSeat, 1)));
  EXPECT_FALSE(seen_);
  EXPECT_TRUE(link.shutdown);
  EXPECT_EQ(InGame, 0);
  EXPECT_EQ(ContinueClockOn, 0);
  EXPECT_LT(platform::NowMs() - start_, 2000) << "no pause";
}

TEST_F(DepartureTest, TheOtherPlayerLeftClearsTheSeatPausesThenTheNoticeNamesThePlayerAndTheClientLeaves) {
  for (const bool watching : {false, true}) {
    SCOPED_TRACE(watching ? "watching" : "playing");
    SetUp();
    SpectatorMode = watching ? -1 : 0;
    boxes_.clear();
    // 1 | 0x30 is 0x31, and the handler must still read it as seat 1. A player's run returns
    // normally, while a watcher's ends the program.
    EXPECT_EQ(RunWithNotice(OnPlayerLeft, LeftBlock(kOwnSeat | 0x30, 1)), watching);
    ASSERT_TRUE(seen_);
    EXPECT_EQ(seen_->text, "玩家Bob退出了游戏！游戏结束！");
    EXPECT_TRUE(seen_->nid1.empty()) << "the seat is cleared before the notice";
    EXPECT_TRUE(std::regex_match(seen_->sysmsg0, kStamped)) << seen_->sysmsg0;
    EXPECT_EQ(seen_->sysmsg0.rfind("Bob退出了游戏！ ", 0), 0u);
    EXPECT_GE(seen_->at, 2000) << "the two-second pause comes first";
    ExpectCentred();
    EXPECT_FALSE(MainForm().TimerBong.Enabled());
    EXPECT_FALSE(frmOtherExit().Loaded());
    EXPECT_EQ(InGame, 0);
    EXPECT_EQ(ContinueClockOn, 0);
    EXPECT_EQ(boxes_, watching ? std::vector<std::string>{"有用户退出，旁观结束！"} : std::vector<std::string>{});
  }
}

TEST_F(DepartureTest, GoldTooLowTellsWhoseGoldItIsAndReturnsToTheLobby) {
  struct Case {
    const char* what;
    std::uint8_t seat, reason;
    std::string sysmsg, notice;
    bool otherCleared;  // seat 1 is cleared before the notice
  };
  // The message line names the player in all three rows, but the notice addresses the reader when
  // the gold is their own. Reason 255 must behave exactly as 3 does.
  const Case cases[] = {
      {"own gold", kOwnSeat, 3, "玩家Ann金币不够，退出游戏！", "您的金币不够，退出游戏！游戏结束！", false},
      {"the other's gold", kOtherSeat, 3, "玩家Bob金币不够，退出游戏！", "Bob的金币不够，退出游戏！游戏结束！", true},
      {"any other reason", kOtherSeat, 255, "玩家Bob金币不够，退出游戏！", "Bob的金币不够，退出游戏！游戏结束！", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    FakeConnection& link = ConnectedSocket();
    lobby_.commands.clear();
    EXPECT_FALSE(RunWithNotice(DispatchServerMessage, LeftBlock(c.seat, c.reason)));
    ASSERT_TRUE(seen_);
    EXPECT_EQ(seen_->text, c.notice);
    EXPECT_EQ(seen_->sysmsg0, c.sysmsg);
    EXPECT_EQ(seen_->nid1.empty(), c.otherCleared);
    EXPECT_LT(seen_->at, 2000) << "no pause";
    ExpectCentred();
    EXPECT_TRUE(link.shutdown);
    EXPECT_EQ(InGame, 0);
    EXPECT_EQ(ContinueClockOn, 0);
    EXPECT_FALSE(MainForm().TimerBong.Enabled());
    EXPECT_EQ(MainForm().WindowState.get(), platform::vbMinimized);
    EXPECT_FALSE(lobby_.commands.empty());
    EXPECT_EQ(lobby_.commands.back(), platform::kScRestore);
    EXPECT_EQ(PlayersSeated, 0);
  }
}

TEST_F(DepartureTest, AUserLeftEndsThisClientClearsTheOtherSeatOrOnlyStopsTheContinueClock) {
  struct Case {
    const char* what;
    std::string account;
    bool watching, inGame;
    bool ends, otherCleared;
  };
  const Case cases[] = {
      {"this client's account", "ann", false, true, true, false},
      {"the other player, no game running", "bob", false, false, false, true},
      {"the other player during a game", "bob", false, true, false, true},
      {"an account at no seat", "carl", false, true, false, false},
      {"no account", "", false, true, false, false},
      {"the other player, watching", "bob", true, true, true, true},
      {"an account at no seat, watching", "carl", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SpectatorMode = c.watching ? -1 : 0;
    InGame = c.inGame ? -1 : 0;
    // Set to a state other than StateShotResult, so the move made when a running game ends can be
    // seen.
    GameState = StateOpponentTurn;
    boxes_.clear();
    EXPECT_EQ(RunWithNotice(DispatchServerMessage, UserLeftBlock(c.account)), c.ends);
    EXPECT_FALSE(seen_) << "no notice dialog";
    const bool ownAccount = c.account == "ann";
    // A block with the client's own account ends the program before the continue clock is touched,
    // so the flag keeps its -1.
    EXPECT_EQ(ContinueClockOn, ownAccount ? -1 : 0);
    EXPECT_EQ(SeatOneCleared(), c.otherCleared);
    EXPECT_EQ(PlayersSeated, c.otherCleared ? 1 : 2);
    EXPECT_EQ(TableResetDone, c.otherCleared ? 0 : -1);
    if (c.otherCleared) {
      EXPECT_TRUE(std::regex_match(Sysmsg(0), kStamped)) << Sysmsg(0);
      EXPECT_EQ(Sysmsg(0).rfind("Bob退出了游戏 ", 0), 0u);
    }
    // A game that ran with the other player is over and waits for the next game start.
    const bool gameEnded = c.otherCleared && c.inGame;
    // For "bob" during a game gameEnded is true and InGame must be 0; for "carl" during a game the
    // seat is not cleared and InGame stays -1.
    EXPECT_EQ(InGame, c.inGame && !gameEnded ? -1 : 0);
    EXPECT_EQ(GameState, gameEnded ? StateShotResult : StateOpponentTurn);
    EXPECT_EQ(boxes_.size(), c.watching ? 1u : 0u);
  }
}

TEST_F(DepartureTest, AClosedTableShowsTheServersReasonAfterThePauseAndLeaves) {
  GameMessage m = ServerBlock(MsgTableClosed, kOwnSeat);
  // The last character travels as the two bytes D6 D0 and has to reach the dialog converted, as
  // the expected text below shows.
  PutText(m, 16, "closed \xD6\xD0");
  EXPECT_FALSE(RunWithNotice(DispatchServerMessage, m));
  ASSERT_TRUE(seen_);
  EXPECT_EQ(seen_->text, "closed 中");
  EXPECT_GE(seen_->at, 2000);
  ExpectCentred();
  EXPECT_EQ(InGame, 0);
  EXPECT_FALSE(MainForm().TimerBong.Enabled());
  EXPECT_TRUE(Logged("table closed"));
}

}  // namespace
