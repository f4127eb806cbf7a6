// The motion step: damping, movement, the rest test, the roll of the picture, the recording,
// the velocity setters and the prediction of the next position.
#include <gtest/gtest.h>

#include <cmath>

#include "common/sim_world.h"
#include "engine/vector_math.h"

namespace {

// A table with only ball 3 on it, moving with part 1 = v.
struct OneBall : SimWorld {
  explicit OneBall(Vec3 v, double x = 0, double y = 0) {
    KeepOnly({3});
    Place(3, x, y);
    balls.BallSpin(3, Vec3{0, 0, -1});
    balls.tableCollisionVelocity(3, v);
  }
};

TEST(Motion, ABallMovesItsWholeStepAndStopsBelowTheRestSpeed) {
  // Part 1 is damped by 0.98375 before the step; the step is 5 x the damped velocity.
  struct Case {
    double damped;
    bool moving;
  };
  for (const Case c : {Case{0.03, false}, Case{0.05, true}}) {
    OneBall w(Vec3{c.damped / 0.98375, 0, 0});
    const Single damped = Single(c.damped / 0.98375) * Single(0.98375);
    w.balls.NextFrame();
    EXPECT_EQ(w.balls.BallTabPosition(3).x.Float(), Single(damped * 5.0).Float());
    EXPECT_NEAR(w.balls.BallTabPosition(3).x, 5 * c.damped, 1e-7);
    EXPECT_EQ(w.balls.AnyBallInMotion(), c.moving ? -1 : 0);
    EXPECT_EQ(w.balls.BallVelocity(3).x.Float(), c.moving ? damped.Float() : 0.0f);
    EXPECT_EQ(w.balls.Ball(3).RotationVector.y.Float() == 0.0f, !c.moving);
  }
}

TEST(Motion, TheThreePartsDampAtTheirOwnRates) {
  OneBall w(Vec3{0, 0, 0});
  w.balls.FellInPocketNumber(0, 0);
  Vec3 p1{1, 0, 0}, p2{0, 1, 0}, p3{0, 0, 0};
  w.Place(0, -100, 0);
  w.balls.FireCueBall(p1, p2, p3, Vec3{0, 0, -1}, 0);
  const BallRecord& cue = w.balls.Ball(0);
  w.balls.NextFrame();
  EXPECT_EQ(cue.VelocityPart1.x.Float(), 0.98375f);
  EXPECT_EQ(cue.VelocityPart2.y.Float(), 0.98125f);
  EXPECT_EQ(cue.Velocity.y.Float(), 0.98125f);
  EXPECT_EQ(cue.Matrix._42.Float(), Single(0.98125f * 5.0).Float());
}

TEST(Motion, ThePredictionIsTheStepTheBallTakes) {
  OneBall w(Vec3{1.7f, -0.3f, 0}, 40.5, -17.25);
  EXPECT_EQ(OneBall(Vec3{0, 0, 0}, 5, 6).balls.BallNextPosition(3).x.Float(), 5.0f) << "a resting ball";
  for (int frame = 0; frame < 5; ++frame) {
    const Vec3 predicted = w.balls.BallNextPosition(3);
    const Vec3 before = w.balls.BallTabPosition(3);
    w.balls.NextFrame();
    const Vec3 after = w.balls.BallTabPosition(3);
    EXPECT_EQ(after.x.Float(), predicted.x.Float());
    EXPECT_EQ(after.y.Float(), predicted.y.Float());
    EXPECT_NE(after.x.Float(), before.x.Float());
  }
}

TEST(Motion, APocketedBallIsRecordedUnchanged) {
  SimWorld w;
  w.balls.FellInPocketNumber(5, 2);
  w.balls.BallTabPosition(5, Vec3{0, -195, 0});
  const Matrix4 before = w.balls.BallMatrix(5);
  w.storage.FrameNo = 7;
  w.balls.NextFrame();
  const ReplayFrame& f = (*w.storage.ReplayFrames)[7];
  EXPECT_EQ(f.BallInPocket[5], -1);
  EXPECT_EQ(f.BallInPocket[4], 0);
  EXPECT_EQ(f.BallMatrices[5]._42.Float(), before._42.Float());
  EXPECT_EQ(f.BallMatrices[5]._43.Float(), 0.0f);
  EXPECT_EQ(f.BallMatrices[4]._41.Float(), w.balls.BallMatrix(4)._41.Float());
}

TEST(Motion, AFrameOutsideTheRecordingIsNotWritten) {
  SimWorld w;
  w.storage.FrameNo = kReplayFrameCount;
  w.balls.NextFrame();  // no entry 501: nothing is recorded, nothing overruns
  w.storage.FrameNo = -1;
  w.balls.NextFrame();
  EXPECT_EQ((*w.storage.ReplayFrames)[kReplayFrameCount - 1].BallMatrices[0]._44.Float(), 0.0f);
}

TEST(Motion, AStoppedBallKeepsItsAxes) {
  OneBall w(Vec3{0.01f, 0, 0});
  w.balls.BallSpin(3, Vec3{0, 1, 0});
  w.balls.NextFrame();
  EXPECT_EQ(w.balls.BallSpin(3).y.Float(), 1.0f);
  EXPECT_EQ(w.balls.Ball(3).RotationVector.x.Float(), 0.0f);
}

// The cue ball's roll is multiplied by its side-spin code; codes 4, 5, 9 and 10 of a weak shot
// by 20 - power as well.
TEST(Motion, SideSpinCodesStrengthenTheCueBallsRoll) {
  auto rollOf = [](int strength, int power) {
    SimWorld w;
    w.KeepOnly({0});
    w.storage.PowerBarValue = static_cast<std::int16_t>(power);
    w.balls.SetCueInfo(kCueInfoStrength, static_cast<std::int16_t>(strength));
    Vec3 p1{0, 2, 0}, p2{0, 0, 0}, p3{0, 0, 0};
    w.balls.FireCueBall(p1, p2, p3, Vec3{0, 0, -1}, 0);
    w.balls.NextFrame();
    return double(w.balls.Ball(0).RotationVector.x);
  };
  const double base = rollOf(1, 50);
  ASSERT_NE(base, 0.0);
  EXPECT_NEAR(rollOf(7, 50) / base, 2.0, 1e-6);
  EXPECT_NEAR(rollOf(10, 50) / base, 5.0, 1e-6);
  EXPECT_NEAR(rollOf(10, 4) / base, 5.0 * 16.0, 1e-5);
  EXPECT_NEAR(rollOf(3, 4) / base, 3.0, 1e-6) << "only codes 4, 5, 9 and 10";
}

TEST(Motion, AnObjectBallTurnsAsItRolls) {
  // Rolling without slipping: 5 |v| / 12 radians per frame about (v.y, -v.x, 0).
  OneBall w(Vec3{0, 0.9f, 0});
  w.balls.BallSpin(3, Vec3{0, 0, -1});
  w.balls.NextFrame();
  const Matrix4& m = w.balls.BallMatrix(3);
  const double angle = 5.0 * w.balls.BallVelocity(3).y / 12.0;
  EXPECT_NEAR(m._22, std::cos(angle), 1e-6);
  EXPECT_NEAR(std::abs(double(m._23)), std::sin(angle), 1e-6);
  EXPECT_EQ(m._11.Float(), 1.0f);
}

TEST(Motion, ABallToBallHitFoldsTheOtherPartsIntoPartOne) {
  SimWorld w;
  Vec3 p1{1, 0, 0}, p2{0, 0.5f, 0}, p3{0, 0, 0};
  w.balls.FireCueBall(p1, p2, p3, Vec3{0, 0, -1}, 0);
  w.balls.ballCollisionVelocity(0, Vec3{1, 0, 0});
  const BallRecord& cue = w.balls.Ball(0);
  EXPECT_EQ(cue.VelocityPart1.x.Float(), 1.0f);
  EXPECT_EQ(cue.VelocityPart1.y.Float(), 0.5f);
  EXPECT_EQ(cue.VelocityPart2.y.Float(), 0.0f);
  EXPECT_EQ(cue.Velocity.y.Float(), 0.5f);
  // A cushion hit replaces part 1 and leaves Velocity for the next step to recompute.
  w.balls.tableCollisionVelocity(0, Vec3{-2, 0, 0});
  EXPECT_EQ(cue.VelocityPart1.x.Float(), -2.0f);
  EXPECT_EQ(cue.Velocity.x.Float(), 1.0f);
}

}  // namespace
