// The ball-to-ball pass: the contact time within the frame, the advance, the approach test and
// the elastic exchange; the write-back and the first ball hit.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/sim_world.h"

namespace {

// Balls 0 and 1 alone on the table, 1 at rest at x1; the cue ball at -100 with velocity v.
struct TwoBalls : SimWorld {
  TwoBalls(double x1, Vec3 v, double y1 = 0) {
    KeepOnly({0, 1});
    Place(0, -100, 0);
    Place(1, x1, y1);
    balls.BallVelocity(0, v);
  }
};

TEST(BallCollisions, TheContactTimeExample) {
  // g = 900, A = 16, B = -240, C = 324, D = 36864: t1 = 1.5, t2 = 13.5, so t = 1.5.
  TwoBalls w(-70, Vec3{4, 0, 0});
  w.balls.BallSpin(1, Vec3{0, 1, 0});
  w.balls.BallSpin(0, Vec3{1, 0, 0});
  w.collisions.RunCollisions();
  EXPECT_EQ(w.balls.BallTabPosition(0).x.Float(), -94.0f);
  EXPECT_EQ(w.balls.BallTabPosition(1).x.Float(), -70.0f);
  EXPECT_EQ(w.balls.BallVelocity(1).x.Float(), 4.0f);
  EXPECT_EQ(w.balls.BallVelocity(0).x.Float(), 0.0f);
  EXPECT_EQ(w.storage.FirstBallHit, 1);
  EXPECT_EQ((*w.storage.ReplayFrames)[0].BallHitFlag, -1);
  // The object ball takes the axis of a ball struck by a ball; the cue ball keeps its own.
  EXPECT_EQ(w.balls.BallSpin(1).z.Float(), -1.0f);
  EXPECT_EQ(w.balls.BallSpin(1).y.Float(), 0.0f);
  EXPECT_EQ(w.balls.BallSpin(0).x.Float(), 1.0f);
}

TEST(BallCollisions, OnlyContactsWithinTheFrameCount) {
  struct Case {
    double x1;
    bool hit;
  };
  for (const Case c : {Case{-60, true}, Case{-50, false}}) {  // t1 = 4 and t1 = 6.5
    TwoBalls w(c.x1, Vec3{4, 0, 0});
    w.collisions.RunCollisions();
    EXPECT_EQ(w.balls.BallVelocity(1).x.Float(), c.hit ? 4.0f : 0.0f) << c.x1;
    EXPECT_EQ(w.storage.FirstBallHit, c.hit ? 1 : 0) << c.x1;
  }
}

TEST(BallCollisions, TouchingOrSeparatingBallsAreLeftAlone) {
  // The rack at rest: touching pairs get t = 0 and fail the approach test.
  SimWorld rack;
  const Vec3 before = rack.balls.BallTabPosition(8);
  rack.collisions.RunCollisions();
  EXPECT_EQ(rack.balls.BallTabPosition(8).x.Float(), before.x.Float());
  EXPECT_EQ((*rack.storage.ReplayFrames)[0].BallHitFlag, 0);
  // Overlapping balls moving apart resolve by themselves.
  TwoBalls apart(-80, Vec3{-1, 0, 0});
  apart.collisions.RunCollisions();
  EXPECT_EQ(apart.balls.BallVelocity(0).x.Float(), -1.0f);
  EXPECT_EQ(apart.balls.BallTabPosition(0).x.Float(), -100.0f);
  EXPECT_EQ(apart.storage.FirstBallHit, 0);
}

TEST(BallCollisions, TheCueBallDrawsBackAfterAFullHit) {
  TwoBalls w(-70, Vec3{0, 0, 0});
  Vec3 p1{4, 0, 0}, p2{-1, 0, 0}, p3{0, 0.25f, 0};
  w.balls.FireCueBall(p1, p2, p3, Vec3{0, 0, -1}, 0);
  w.balls.BallVelocity(0, Vec3{4, 0, 0});  // as the step that brings it to the contact leaves it
  w.collisions.RunCollisions();
  const BallRecord& cue = w.balls.Ball(0);
  EXPECT_EQ(cue.VelocityPart1.x.Float(), -1.0f);
  EXPECT_EQ(cue.VelocityPart1.y.Float(), 0.25f);
  EXPECT_EQ(cue.VelocityPart2.x.Float(), 0.0f);
  EXPECT_EQ(cue.VelocityPart3.y.Float(), 0.0f);
}

TEST(BallCollisions, AnAdvanceWithoutAHitStaysWithTheOuterBall) {
  // Ball 1 is grazed (D = 0, t = 2.5, no approach), which advances the cue ball's copy to -90;
  // from there ball 2, 50 away at the start of the frame, is met at t = 4.
  SimWorld w;
  w.KeepOnly({0, 1, 2});
  w.Place(0, -100, 0);
  w.Place(1, -90, 24);
  w.Place(2, -50, 0);
  w.balls.BallVelocity(0, Vec3{4, 0, 0});
  w.collisions.RunCollisions();
  EXPECT_EQ(w.balls.BallTabPosition(0).x.Float(), -74.0f);
  EXPECT_EQ(w.balls.BallVelocity(2).x.Float(), 4.0f);
  EXPECT_EQ(w.balls.BallVelocity(1).x.Float(), 0.0f);
  EXPECT_EQ(w.storage.FirstBallHit, 2);
}

TEST(BallCollisions, AnObliqueHitSwapsTheNormalParts) {
  // At t = 1 the centres stand 24 apart along (0.6, 0.8): the object ball leaves along the line
  // of centres with the normal part, the cue ball keeps the tangential part.
  TwoBalls w(-100 + 3 + 14.4, Vec3{3, 0, 0}, 19.2);
  w.collisions.RunCollisions();
  const Vec3 cue = w.balls.BallVelocity(0);
  const Vec3 obj = w.balls.BallVelocity(1);
  EXPECT_NEAR(obj.x, 3 * 0.36, 1e-5);
  EXPECT_NEAR(obj.y, 3 * 0.48, 1e-5);
  EXPECT_NEAR(cue.x + obj.x, 3.0, 1e-6);
  EXPECT_NEAR(cue.y + obj.y, 0.0, 1e-6);
  EXPECT_NEAR(cue.x * obj.x + cue.y * obj.y, 0.0, 1e-5) << "they part at right angles";
}

TEST(BallCollisions, TheFirstBallHitComesFromTheCueBallOnly) {
  SimWorld w;
  w.KeepOnly({0, 1, 2, 3});
  w.Place(1, 0, 100);
  w.Place(2, 30, 100);
  w.balls.BallVelocity(1, Vec3{4, 0, 0});
  w.collisions.RunCollisions();
  EXPECT_EQ(w.balls.BallVelocity(2).x.Float(), 4.0f);
  EXPECT_EQ(w.storage.FirstBallHit, 0) << "two object balls";
  w.Place(0, -100, -100);
  w.Place(3, -70, -100);
  w.balls.BallVelocity(0, Vec3{4, 0, 0});
  w.collisions.RunCollisions();
  EXPECT_EQ(w.storage.FirstBallHit, 3);
  w.storage.FirstBallHit = 9;
  w.Place(0, -100, -100);
  w.Place(3, -70, -100);
  w.balls.BallVelocity(0, Vec3{4, 0, 0});
  w.balls.BallVelocity(3, Vec3{0, 0, 0});
  w.collisions.RunCollisions();
  EXPECT_EQ(w.storage.FirstBallHit, 9) << "only set while still 0";
}

// The quick cut of far pairs never drops a pair that the full contact test would take: pairs
// just past its bound, at every closing speed and angle, head-on ones included, have no
// contact time within the frame; and the cut leaves touching pairs and non-finite values to
// the full test.
TEST(BallCollisions, TheFarPairCutNeverDropsAContact) {
  using CC = Cls_CollisionController;
  const Single c2 = 24.0 * 24.0;
  std::mt19937 rng(20261219);
  std::uniform_real_distribution<double> speed(0.0, 60.0), angle(-0.3, 0.3), past(0.0, 1e-3), turn(0, 6.283);
  int cut = 0;
  for (int k = 0; k < 200000; ++k) {
    const double s = k % 10 == 0 ? speed(rng) * 1e-3 : speed(rng);
    const double A = s * s;
    // Half of the pairs just past the bound, half anywhere between touching and the bound.
    const double bound = std::sqrt(3.0 * (double(c2) + 25.0 * A));
    const double dist = k % 2 == 0 ? bound * (1.0 + past(rng)) : 24.0 + (bound - 24.0) * 1.001 * past(rng) * 1e3;
    const double where = turn(rng), heading = where + 3.14159265358979 + (k % 4 == 0 ? 0.0 : angle(rng));
    const Vec3 d{dist * std::cos(where), dist * std::sin(where), 0};
    const Vec3 dv{s * std::cos(heading), s * std::sin(heading), 0};
    if (!CC::OutOfReach(d.y * d.y + d.x * d.x, dv.y * dv.y + dv.x * dv.x, c2)) continue;
    ++cut;
    Single t = 0;
    ASSERT_FALSE(CC::ContactTime(d, dv, c2, t)) << "d " << d.x << "," << d.y << " dv " << dv.x << "," << dv.y;
  }
  EXPECT_GT(cut, 90000);

  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  EXPECT_FALSE(CC::OutOfReach(c2, 0, c2));  // touching: the full test gives time 0
  EXPECT_FALSE(CC::OutOfReach(inf, 1, c2));
  EXPECT_FALSE(CC::OutOfReach(1e6, nan, c2));
  EXPECT_FALSE(CC::OutOfReach(1e6, inf, c2));
  // A contact just inside the frame is not cut: 24 + 5 * 10 apart, closing at 10 per step.
  Single t = 0;
  EXPECT_FALSE(CC::OutOfReach(74.0 * 74.0, 100, c2));
  EXPECT_TRUE(CC::ContactTime(Vec3{73.9, 0, 0}, Vec3{-10, 0, 0}, c2, t));
}

}  // namespace
