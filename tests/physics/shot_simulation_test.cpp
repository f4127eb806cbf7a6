// Simulating a shot to rest: frame counting, the end of the recording, the ball count.
#include "engine/shot_simulation.h"

#include <gtest/gtest.h>

#include "common/sim_world.h"
#include "engine/cue_strike.h"
#include "engine/vector_math.h"

namespace {

TEST(ShotSimulation, AShotRunsUntilNoBallMoves) {
  SimWorld w;
  w.storage.AimTarget = Vec3{182, 0, -12};
  ShootCueBall(w.balls, 5.2f, 0);
  int calls = 0;
  const int frames = SimulateShotToRest(w.balls, w.collisions, [&] { ++calls; });
  EXPECT_EQ(frames, w.storage.FrameNo);
  EXPECT_EQ(calls, frames);
  EXPECT_GT(frames, 100);
  EXPECT_LT(frames, kMaxShotFrames);
  EXPECT_EQ(w.balls.AnyBallInMotion(), 0);
  EXPECT_EQ(w.storage.FirstBallHit, 1);
  EXPECT_EQ(w.storage.CushionTouchedInShot, -1);
  // The last frame was recorded; the one after it is still clear.
  const ReplayFrame& last = (*w.storage.ReplayFrames)[frames - 1];
  EXPECT_EQ(last.BallMatrices[0]._41.Float(), w.balls.BallTabPosition(0).x.Float());
  EXPECT_EQ((*w.storage.ReplayFrames)[frames].BallMatrices[0]._44.Float(), 0.0f);
}

TEST(ShotSimulation, AShotStillMovingAfterTheLastFrameStopsThere) {
  // A slow curve (a received part 3 of 0.1) damps by 0.99875 a frame and would run on for about
  // 760 frames; the shot ends with frame 500, on every client alike.
  auto run = [] {
    auto w = std::make_unique<SimWorld>();
    w->storage.ShotBlock.VelocityParts = {Vec3{0, 0, 0}, Vec3{0, 0, 0}, Vec3{0.1f, 0, 0}};
    ClearRecording(w->state);
    ApplyRemoteShot(w->balls);
    w->RunToRest();
    return w;
  };
  const auto a = run();
  EXPECT_EQ(a->storage.FrameNo, kMaxShotFrames);
  EXPECT_EQ(a->balls.AnyBallInMotion(), 0);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(Vec3Length(a->balls.BallVelocity(i)).Float(), 0.0f) << i;
    EXPECT_EQ(Vec3Length(a->balls.Ball(i).VelocityPart3).Float(), 0.0f) << i;
  }
  const Vec3 end = a->balls.BallTabPosition(0);
  EXPECT_GT(end.x, -182 + 150);
  EXPECT_EQ((*a->storage.ReplayFrames)[kMaxShotFrames - 1].BallMatrices[0]._41.Float(), end.x.Float());
  const auto b = run();
  EXPECT_EQ(b->balls.BallTabPosition(0).x.Float(), end.x.Float());
}

TEST(ShotSimulation, TheBookkeepingIsClearedBeforeAShot) {
  SimWorld w;
  w.storage.CushionTouchedInShot = -1;
  w.storage.FirstBallHit = 4;
  w.storage.PocketedList = {3, 1, 2, 3};
  ClearShotBookkeeping(w.state);
  EXPECT_EQ(w.storage.CushionTouchedInShot, 0);
  EXPECT_EQ(w.storage.FirstBallHit, 0);
  for (std::int16_t entry : w.storage.PocketedList) EXPECT_EQ(entry, 0);
}

TEST(ShotSimulation, LoopsNeverPassTheSixteenBalls) {
  // A received message may set any ball count: the loops stop at ball 15 all the same.
  SimWorld many(40);
  many.storage.AimTarget = Vec3{182, 0, -12};
  ShootCueBall(many.balls, 5.2f, 0);
  many.RunToRest();
  SimWorld sixteen;
  sixteen.storage.AimTarget = Vec3{182, 0, -12};
  ShootCueBall(sixteen.balls, 5.2f, 0);
  sixteen.RunToRest();
  EXPECT_EQ(many.FrameHash(), sixteen.FrameHash());
  // With three balls in play only balls 0 to 2 move.
  SimWorld three(3);
  three.storage.AimTarget = Vec3{182, 0, -12};
  ShootCueBall(three.balls, 5.2f, 0);
  three.RunToRest();
  EXPECT_EQ(three.balls.Ball(6).Matrix._41.Float(), SimWorld().balls.Ball(6).Matrix._41.Float());
  EXPECT_EQ(three.storage.FirstBallHit, 1);
  const ReplayFrame& frame = (*three.storage.ReplayFrames)[20];
  EXPECT_NE(frame.BallMatrices[1]._41.Float(), 182.0f);
  EXPECT_EQ(frame.BallMatrices[5]._44.Float(), 0.0f) << "not recorded";
}

}  // namespace
