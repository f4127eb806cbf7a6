// The playback of a recorded shot over a scripted event pump: uninterrupted, interrupted by a
// rewind or by a new state at frame k, and a shot that recorded no frame.
#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "game/main_loop.h"
#include "game/state_handlers.h"

namespace {

constexpr int kFrames = 6;

class ReplayShotTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    GameMode = GameModeMatch;
    GameState = StateReplayShot;
    // Frame f puts every ball at x = 10 f + ball and raises one sound flag by turns.
    for (int f = 0; f < kFrames; ++f) {
      ReplayFrame& frame = ReplayFrames[static_cast<std::size_t>(f)];
      for (int i = 0; i < 16; ++i) {
        Matrix4& m = frame.BallMatrices[static_cast<std::size_t>(i)];
        m._11 = m._22 = m._33 = m._44 = 1;
        m._41 = 10.0 * f + i;
        m._43 = -12;
      }
      frame.BallHitFlag = f % 3 == 0 ? -1 : 0;
      frame.CushionHitFlag = f % 3 == 1 ? -1 : 0;
      frame.PocketFlag = f % 3 == 2 ? -1 : 0;
    }
    FrameNo = kFrames;
    ReplayIndex = 0;
    PowerBarValue = 40;
    PocketAnimFrame = {3, 12, 0, 1, 5, 11};
    PocketAnimRect[2] = Rect{160, 80, 240, 160};
    CueSprite.Visible(true);
  }

  // The frame the balls show: the x of ball 0 over 10.
  static int ShownFrame() { return static_cast<int>(BallSet->BallMatrix(0)._41.Float()) / 10; }
};

TEST_F(ReplayShotTest, PlaysEveryFrameWithEventsBetweenThemThenMovesOn) {
  PumpScript pumps(0, [] {});
  const platform::Millis start = platform::NowMs();
  MainLoopPass();
  EXPECT_EQ(GameState, StateReplayDone);
  EXPECT_EQ(ReplayIndex, kFrames);
  EXPECT_EQ(ShownFrame(), kFrames - 1);
  EXPECT_EQ(BallSet->BallMatrix(15)._41.Float(), 10.0f * (kFrames - 1) + 15);
  EXPECT_EQ(BallSet->BPC, -1);  // frame 5's flags
  EXPECT_EQ(BallSet->BBC, 0);
  EXPECT_EQ(PowerBarValue, 103);
  // One pump after each frame, one when the playback ends, one by the main loop.
  EXPECT_EQ(pumps.Pumps(), kFrames + 2);
  // One recorded frame per presented frame.
  EXPECT_GE(platform::NowMs() - start, (kFrames - 1) * 16);
  EXPECT_FALSE(CueSprite.Visible());
  for (std::size_t p = 0; p < 6; ++p) {
    EXPECT_EQ(PocketAnimFrame[p], 0);
    EXPECT_EQ(PocketAnimRect[p].Right, 80);
    EXPECT_EQ(PocketAnimRect[p].Bottom, 80);
    EXPECT_EQ(PocketAnimRect[p].Left, 0);
  }
}

TEST_F(ReplayShotTest, ARewindAtFrameKEndsTheLoopAsListed) {
  for (int k : {1, 3, kFrames}) {
    SCOPED_TRACE(k);
    GameState = StateReplayShot;
    AbortGame = 0;
    ReplayIndex = 0;
    PowerBarValue = 40;
    // The verdict asks for the rewind and stores state 14 in the same dispatch: the loop's
    // condition ends the playback, and the power bar is reset as at every end of the loop.
    PumpScript verdict(k, [] {
      AbortGame = -1;
      GameState = StateRestoreShot;
    });
    ReplayShot();
    EXPECT_EQ(ReplayIndex, k);
    EXPECT_EQ(ShownFrame(), k - 1);
    EXPECT_EQ(GameState, StateRestoreShot);
    EXPECT_EQ(PowerBarValue, 103);
  }
}

TEST_F(ReplayShotTest, APendingRewindInStateOneReturnsAtOnce) {
  PumpScript abort(2, [] { AbortGame = -1; });
  ReplayShot();
  EXPECT_EQ(ReplayIndex, 2);
  EXPECT_EQ(GameState, StateReplayShot);
  EXPECT_EQ(PowerBarValue, 40);

  ReplayIndex = 0;
  ReplayShot();
  EXPECT_EQ(ReplayIndex, 0);
  EXPECT_EQ(ShownFrame(), 1);
}

TEST_F(ReplayShotTest, ANewStateEndsThePlaybackAfterTheCurrentFrame) {
  PumpScript placement(2, [] { GameState = StateOpponentTurnInit; });
  ReplayShot();
  EXPECT_EQ(ReplayIndex, 2);
  EXPECT_EQ(GameState, StateOpponentTurnInit);
  EXPECT_EQ(PowerBarValue, 103);
}

TEST_F(ReplayShotTest, AShotWithoutFramesEndsOnTheFirstPass) {
  FrameNo = 0;
  BallSet->BallTabPosition(0, Vec3{-77, 5, -12});
  PumpScript pumps(0, [] {});
  ReplayShot();
  EXPECT_EQ(GameState, StateReplayDone);
  EXPECT_EQ(ReplayIndex, 0);
  EXPECT_EQ(pumps.Pumps(), 1);
  EXPECT_EQ(BallSet->BallTabPosition(0).x.Float(), -77.0f);
  EXPECT_EQ(PowerBarValue, 103);
}

TEST_F(ReplayShotTest, TheLoopEndsOnlyAfterThePlaybackWhenRunningIsCleared) {
  Running = -1;
  PumpScript escape(2, [] { Running = 0; });
  RunMainLoop();
  EXPECT_EQ(ReplayIndex, kFrames);
  EXPECT_EQ(GameState, StateReplayDone);
}

TEST_F(ReplayShotTest, AFrameMovesOnlyTheBallsInPlay) {
  BallCount = 15;
  BallSet->BallMatrix(15, Matrix4{});
  ApplyReplayFrame(ReplayFrames[4]);
  EXPECT_EQ(BallSet->BallMatrix(14)._41.Float(), 54.0f);
  EXPECT_EQ(BallSet->BallMatrix(15)._41.Float(), 0.0f);
  EXPECT_EQ(BallSet->BTC, -1);
}

}  // namespace
