// The per-game reset: counters, groups, panels and clocks back to a fresh table; the balls, the
// state machine and the shot history are left alone.
#include "game/game_reset.h"

#include <gtest/gtest.h>

#include "game/game_fixture.h"

namespace {

using GameResetTest = GameFlowTest;

// The rack is first given values that differ from a fresh table's, so a counter, group or panel
// that the reset forgets keeps its old value and fails its check below.
TEST_F(GameResetTest, AResetInTheMiddleOfARackStartsOnlyThePerGameState) {
  MainFormWindow& form = MainForm();
  form.Time_Img.Visible = true;
  form.Number.Visible = true;
  for (platform::ImageBox* image : {&form.ImgHeQi, &form.ImgHuiQi, &form.ImgRenShu}) image->Visible = true;
  form.PicSampleBall(0).Visible = true;
  form.PicSampleBall(1).Visible = true;
  ReconnectTries = 4;
  ReconnectCountdown = 2;
  Players[0].Group = GroupStripes;
  Players[1].Group = GroupSolids;
  ShotsThisRack = 6;
  ComboCount = 3;
  PowerBarValue = 17;
  PowerCharging = -1;  // a charge was running
  GroupPanelState = 2;
  RateChoice = 3;
  OpponentRateChoice = 5;
  GameMode = GameModeMatch;
  GameState = StateAiming;
  // Adding a shot moves ShotHistoryIndex on to 1, and ball 4 is then put at x 55. Both must read
  // the same after the reset, or a reset would lose the history or shift the balls.
  AddShotToHistory();
  BallSet->BallTabPosition(4, Vec3{55, 66, -12});

  ResetGameState();

  EXPECT_FALSE(form.Time_Img.Visible.get());
  EXPECT_FALSE(form.Number.Visible.get());
  for (platform::ImageBox* image : {&form.ImgHeQi, &form.ImgHuiQi, &form.ImgRenShu}) {
    EXPECT_FALSE(image->Visible.get());
    EXPECT_FALSE(image->Enabled.get());
  }
  EXPECT_FALSE(form.PicSampleBall(0).Visible.get());
  EXPECT_FALSE(form.PicSampleBall(1).Visible.get());
  EXPECT_EQ(ReconnectTries, 0);
  EXPECT_EQ(ReconnectCountdown, 0);
  EXPECT_EQ(Players[0].Group, GroupOpen);
  EXPECT_EQ(Players[1].Group, GroupOpen);
  EXPECT_EQ(ShotsThisRack, 0);
  EXPECT_EQ(ComboCount, 0);
  // The bar goes back to 103, not to 0 like the counters around it.
  EXPECT_EQ(PowerBarValue, 103);
  EXPECT_EQ(PowerCharging, 0);
  EXPECT_EQ(GroupPanelState, 0);
  EXPECT_EQ(RateChoice, 0);
  EXPECT_EQ(OpponentRateChoice, 0);
  EXPECT_TRUE(form.timerAnimation.Enabled());
  // Untouched.
  EXPECT_EQ(GameMode, GameModeMatch);
  EXPECT_EQ(GameState, StateAiming);
  EXPECT_EQ(ShotHistoryIndex, 1);
  EXPECT_EQ(BallSet->BallTabPosition(4).x.Float(), 55.0f);
}

// The second reset comes 15 ms after the first. One tick at 15 + 5 = 20 ms means it left the
// running period alone; a restarted timer would have had just 5 ms by then.
TEST_F(GameResetTest, TheAnimationTimerRunsAfterEveryResetWithoutLosingItsBeat) {
  platform::Timer& timer = MainForm().timerAnimation;
  int ticks = 0;
  timer.OnTimer = [&] { ++ticks; };
  ResetGameState();
  Advance(15);
  ResetGameState();  // already running: its next tick stays due
  Advance(5);
  platform::DoEvents();
  EXPECT_EQ(ticks, 1);
  // A stopped timer is the other case: the reset has to switch it on again, not merely leave it as
  // it was.
  timer.SetEnabled(false);
  ResetGameState();
  EXPECT_TRUE(timer.Enabled());
}

}  // namespace
