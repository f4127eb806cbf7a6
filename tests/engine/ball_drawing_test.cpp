// What rendering the balls raises: the sound requests of a played-back frame and the pocket
// sparkles of the shot's pocketed balls; and loops that never pass the 16 balls.
#include "render_fixture.h"
#include "shared/game_states.h"
#include "shared/window_state.h"

using namespace rendertest;

namespace {

class BallEventsTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    BuildScene();
  }
  // Parks ball i inside pocket p's region.
  void Drop(int i, int p) {
    BallSet->BallTabPosition(i, PocketCentres[static_cast<std::size_t>(p)]);
    BallSet->FellInPocketNumber(i, static_cast<std::int16_t>(p + 1));
  }
  void Pocketed(std::initializer_list<int> balls) {
    ShotBlock.PottedCount = static_cast<std::int16_t>(balls.size());
    int k = 0;
    for (int b : balls) ShotBlock.PottedList[static_cast<std::size_t>(k++)] = static_cast<std::int16_t>(b);
  }
};

TEST_F(BallEventsTest, APlayedBackFramesEventsBecomeSoundRequests) {
  for (const std::int32_t state : {StateReplayShot, StateAiming}) {
    GameState = state;
    BallHitSoundReq = CushionHitSoundReq = PocketSoundReq = 0;
    BallSet->BBC = BallSet->BTC = BallSet->BPC = 1;
    BallSetDrawing.Render(*BallSet);
    const bool replay = state == StateReplayShot;
    EXPECT_EQ(BallHitSoundReq, replay ? -1 : 0) << state;
    EXPECT_EQ(PocketSoundReq, replay ? -1 : 0) << state;
    EXPECT_EQ(CushionHitSoundReq, replay ? -1 : 0) << state;
    EXPECT_EQ(BallSet->BBC + BallSet->BTC + BallSet->BPC, replay ? 0 : 3) << state;
  }
}

TEST_F(BallEventsTest, EachPocketedBallStartsItsSparkleOnce) {
  GameState = StateReplayShot;
  // Listed 5 before 3, found in ball order 3 before 5, both in one frame.
  Drop(5, 0);
  Drop(3, 2);
  Drop(9, 4);  // off the cloth from an earlier shot: not in this shot's list
  Pocketed({5, 3});
  BallSetDrawing.Render(*BallSet);
  EXPECT_EQ(PocketAnimFrame[0], 1);
  EXPECT_EQ(PocketAnimFrame[2], 1);
  EXPECT_EQ(PocketAnimFrame[4], 0);
  EXPECT_EQ(BallSet->BallRenderIndex, 2);
  // Later frames start nothing again.
  PocketAnimFrame = {5, 5, 5, 5, 5, 5};
  BallSetDrawing.Render(*BallSet);
  EXPECT_EQ(PocketAnimFrame[0], 5);
  EXPECT_EQ(PocketAnimFrame[2], 5);
  // A ball dropping in a later frame starts its own.
  Drop(7, 3);
  Pocketed({5, 3, 7});
  BallSetDrawing.Render(*BallSet);
  EXPECT_EQ(PocketAnimFrame[3], 1);
  EXPECT_EQ(PocketAnimFrame[0], 5);
  // Once the shot is resolved, the next shot's pockets sparkle again.
  BallSet->BallRenderIndex = 0;
  Pocketed({3});
  BallSetDrawing.Render(*BallSet);
  EXPECT_EQ(PocketAnimFrame[2], 1);
  EXPECT_EQ(PocketAnimFrame[0], 5);
}

TEST_F(BallEventsTest, LoopsNeverPassTheSixteenBalls) {
  const struct {
    std::int16_t ballCount, pottedCount;
    int draws;  // a shadow and a ball for each ball on the cloth
  } cases[] = {{16, 0, 32}, {40, 40, 32}, {-3, 0, 0}, {2, 0, 4}};
  for (const auto& c : cases) {
    BallCount = c.ballCount;
    ShotBlock.PottedCount = c.pottedCount;
    platform::gfx::ResetCounters();
    BallSetDrawing.Render(*BallSet);
    EXPECT_EQ(platform::gfx::Counters().drawCalls, c.draws) << c.ballCount;
  }
  BallCount = 16;
}

}  // namespace
