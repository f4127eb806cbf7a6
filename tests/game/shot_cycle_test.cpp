// One shot through the whole game flow: a rack, ball in hand, aiming, a shot fired on the ball
// set, resolved to rest, recorded, judged in a match, entered in the ring, reported as a block in
// the send ring, played back, and its outcome's banners and next state. Then the shot resolution
// on its own: a practice shot, and a shot cut at the recording's last frame.
#include <gtest/gtest.h>

#include "engine/cue_strike.h"
#include "game/game_fixture.h"
#include "game/main_loop.h"
#include "game/shot_outcome.h"
#include "game/shot_resolution.h"
#include "session/wire_encoding.h"

namespace {

class ShotCycleTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    SpinMarkerX = SpinMarkerY = 46;
    PowerBarValue = 103;
  }

  // Takes every ball but the cue ball and ball 1 off the table, and lines ball 1 up with the
  // bottom middle pocket below the cue ball.
  static void StraightPotSetUp() {
    for (int i = 2; i < 16; ++i) {
      BallSet->FellInPocketNumber(i, 1);
      BallSet->BallTabPosition(i, Vec3{-368, -188, -12});
    }
    BallSet->BallTabPosition(0, Vec3{0, 0, -12});
    BallSet->BallTabPosition(1, Vec3{0, -100, -12});
    AimTarget = Vec3{0, -195, -12};
  }

  // The shot's power as the table view hands it on: 0.2 at power 0 to 5.2 at power 103.
  static void Release(std::int16_t power) {
    PowerBarValue = power;
    ShootCueBall(*BallSet, double(power) / 103 * 5 + 0.2, 0);
  }
};

TEST_F(ShotCycleTest, AMatchShotIsResolvedJudgedReportedPlayedBackAndHandled) {
  GameMode = GameModeMatch;
  GameState = StateNewRack;
  ShotBlock.OpponentTurn = 0;  // the own player breaks

  MainLoopPass();  // 11: the rack
  EXPECT_EQ(GameState, StateFreeBallInit);
  MainLoopPass();  // 6
  EXPECT_EQ(GameState, StateFreeBall);
  StraightPotSetUp();  // the cue ball placed, the server's echo starts the aiming
  GameState = StateAimInit;
  MainLoopPass();  // 2
  EXPECT_EQ(GameState, StateAiming);
  EXPECT_TRUE(MainForm().imgBox0.Visible.get());
  MainLoopPass();  // 3

  Release(40);
  ASSERT_EQ(GameState, StateResolveShot);
  MainLoopPass();  // 12: the whole shot at once

  ASSERT_EQ(GameState, StateReplayShot);
  EXPECT_GT(FrameNo, 10);
  EXPECT_EQ(BallSet->AnyBallInMotion(), 0);
  EXPECT_FALSE(MainForm().imgBox0.Visible.get());
  // Recorded and judged: ball 1 fell on the open table, the own player takes the solids.
  EXPECT_EQ(ShotBlock.PottedCount, 1);
  EXPECT_EQ(ShotBlock.PottedList[0], 1);
  EXPECT_EQ(ShotBlock.OnTable[1], 0);
  EXPECT_EQ(ShotBlock.BallsOnTable, 1);
  EXPECT_EQ(ShotBlock.ShotNo, 0);
  EXPECT_EQ(ShotOutcome, OutcomePot);
  EXPECT_EQ(Players[0].Group, GroupSolids);
  EXPECT_EQ(Players[1].Group, GroupStripes);
  EXPECT_EQ(ShotsThisRack, 1);
  EXPECT_EQ(CueHitSoundReq, -1);
  // In the ring.
  EXPECT_EQ(ShotHistoryIndex, 1);
  EXPECT_EQ(ShotHistory[0].Outcome, OutcomePot);
  EXPECT_EQ(ShotHistory[0].PottedList[0], 1);
  // Reported: the shot report waits in the send ring.
  ASSERT_EQ(BlocksQueued(), 1);
  const GameMessage report = TakeQueuedBlock();
  EXPECT_EQ(report.MsgType(), 3);
  EXPECT_EQ(report.SeatByte(), 2);
  EXPECT_EQ(report[8], 1);
  EXPECT_EQ(report[12], 40);
  EXPECT_EQ(report[164], 1);
  EXPECT_EQ(report[167], 1);
  EXPECT_EQ(report[168], 1);
  EXPECT_EQ(report[22 + 6 * 1 + 4], 0);  // ball 1 pocketed
  EXPECT_EQ(report[22 + 4], 16);         // the cue ball on the table
  // The push down the table, as the other client will simulate it.
  const Vec3 push = ReadShotVector(report.At(126));
  const Vec3 sent = QuantizeVector3(ShotBlock.VelocityParts[0]);
  EXPECT_LT(push.y.Float(), 0.0f);
  EXPECT_EQ(push.x.Float(), sent.x.Float());
  EXPECT_EQ(push.y.Float(), sent.y.Float());

  // Played back: every recorded frame reaches the balls, the last shows them at rest.
  for (int i = 0; i < 16; ++i) BallSet->BallTabPosition(i, Vec3{0, 0, 0});
  MainLoopPass();  // 1
  EXPECT_EQ(GameState, StateReplayDone);
  EXPECT_EQ(ReplayIndex, FrameNo);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(BallSet->BallTabPosition(static_cast<int>(i)).x.Float(), ShotBlock.Positions[i].x.Float());
    EXPECT_EQ(BallSet->BallTabPosition(static_cast<int>(i)).y.Float(), ShotBlock.Positions[i].y.Float());
  }

  MainLoopPass();  // 13
  EXPECT_EQ(GameState, StateShotFinished);
  MainLoopPass();  // 4: the group panels come up
  EXPECT_EQ(GameState, StateShotResult);
  EXPECT_EQ(GroupPanelState, 2);
  EXPECT_TRUE(MainForm().PicSampleBall(1).Visible.get());

  BannerLog log;
  MainLoopPass();  // 5: the first pot of a run
  EXPECT_EQ(log.Shown(), (std::vector<std::string>{"combo 1", "banner 2"}));
  EXPECT_EQ(GameState, StateAimInit);  // the shooter stays at the table
  EXPECT_EQ(ComboCount, 1);
  EXPECT_EQ(ShotBlock.OpponentTurn, 0);
  EXPECT_EQ(ShotOutcome, OutcomePot);
}

TEST_F(ShotCycleTest, APracticeShotIsPlayedBackWithoutJudgingOrReport) {
  GameMode = GameModePractice;
  StraightPotSetUp();
  Release(40);
  MainLoopPass();
  EXPECT_EQ(GameState, StateReplayShot);
  EXPECT_EQ(ShotBlock.PottedCount, 1);
  EXPECT_EQ(Players[0].Group, GroupOpen);
  EXPECT_EQ(ShotHistoryIndex, 0);
  EXPECT_EQ(ShotsThisRack, 0);
  EXPECT_EQ(BlocksQueued(), 0);
  for (int pass = 0; pass < 4; ++pass) MainLoopPass();  // 1, 13, 4, 5
  EXPECT_EQ(GameState, StateAimInit);
  EXPECT_EQ(ShotOutcome, OutcomeHandled);
}

TEST_F(ShotCycleTest, AShotStillMovingAtTheLastRecordedFrameIsResolvedLikeAnyOther) {
  GameMode = GameModeMatch;
  GameState = StateNewRack;
  NewRackInit();
  AimTarget = Vec3{400, 0, -12};
  Release(103);  // the break at full power
  FrameNo = 480;  // twenty frames are left in the recording
  ResolveShot();
  EXPECT_EQ(FrameNo, kReplayFrameCount);
  EXPECT_EQ(BallSet->AnyBallInMotion(), 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(BallSet->BallVelocity(i).x.Float(), 0.0f) << i;
  EXPECT_NE(GameState, StateResolveShot);
  EXPECT_EQ(ShotsThisRack, 1);
  EXPECT_EQ(BlocksQueued(), 1);
  EXPECT_EQ(ShotBlock.Positions[0].x.Float(), BallSet->BallTabPosition(0).x.Float());
}

}  // namespace
