// The outcome handling of state 5: the match table by outcome and whose shot it was, practice,
// the end of the game, and a rewind requested while a banner shows.
#include "game/outcome_handling.h"

#include <gtest/gtest.h>

#include <tuple>

#include "game/game_fixture.h"
#include "game/main_loop.h"
#include "game/shot_outcome.h"

namespace {

using Banners = std::vector<std::string>;

// One row of the match table: the situation before ProcessShotResult, then the pictures it shows
// and the values it leaves. The fields stand in the order in which the rows list them.
struct OutcomeCase {
  const char* name;
  int outcome;
  int turn;        // 0 the own shot, 1 the opponent's
  bool groupsSet;
  int shotsThisRack;
  int comboBefore;
  int shooterWon;  // for 512
  // Expected:
  Banners banners;
  int state, turnAfter, foulOwner, combo, outcomeAfter;
};

constexpr int kFoulBefore = 7;  // FoulOwner before the handler, to see which rows write it
// The outcome left once a row is finished with. Given as input, it shows no picture and changes
// nothing, as the row "handled: nothing pending" checks, so further passes in the same state do no
// harm.
constexpr int H = 1024;

// Losing the own shot leads to state 17 with OpponentTurn still 0, whereas a lost shot of the
// opponent's sets the turn to 0 here. For example, the opponent's scratch (32, turn 1) shows
// banner 3, then leaves state 6, turn 0, FoulOwner 1 and combo 0. Just the failed break swaps the
// turn both ways. A clock that runs out with ShotsThisRack at 0 only turns outcome 2 into 8 and
// keeps state 5.
const OutcomeCase kCases[] = {
    {"own pot", 1, 0, true, 3, 2, 0, {"combo 3", "banner 2"}, 2, 0, kFoulBefore, 3, 1},
    {"opponent's pot", 1, 1, true, 3, 0, 0, {"combo 1", "banner 2"}, 17, 1, kFoulBefore, 1, H},
    {"own clock, groups set", 2, 0, true, 3, 2, 0, {"banner 3"}, 17, 0, 2, 0, H},
    {"opponent's clock, groups set", 2, 1, true, 3, 2, 0, {"banner 3"}, 2, 0, 1, 0, H},
    {"own clock on the break", 2, 0, false, 0, 2, 0, {}, 5, 0, kFoulBefore, 2, 8},
    {"opponent's clock on the break", 2, 1, false, 0, 2, 0, {}, 5, 1, kFoulBefore, 2, 8},
    {"own clock, open table later", 2, 0, false, 3, 2, 0, {"banner 1"}, 17, 0, kFoulBefore, 0, H},
    {"opponent's clock, open table later", 2, 1, false, 3, 2, 0, {"banner 1"}, 2, 0, kFoulBefore, 0, H},
    {"own legal miss", 4, 0, true, 3, 2, 0, {"banner 1"}, 17, 0, kFoulBefore, 0, H},
    {"opponent's legal miss", 4, 1, true, 3, 2, 0, {"banner 1"}, 2, 0, kFoulBefore, 0, H},
    {"own failed break: the opponent breaks", 8, 0, false, 1, 2, 0, {"banner 5"}, 11, 1, kFoulBefore, 2, 8},
    {"opponent's failed break: the own player breaks", 8, 1, false, 1, 2, 0, {"banner 5"}, 11, 0, kFoulBefore, 2, H},
    {"own foul", 16, 0, true, 3, 2, 0, {"banner 3"}, 17, 0, 2, 0, H},
    {"opponent's foul", 16, 1, true, 3, 2, 0, {"banner 3"}, 2, 0, 1, 0, H},
    {"own scratch", 32, 0, true, 3, 2, 0, {"banner 3"}, 17, 0, 2, 0, H},
    {"opponent's scratch gives ball in hand", 32, 1, true, 3, 2, 0, {"banner 3"}, 6, 0, 1, 0, H},
    {"own shot again after a run", 256, 0, true, 3, 2, 0, {"combo 2", "banner 4"}, 2, 0, kFoulBefore, 2, 256},
    {"own shot again without a run", 256, 0, true, 3, 0, 0, {"banner 4"}, 2, 0, kFoulBefore, 0, 256},
    {"opponent's shot again", 256, 1, true, 3, 1, 0, {"combo 1", "banner 4"}, 17, 1, kFoulBefore, 1, H},
    {"own win by the black", 512, 0, true, 3, 6, -1, {"combo 7"}, 5, 0, kFoulBefore, 7, H},
    {"opponent's black among others", 512, 1, true, 3, 6, 0, {}, 5, 1, kFoulBefore, 6, H},
    {"handled: nothing pending", H, 0, true, 3, 2, 0, {}, 5, 0, kFoulBefore, 2, H},
    {"own cue ball alone", 2048, 0, false, 3, 2, 0, {"banner 1"}, 17, 0, kFoulBefore, 0, H},
    {"opponent's cue ball alone gives ball in hand", 2048, 1, false, 3, 2, 0, {"banner 1"}, 6, 0, kFoulBefore, 0, H},
    {"unknown outcome", 64, 0, true, 3, 2, 0, {}, 5, 0, kFoulBefore, 2, 64},
};

// The shot-result state, with the outcome and the table before the handler as a case gives them.
template <class Case>
void ArrangeShotResult(const Case& c) {
  // Written as a template because the two case tables use different structs; it needs just the
  // field names they share. It leaves AbortGame and InGame to the caller.
  GameState = StateShotResult;
  ShotOutcome = c.outcome;
  ShotBlock.OpponentTurn = static_cast<std::int16_t>(c.turn);
  Players[0].Group = c.groupsSet ? GroupSolids : GroupOpen;
  Players[1].Group = c.groupsSet ? GroupStripes : GroupOpen;
  ShotsThisRack = static_cast<std::int16_t>(c.shotsThisRack);
  ComboCount = static_cast<std::uint8_t>(c.comboBefore);
  // The handler writes 1 or 2 here, so a 7 found afterwards proves that the row did not touch the
  // field.
  FoulOwner = kFoulBefore;
  ShooterWon = static_cast<std::int16_t>(c.shooterWon);
}

class OutcomeHandlingTest : public GameFlowTest {
 protected:
  // The base set-up resets the shared state, so the mode and state have to be set after it.
  void SetUp() override {
    GameFlowTest::SetUp();
    GameMode = GameModeMatch;
    GameState = StateShotResult;
  }
};

TEST_F(OutcomeHandlingTest, EveryOutcomeByWhoseShotItWas) {
  for (const OutcomeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ArrangeShotResult(c);
    // Shown again for each row, since a row with outcome 2 hides the cue, the two on the break
    // included, and the next row would start without it.
    CueSprite.Visible(true);

    // A new log for each row starts with an empty list. It has to exist before the handler runs,
    // because it sees pictures only at the event pumps inside that call.
    BannerLog log;
    const platform::Millis start = platform::NowMs();
    ProcessShotResult();
    const platform::Millis took = platform::NowMs() - start;

    EXPECT_EQ(log.Shown(), c.banners);
    // Each picture takes one second, one after the other.
    EXPECT_GE(took, 1000 * static_cast<platform::Millis>(c.banners.size()));
    // The 100 ms of slack also holds for rows without a picture: they must finish in under 100 ms,
    // so an unneeded wait is caught.
    EXPECT_LT(took, 1000 * static_cast<platform::Millis>(c.banners.size()) + 100);
    EXPECT_EQ(GameState, c.state);
    EXPECT_EQ(ShotBlock.OpponentTurn, c.turnAfter);
    EXPECT_EQ(FoulOwner, c.foulOwner);
    EXPECT_EQ(ComboCount, c.combo);
    EXPECT_EQ(ShotOutcome, c.outcomeAfter);
    EXPECT_FALSE(BannerSprite.Visible());
    EXPECT_FALSE(ComboSprite.Visible());
    // The cue goes only when the turn was lost to the shot clock.
    EXPECT_EQ(CueSprite.Visible(), c.outcome != 2);
  }
}

// The first pass only renames the outcome and stays in the same state, without a picture. The
// second pass then finds a failed break and handles it like any other: banner 5, a new rack and
// the turn moved from 0 to 1.
TEST_F(OutcomeHandlingTest, TheClockOnTheBreakIsAFailedBreakOnTheNextPass) {
  ShotOutcome = OutcomeTimeout;
  ShotsThisRack = 0;
  BannerLog log;
  MainLoopPass();
  EXPECT_EQ(ShotOutcome, OutcomeFailedBreak);
  EXPECT_EQ(GameState, StateShotResult);
  EXPECT_TRUE(log.Shown().empty());
  MainLoopPass();
  EXPECT_EQ(log.Shown(), Banners{"banner 5"});
  EXPECT_EQ(GameState, StateNewRack);
  EXPECT_EQ(ShotBlock.OpponentTurn, 1);  // the other player breaks
}

TEST_F(OutcomeHandlingTest, ARewindRequestedDuringTheFirstPictureStands) {
  ShotOutcome = OutcomePot;
  ComboCount = 0;
  ShotBlock.OpponentTurn = 1;
  // RequestRewind takes a shot to restore out of the history, so a confirmed one is put there
  // first.
  ShotHistory[0].ShotNo = 4;
  AddShotToHistory();
  ConfirmLastShot();
  BannerLog log;
  PumpScript verdict(1, RequestRewind);  // the verdict arrives while the combo picture shows
  ProcessShotResult();

  EXPECT_EQ(GameState, StateRestoreShot);
  EXPECT_EQ(AbortGame, -1);
  // The verdict's own banner showed; the outcome's banner did not follow, and nothing of the
  // outcome's row was written after the picture.
  EXPECT_EQ(log.Shown(), (Banners{"combo 1", "banner 6"}));
  // Without the rewind this row would have ended with outcome 1024 and state 17, so the unchanged
  // outcome shows that the handler stopped after its first picture.
  EXPECT_EQ(ShotOutcome, OutcomePot);
  EXPECT_EQ(ShotBlock.OpponentTurn, 1);
}

// Asks for the rewind, once, at the first pump while the n-th picture of the handler shows.
class VerdictDuringPicture {
 public:
  // The count starts at 1, and n counts pictures, not pumps: a picture that stays up over many
  // pumps counts once.
  explicit VerdictDuringPicture(int n) : n_(n) {
    id_ = platform::AddEventSource(platform::EventSourceKind::Input, [this] { Sample(); });
  }
  ~VerdictDuringPicture() { platform::RemoveEventSource(id_); }
  VerdictDuringPicture(const VerdictDuringPicture&) = delete;
  // The event source holds a pointer to this object and the destructor removes it by its id, so a
  // copy would remove the source while the first object still needs it.
  VerdictDuringPicture& operator=(const VerdictDuringPicture&) = delete;

 private:
  // The picture showing: its sprite and the top left corner of its source, or nothing.
  static std::tuple<int, int, int> Showing() {
    // The first number tells the two sprites apart when their corners are equal, as with the top
    // left cell of each picture. The corner tells apart two rows of the same sprite that follow
    // each other without a gap.
    if (BannerSprite.Visible()) return {1, BannerSprite.SpriteRect().Left, BannerSprite.SpriteRect().Top};
    if (ComboSprite.Visible()) return {2, ComboSprite.SpriteRect().Left, ComboSprite.SpriteRect().Top};
    return {0, 0, 0};
  }
  void Sample() {
    const auto now = Showing();
    // Only a change to something visible counts. Since last_ also takes the empty value between
    // pictures, the same picture shown twice counts as two if a pump falls in the gap.
    if (std::get<0>(now) != 0 && now != last_) ++seen_;
    last_ = now;
    if (seen_ == n_ && !sent_) {
      // Set before the call, because RequestRewind pumps events while its own banner shows and
      // Sample then runs again inside it. The flag keeps the request to one.
      sent_ = true;
      RequestRewind();
    }
  }

  int n_;
  int seen_ = 0;
  std::tuple<int, int, int> last_{0, 0, 0};
  bool sent_ = false;
  platform::EventSourceId id_;
};

// Every banner and combo picture of the handler, with the rewind asked for while it shows: the
// handler returns as soon as the picture is gone and writes nothing of its row after it.
TEST_F(OutcomeHandlingTest, ARewindRequestedDuringAnyPictureEndsTheHandlerThere) {
  struct Case {
    const char* name;
    int outcome;
    int turn;
    bool groupsSet;
    int shotsThisRack;
    int comboBefore;
    int shooterWon;
    int picture;  // the picture, counted from 1, during which the verdict arrives
    // Expected: the pictures shown, the verdict's own last, and what was written before it.
    Banners banners;
    int turnAfter, foulOwner, combo;
  };
  // The combo count is raised before its picture, so a pot from 0 already reads 1. The rest of a
  // row waits for the picture: the legal miss on turn 1 keeps turn 1 and combo 2 here, where the
  // undisturbed row ends with 0 and 0. "Shot again, during its banner" has picture 1 because a
  // combo of 0 shows no combo picture.
  const Case cases[] = {
      {"pot, during the combo", 1, 0, true, 3, 0, 0, 1, {"combo 1", "banner 6"}, 0, kFoulBefore, 1},
      {"pot, during its banner", 1, 0, true, 3, 0, 0, 2, {"combo 1", "banner 2", "banner 6"}, 0, kFoulBefore, 1},
      {"clock with the groups set", 2, 0, true, 3, 2, 0, 1, {"banner 3", "banner 6"}, 0, kFoulBefore, 2},
      {"clock on the open table", 2, 1, false, 3, 2, 0, 1, {"banner 1", "banner 6"}, 1, kFoulBefore, 2},
      {"legal miss", 4, 1, true, 3, 2, 0, 1, {"banner 1", "banner 6"}, 1, kFoulBefore, 2},
      {"failed break", 8, 0, false, 1, 2, 0, 1, {"banner 5", "banner 6"}, 0, kFoulBefore, 2},
      {"own foul", 16, 0, true, 3, 2, 0, 1, {"banner 3", "banner 6"}, 0, kFoulBefore, 2},
      // The opponent's foul gives the turn and the two-shot chance before its banner.
      {"opponent's foul", 16, 1, true, 3, 2, 0, 1, {"banner 3", "banner 6"}, 0, FoulByOpponent, 2},
      {"scratch", 32, 1, true, 3, 2, 0, 1, {"banner 3", "banner 6"}, 1, kFoulBefore, 2},
      {"shot again, during the combo", 256, 0, true, 3, 2, 0, 1, {"combo 2", "banner 6"}, 0, kFoulBefore, 2},
      {"shot again, during its banner", 256, 1, true, 3, 0, 0, 1, {"banner 4", "banner 6"}, 1, kFoulBefore, 0},
      {"win by the black, during the combo", 512, 0, true, 3, 6, -1, 1, {"combo 7", "banner 6"}, 0, kFoulBefore, 7},
      {"cue ball alone", 2048, 1, false, 3, 2, 0, 1, {"banner 1", "banner 6"}, 1, kFoulBefore, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReleaseMainForm();
    // The case before left a rewind pending, and with AbortGame still at -1 the handler would
    // return without showing anything.
    AbortGame = 0;
    ArrangeShotResult(c);
    // A game in progress and a hidden results panel are the opposite of what the end of a game
    // leaves, so the win by the black would show if it ran on past its combo. The new main window
    // does the same for the message list.
    InGame = -1;
    ResultsPanel.Visible(false);

    BannerLog log;
    VerdictDuringPicture verdict(c.picture);
    ProcessShotResult();

    EXPECT_EQ(log.Shown(), c.banners);
    EXPECT_EQ(GameState, StateRestoreShot);
    EXPECT_EQ(AbortGame, -1);
    EXPECT_EQ(ShotOutcome, c.outcome);
    EXPECT_EQ(ShotBlock.OpponentTurn, c.turnAfter);
    EXPECT_EQ(FoulOwner, c.foulOwner);
    EXPECT_EQ(ComboCount, c.combo);
    // Nothing of the end of the game followed the combo.
    EXPECT_FALSE(ResultsPanel.Visible());
    EXPECT_EQ(InGame, -1);
    EXPECT_EQ(MainForm().Sysmsg(0).ListCount(), 0);
  }
}

// A miss would normally show banner 1 and be marked as handled. Here it must stay as it is, so
// that the pending rewind finds the state unchanged.
TEST_F(OutcomeHandlingTest, NothingRunsWhileARewindIsPending) {
  AbortGame = -1;
  ShotOutcome = OutcomeMiss;
  BannerLog log;
  ProcessShotResult();
  EXPECT_TRUE(log.Shown().empty());
  EXPECT_EQ(GameState, StateShotResult);
  EXPECT_EQ(ShotOutcome, OutcomeMiss);
}

TEST_F(OutcomeHandlingTest, PracticeGivesBallInHandAfterAScratchAndANewRackOnAnEmptyTable) {
  struct Case {
    std::vector<std::int16_t> potted;
    int ballsOnTable;
    int state, outcome;
  };
  // Ball 0 is the cue ball, and BallsOnTable includes it. Potting {3, 0} with 13 left gives ball
  // in hand, but {7, 0} with 0 left gives a new rack, so the empty table goes before the scratch.
  // Both keep the scratch as the outcome.
  const Case cases[] = {
      {{3}, 14, StateAimInit, OutcomeHandled},
      {{3, 0}, 13, StateFreeBallInit, OutcomeScratch},
      {{7}, 1, StateAimInit, OutcomeHandled},  // the cue ball alone is left: no new rack
      {{7, 0}, 0, StateNewRack, OutcomeScratch},
  };
  GameMode = GameModePractice;
  for (const Case& c : cases) {
    GameState = StateShotResult;
    // Practice has no opponent to play, so a turn of 1 must come back as 0 in every case.
    ShotBlock.OpponentTurn = 1;
    ShotBlock.PottedCount = static_cast<std::int16_t>(c.potted.size());
    // Entries past PottedCount are 0, which is also the cue ball's number. The case {3} therefore
    // holds only if the handler does not take them for potted balls.
    ShotBlock.PottedList = {};
    for (std::size_t j = 0; j < c.potted.size(); ++j) ShotBlock.PottedList[j] = c.potted[j];
    ShotBlock.BallsOnTable = static_cast<std::int16_t>(c.ballsOnTable);
    BannerLog log;
    ProcessShotResult();
    EXPECT_EQ(GameState, c.state);
    EXPECT_EQ(ShotOutcome, c.outcome);
    EXPECT_EQ(ShotBlock.OpponentTurn, 0);
    EXPECT_TRUE(log.Shown().empty());
  }
}

TEST_F(OutcomeHandlingTest, TheEndOfTheGameShowsTheResultsAndStartsTheContinueClock) {
  struct Case {
    int turn;
    bool minimised, spectator;
  };
  // The cases cover either player's last shot in an open window, then a minimised window and a
  // spectator. Minimised leaves the panels alone but still ends the game and starts the clock; a
  // spectator sees the results but gets no clock.
  for (const Case& c : {Case{0, false, false}, Case{1, false, false}, Case{0, true, false}, Case{1, false, true}}) {
    SCOPED_TRACE(::testing::Message() << "turn " << c.turn << " minimised " << c.minimised << " spectator "
                                      << c.spectator);
    ReleaseMainForm();
    // The panels and the clock are shared by the cases, so what one case showed or started must be
    // undone before the next.
    ResetSceneSprites();
    ContinueClockOn = 0;
    ContinueCountdown = 0;
    MainForm().WindowState = c.minimised ? platform::vbMinimized : platform::vbNormal;
    MainForm().Sysmsg(0).AddItem("an older line");
    SpectatorMode = c.spectator ? -1 : 0;
    // All three panels are open beforehand, so the checks can tell which ones the results replace.
    SettingsPanel.Visible(true);
    QuitPanel.Visible(true);
    HistoryPanel.Visible(true);
    ButtonPressed[2] = -1;
    InGame = -1;
    TableResetDone = -1;
    GameState = StateShotResult;
    ShotOutcome = OutcomeRackOver;
    ShotBlock.OpponentTurn = static_cast<std::int16_t>(c.turn);
    ShooterWon = 0;

    ProcessShotResult();

    EXPECT_EQ(GameState, StateShotResult);
    EXPECT_EQ(ShotOutcome, OutcomeHandled);
    EXPECT_EQ(ResultsPanel.Visible(), !c.minimised);
    EXPECT_EQ(ResultRows[1].MaxComboCell.Visible != 0, !c.minimised);
    EXPECT_EQ(SettingsPanel.Visible(), c.minimised);
    // After an own shot the quit panel goes, after the opponent's the history panel.
    EXPECT_EQ(QuitPanel.Visible(), c.minimised || c.turn == 1);
    EXPECT_EQ(HistoryPanel.Visible(), c.minimised || c.turn == 0);
    // The older line is gone: the list is cleared before the new message goes in, even when the
    // window is minimised.
    ASSERT_EQ(MainForm().Sysmsg(0).ListCount(), 1);
    EXPECT_EQ(MainForm().Sysmsg(0).List(0), "请点击【继续】按钮继续游戏！");
    EXPECT_EQ(MainForm().Sysmsg(1).List(0), "游戏将在10秒内开始");
    EXPECT_EQ(ButtonPressed[2], 0);
    EXPECT_EQ(InGame, 0);
    // With both flags at 0 the game counts as over and its table as not yet reset.
    EXPECT_EQ(TableResetDone, 0);
    EXPECT_EQ(ContinueClockOn != 0, !c.spectator);
    EXPECT_EQ(ContinueCountdown, c.spectator ? 0 : 10);
    EXPECT_EQ(MainForm().Number.Visible.get(), !c.spectator);
    if (!c.spectator) {
      EXPECT_EQ(MainForm().Number.Caption.get(), "10");
      EXPECT_EQ(MainForm().Number.ForeColor.get(), platform::RGB(0, 255, 0));
    }
  }
}

TEST_F(OutcomeHandlingTest, BannersShowTheirRowOrCellForOneSecondAndNothingElseWaits) {
  const platform::Millis start = platform::NowMs();
  // Rows 0 and 8, combos 0 and 9 and the kinds 0 and 3 do not exist. Such a call must return at
  // once, and the unchanged clock below proves that it did not wait its second.
  for (auto [kind, n] : {std::pair{1, 0}, {1, 8}, {3, 1}, {0, 1}, {2, 0}, {2, 9}}) {
    ShowGameBanner(static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(n));
  }
  WaitMs(0);
  WaitMs(-5);
  EXPECT_EQ(platform::NowMs(), start);

  BannerLog log;
  ShowGameBanner(BannerKindRow, 7);
  ShowGameBanner(BannerKindCombo, 5);
  EXPECT_EQ(log.Shown(), (Banners{"banner 7", "combo 5"}));
  // Rows are 50 high and numbered from 1, so row 7 starts at (7 - 1) * 50 = 300. The rectangle can
  // still be read after the banner is hidden.
  EXPECT_EQ(BannerSprite.SpriteRect().Top, 300);
  EXPECT_EQ(BannerSprite.SpriteRect().Bottom, 350);
  // Cells are 140 by 120, four to a line. Cell 5 is the first of the second line, at left 0 and
  // top 120. ComboCells counts from 0, so its entry 3 is cell 4, at left 3 * 140 = 420.
  const Rect cell5 = ComboSprite.SpriteRect();
  EXPECT_EQ(cell5.Left, 0);
  EXPECT_EQ(cell5.Top, 120);
  EXPECT_EQ(cell5.Right, 140);
  EXPECT_EQ(cell5.Bottom, 240);
  EXPECT_EQ(ComboCells[3].Left, 420);
  EXPECT_EQ(ComboCells[3].Bottom, 120);
  ASSERT_EQ(log.ShownAt().size(), 2u);
  EXPECT_GE(log.ShownAt()[1] - log.ShownAt()[0], 1000);
}

}  // namespace
