// The handlers of a shot and a rack: one transition table over all of them, then the details
// each handler sets up (pointer, cue and guides, turn marks, the rack's counters), and the error
// boxes shown once per occurrence.
#include "game/state_handlers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "engine/screen_to_table.h"
#include "game/game_fixture.h"
#include "game/main_loop.h"
#include "game/shot_outcome.h"
#include "game/shot_rewind.h"
#include "session/wire_encoding.h"

namespace {

// A queued block by its type, byte 8 and byte 12.
using Block = std::tuple<int, int, int>;

struct HandlerCase {
  const char* name;
  int state, turn, abort, aimTicks, outcome, ratePhase;
  // Expected:
  int next;
  std::vector<Block> queued;
  // What is visible afterwards: C the cue, G the guide line, H the ghost ball, T the own turn
  // mark, O the opponent's. Before each case the cue, the guide line and the ghost ball show.
  const char* visible;
  const char* error;  // the error box shown, or ""
};

// Each state's row is told apart from what any other state's handler would do with it, so the
// table also shows that each state runs its own handler.
const HandlerCase kCases[] = {
    {"playback while a rewind is pending", 1, 0, -1, 0, 1024, 0, 1, {}, "GH", ""},
    {"own turn starts", 2, 0, 0, 0, 1024, 0, 3, {}, "CGHT", ""},
    {"own turn starts while it is the opponent's", 2, 1, 0, 0, 1024, 0, 2, {}, "CGH", "PlayersTakingAimInit 函数错误！"},
    {"own turn starts while a rewind is pending", 2, 0, -1, 0, 1024, 0, 2, {}, "CGH", ""},
    {"aiming", 3, 0, 0, 100, 1024, 0, 3, {}, "CGH", ""},
    {"aiming on the opponent's turn", 3, 1, 0, 100, 1024, 0, 3, {}, "CGH", "PlayersTakingAim 函数错误！"},
    {"aiming while a rewind is pending", 3, 0, -1, 400, 1024, 0, 3, {}, "CGH", ""},
    {"the shot clock runs out while aiming", 3, 0, 0, 400, 1024, 0, 4, {{5, 0, 1}}, "CGH", ""},
    {"the clock has already been handled", 3, 0, 0, 400, 2, 0, 3, {}, "CGH", ""},
    {"shot over", 4, 0, 0, 0, 4, 0, 5, {}, "C", ""},
    {"own pot: the shooter stays", 5, 0, 0, 0, 1, 0, 2, {}, "CGH", ""},
    {"ball in hand starts", 6, 0, 0, 0, 1024, 0, 7, {}, "GH", ""},
    {"ball in hand on the opponent's turn", 6, 1, 0, 0, 1024, 0, 7, {}, "GH", "FreeBallInit 错误！"},
    {"placing the cue ball", 7, 0, 0, 399, 1024, 0, 7, {}, "CGH", ""},
    {"the shot clock runs out with the ball in hand", 7, 0, 0, 400, 1024, 0, 4, {{2, 2, 0}, {5, 0, 2}}, "CGH", ""},
    {"ball in hand, clock already handled", 7, 0, 0, 400, 2, 0, 7, {}, "CGH", ""},
    {"ball in hand clock on the opponent's turn", 7, 1, 0, 400, 1024, 0, 7, {}, "CGH", "FreeBall错误！"},
    {"new rack, own break", 11, 0, 0, 0, 1024, 0, 6, {}, "C", ""},
    {"new rack, the opponent breaks", 11, 1, 0, 0, 1024, 0, 17, {}, "", ""},
    {"new rack while the stakes are agreed", 11, 1, 0, 0, 1024, 2, 18, {}, "C", ""},
    {"a shot while a rewind is pending", 12, 0, -1, 0, 1024, 0, 12, {}, "CGH", ""},
    {"playback done", 13, 0, 0, 0, 1024, 0, 4, {}, "CGH", ""},
    // The rack began with the opponent's break and has no confirmed shot: it starts again so.
    {"a rewind before any confirmed shot", 14, 0, -1, 0, 4, 0, 17, {}, "", ""},
    {"opponent's turn", 15, 1, 0, 0, 1024, 0, 15, {}, "CGH", ""},
    {"placement sent", 16, 0, 0, 0, 1024, 0, 16, {}, "CGH", ""},
    {"opponent's turn starts", 17, 0, 0, 0, 1024, 0, 15, {}, "CGHO", ""},
    {"stakes still open", 18, 0, 0, 0, 1024, 4, 18, {}, "CGH", ""},
    {"stakes settled, own break", 18, 0, 0, 0, 1024, 0, 6, {}, "CGH", ""},
    {"stakes settled, the opponent breaks", 18, 1, 0, 0, 1024, 0, 17, {}, "GH", ""},
};

std::string Visible() {
  std::string v;
  if (CueSprite.Visible()) v += 'C';
  if (GuideLineSprite.Visible()) v += 'G';
  if (GhostBallSprite.Visible()) v += 'H';
  if (MainForm().imgBox0.Visible) v += 'T';
  if (MainForm().imgBox1.Visible) v += 'O';
  return v;
}

class StateHandlersTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    GameMode = GameModeMatch;
    MouseOverTable = -1;
    MouseX = 700;
    MouseY = 200;
    MouseTablePoint = ScreenToTable(MouseX, MouseY, ScaleX);
  }

  static std::vector<Block> TakeQueued() {
    std::vector<Block> blocks;
    while (BlocksQueued() > 0) {
      const GameMessage m = TakeQueuedBlock();
      blocks.emplace_back(m.MsgType(), m[8], m[12]);
    }
    return blocks;
  }
};

TEST_F(StateHandlersTest, EveryStateRunsItsHandlerAndMovesToItsNextState) {
  for (const HandlerCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ReleaseMainForm();
    errors_.clear();
    ResetShotHistory();
    RackStartTurn = 1;
    GameState = c.state;
    ShotBlock.OpponentTurn = static_cast<std::int16_t>(c.turn);
    AbortGame = static_cast<std::int16_t>(c.abort);
    AimTicks = static_cast<std::int16_t>(c.aimTicks);
    ShotOutcome = c.outcome;
    RatePhase = static_cast<std::uint8_t>(c.ratePhase);
    CueSprite.Visible(true);
    GuideLineSprite.Visible(true);
    GhostBallSprite.Visible(true);

    MainLoopPass();

    EXPECT_EQ(GameState, c.next);
    EXPECT_EQ(TakeQueued(), c.queued);
    EXPECT_EQ(Visible(), c.visible);
    EXPECT_EQ(errors_, c.error[0] ? std::vector<std::string>{c.error} : std::vector<std::string>{});
  }
}

TEST_F(StateHandlersTest, AimingSetUpChoosesThePointerAndHidesTheInformationLine) {
  CursorIcons[0] = platform::Picture(platform::Image(32, 32, 0xFF0000FFu));
  for (bool custom : {true, false}) {
    CustomCursor = custom ? -1 : 0;
    InfoTextB.Visible = -1;
    GameState = StateAimInit;
    PlayersTakingAimInit();
    const platform::PictureBox& table = MainForm().PicTable;
    EXPECT_EQ(table.MousePointer.get(), custom ? platform::vbCustom : platform::vbDefault);
    EXPECT_EQ(table.MouseIcon.get() == CursorIcons[0], custom);
    EXPECT_EQ(InfoTextB.Visible, 0);
  }
  // The placement pointer for the ball in hand.
  CursorIcons[1] = platform::Picture(platform::Image(32, 32, 0xFF00FF00u));
  CustomCursor = -1;
  GameState = StateFreeBallInit;
  FreeBallInit();
  EXPECT_EQ(MainForm().PicTable.MouseIcon.get(), CursorIcons[1]);
  EXPECT_EQ(CueSettingsEnabled, 1);
}

TEST_F(StateHandlersTest, AimingPlacesTheCueTheGuideAndTheGhostBall) {
  BallSet->BallTabPosition(0, Vec3{-100, 0, -12});
  MouseTablePoint = Vec3{100, 0, -12};  // straight to the right of the cue ball
  GameState = StateAiming;
  PlayersTakingAim();
  const Vec2 p = BallSet->BallPicPosition(0);
  EXPECT_TRUE(CueSprite.Visible());
  EXPECT_FLOAT_EQ(CueSprite.Translate().x.Float(), p.x.Float() - 539);
  EXPECT_FLOAT_EQ(CueSprite.Translate().y.Float(), p.y.Float() - 15);
  EXPECT_FLOAT_EQ(GhostBallSprite.Translate().x.Float(), 684);
  EXPECT_FLOAT_EQ(GhostBallSprite.Translate().y.Float(), 184);
  EXPECT_TRUE(GuideLineSprite.Visible());
  EXPECT_FLOAT_EQ(GuideLineSprite.Translate().x.Float(), p.x.Float());

  // Off the table the guides go; with aiming switched off the cue goes too and the clock is
  // left to the session timer.
  MouseOverTable = 0;
  PlayersTakingAim();
  EXPECT_FALSE(GuideLineSprite.Visible());
  EXPECT_FALSE(GhostBallSprite.Visible());
  EXPECT_TRUE(CueSprite.Visible());
  AimEnabled = 0;
  AimTicks = 400;
  PlayersTakingAim();
  EXPECT_FALSE(CueSprite.Visible());
  EXPECT_EQ(MainForm().PicTable.MousePointer.get(), platform::vbDefault);
  EXPECT_EQ(GameState, StateAiming);
  EXPECT_EQ(BlocksQueued(), 0);
}

TEST_F(StateHandlersTest, TheClockWithTheBallInHandPlacesTheCueBallAndSendsThePlacementFirst) {
  GameState = StateFreeBall;
  AimTicks = 400;
  FreeBall();
  const Vec3 cue = BallSet->BallTabPosition(0);
  EXPECT_EQ(cue.x.Float(), -200.0f);
  EXPECT_EQ(cue.y.Float(), 0.0f);
  EXPECT_EQ(cue.z.Float(), -12.0f);
  EXPECT_EQ(ShotOutcome, OutcomeTimeout);
  const GameMessage placed = TakeQueuedBlock();
  EXPECT_EQ(placed.MsgType(), 2);
  EXPECT_EQ(placed.SeatByte(), 2);
  EXPECT_EQ(ReadSignedWord(placed.At(57)), -200);
  EXPECT_EQ(ReadSignedWord(placed.At(59)), 0);
  const GameMessage timeout = TakeQueuedBlock();
  EXPECT_EQ(timeout.MsgType(), 5);
  EXPECT_EQ(timeout[12], 2);
}

TEST_F(StateHandlersTest, ShotFinishedReturnsTheCueSettingsAndBringsTheGroupPanelsUp) {
  ScaleX = ScaleY = 0.78125f;
  CueSettingsEnabled = 0;
  CueElevation = 9;
  SpinMarkerX = SpinMarkerY = 3;
  GroupPanelState = 1;
  ShotFinishedInit();
  EXPECT_EQ(CueSettingsEnabled, 1);
  EXPECT_EQ(CueElevation, 0);
  EXPECT_EQ(SpinMarkerX, 46 * 0.78125f);
  EXPECT_EQ(SpinMarkerY, 46 * 0.78125f);
  EXPECT_EQ(GroupPanelState, 2);
  EXPECT_TRUE(MainForm().PicSampleBall(0).Visible.get());
}

TEST_F(StateHandlersTest, ANewRackStartsTheRacksCountersGroupsPanelsAndQueues) {
  FoulOwner = 2;
  ComboCount = 4;
  ShooterWon = -1;
  ShotsThisRack = 7;
  CueSettingsEnabled = 1;
  Players[0].Group = GroupSolids;
  Players[1].Group = GroupStripes;
  AddShotToHistory();
  ConfirmLastShot();
  ASSERT_TRUE(AppendReceivedShot([](ShotRecord&) {}));
  MainForm().PicSampleBall(0).Visible = true;
  MainForm().PicSampleBall(1).Picture = platform::Picture(platform::Image(4, 4, 0xFF0000FFu));
  ResultsPanel.Visible(true);
  ResultRows[1].ResultCell.Visible = -1;
  MainForm().imgBox0.Visible = true;
  BallSet->BallTabPosition(3, Vec3{10, 10, -12});
  BallSet->FellInPocketNumber(5, 2);
  BallSet->AnyBallInMotion(-1);
  ShotBlock.OpponentTurn = 1;

  NewRackInit();

  EXPECT_EQ(FoulOwner, 0);
  EXPECT_EQ(ComboCount, 0);
  EXPECT_EQ(ShooterWon, 0);
  EXPECT_EQ(ShotsThisRack, 0);
  EXPECT_EQ(CueSettingsEnabled, 0);
  EXPECT_EQ(Players[0].Group, GroupOpen);
  EXPECT_EQ(Players[1].Group, GroupOpen);
  EXPECT_EQ(ShotHistoryIndex, 0);
  EXPECT_EQ(ShotHistoryCursor, 0);
  EXPECT_EQ(ShotQueueCount(), 0);
  EXPECT_EQ(ShotQueueSize, 10);
  EXPECT_FALSE(MainForm().PicSampleBall(0).Visible.get());
  EXPECT_FALSE(MainForm().PicSampleBall(1).Picture.get());
  EXPECT_FALSE(ResultsPanel.Visible());
  EXPECT_EQ(ResultRows[1].ResultCell.Visible, 0);
  EXPECT_FALSE(MainForm().imgBox0.Visible.get());
  EXPECT_EQ(RackStartTurn, 1);
  EXPECT_EQ(BallSet->AnyBallInMotion(), 0);
  EXPECT_EQ(BallSet->FellInPocketNumber(5), 0);
  EXPECT_EQ(BallSet->BallTabPosition(0).x.Float(), -182.0f);  // racked
  EXPECT_NE(BallSet->BallTabPosition(3).x.Float(), 10.0f);
}

TEST_F(StateHandlersTest, TheTurnMarkShowsThePictureAndLeavesNoFileBehind) {
  GameState = StateOpponentTurnInit;
  OpponentTurnInit();
  EXPECT_TRUE(MainForm().imgBox1.Visible.get());
  EXPECT_EQ(MainForm().imgBox1.Picture->Width(), 44);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("tmp.GIF")));

  // When the picture cannot be written the marks stay as they were; the state still changes.
  AppPath = dir_.File("no such folder");
  GameState = StateAimInit;
  PlayersTakingAimInit();
  EXPECT_EQ(GameState, StateAiming);
  EXPECT_FALSE(MainForm().imgBox0.Visible.get());
  EXPECT_TRUE(MainForm().imgBox1.Visible.get());
}

TEST_F(StateHandlersTest, AnErrorBoxIsShownOncePerOccurrence) {
  struct Case {
    int state;
    int aimTicks;
    const char* text;
  };
  for (const Case& c : {Case{StateAimInit, 0, "PlayersTakingAimInit 函数错误！"},
                        Case{StateAiming, 0, "PlayersTakingAim 函数错误！"}, Case{StateFreeBall, 400, "FreeBall错误！"}}) {
    SCOPED_TRACE(c.state);
    errors_.clear();
    ShotBlock.OpponentTurn = 1;
    AimTicks = static_cast<std::int16_t>(c.aimTicks);
    GameState = c.state;
    for (int pass = 0; pass < 5; ++pass) MainLoopPass();
    EXPECT_EQ(GameState, c.state);
    EXPECT_EQ(errors_, std::vector<std::string>{c.text});

    // The game leaves the state and comes back with the same fault: a new occurrence.
    GameState = StateOpponentTurn;
    MainLoopPass();
    GameState = c.state;
    for (int pass = 0; pass < 3; ++pass) MainLoopPass();
    EXPECT_EQ(errors_.size(), 2u);

    // The fault goes away and comes back in the same state: a new occurrence too.
    ShotBlock.OpponentTurn = 0;
    AimTicks = 0;
    GameState = c.state;
    StateHandlerFor(c.state)();
    ShotBlock.OpponentTurn = 1;
    AimTicks = static_cast<std::int16_t>(c.aimTicks);
    GameState = c.state;
    MainLoopPass();
    EXPECT_EQ(errors_.size(), 3u);
  }
}

// The error box is modal: timers and the socket run while it shows, and a game start can arrive
// meanwhile. Once the box has shown, the handler does nothing more: the game start's state and
// turn flag stand, the cue ball stays and nothing is sent.
TEST_F(StateHandlersTest, NothingFollowsAnErrorBoxWhateverArrivesWhileItShows) {
  struct Case {
    int state;
    int aimTicks;
  };
  SetErrorBoxHandler([this](const std::string& text) {
    errors_.push_back(text);
    ArriveGameStart(0);
  });
  for (const Case& c : {Case{StateAimInit, 0}, Case{StateAiming, 400}, Case{StateFreeBallInit, 0},
                        Case{StateFreeBall, 400}}) {
    SCOPED_TRACE(c.state);
    ReleaseMainForm();
    errors_.clear();
    GameState = c.state;
    ShotBlock.OpponentTurn = 1;
    AimTicks = static_cast<std::int16_t>(c.aimTicks);
    ShotOutcome = OutcomeHandled;
    RatePhase = 0;
    CueSettingsEnabled = 0;
    CueSprite.Visible(false);
    GuideLineSprite.Visible(false);
    GhostBallSprite.Visible(false);
    BallSet->BallTabPosition(0, Vec3{50, 20, -12});

    MainLoopPass();

    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(GameState, StateNewRack);
    EXPECT_EQ(ShotBlock.OpponentTurn, 0);
    EXPECT_EQ(ShotOutcome, OutcomeHandled);
    EXPECT_EQ(BallSet->BallTabPosition(0).x.Float(), 50.0f);
    EXPECT_EQ(BallSet->BallTabPosition(0).y.Float(), 20.0f);
    EXPECT_EQ(TakeQueued(), std::vector<Block>{});
    EXPECT_EQ(Visible(), "");
    EXPECT_EQ(CueSettingsEnabled, 0);
  }
}

TEST_F(StateHandlersTest, EveryStoredStateHasItsHandler) {
  for (int state = 1; state <= 18; ++state) {
    EXPECT_EQ(StateHandlerFor(state) == nullptr, state >= 8 && state <= 10) << state;
  }
}

}  // namespace
