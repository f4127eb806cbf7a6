// The ball-to-ball pass: the contact time within the frame, the advance, the approach test and
// the elastic exchange; the write-back and the first ball hit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

#include "common/sim_world.h"
#include "engine/pair_candidates.h"
#include "engine/vector_math.h"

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

// The quick tests four lanes at a time pick exactly the pairs that the pair-by-pair tests leave
// to the contact time: on spread and touching balls, pairs near the reach bound, equal
// velocities, zeros of either sign, huge, tiny and non-finite values, and fewer balls than lanes.
TEST(BallCollisions, TheLanesPickThePairsThePairByPairTestsPick) {
  using CC = Cls_CollisionController;
  const Single c2 = 24.0 * 24.0;
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> pick(0, 15);
  const float specials[] = {0.0f, -0.0f, 1e-40f, 3e38f, -3e38f, 1e20f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
  const auto value = [&](double scale) -> Single {
    return pick(rng) == 0 ? Single(specials[pick(rng) % 8]) : Single(unit(rng) * scale);
  };
  int kept = 0, cut = 0;
  for (int k = 0; k < 20000; ++k) {
    const int n = k % 5 == 0 ? pick(rng) + 1 : 16;
    const double spread = k % 3 == 0 ? 40 : 400, speed = k % 4 == 0 ? 0.5 : 20;
    const Vec3 Pi{value(spread), value(spread), -12}, Vi{value(speed), value(speed), k % 7 == 0 ? value(1) : Single(0)};
    std::array<Vec3, 16> P{}, V{};
    PairLanes lanes;
    for (int j = 0; j < n; ++j) {
      P[j] = {value(spread), value(spread), -12};
      V[j] = pick(rng) < 4 ? Vi : Vec3{value(speed), value(speed), k % 7 == 0 ? value(1) : Single(0)};
      if (pick(rng) == 0) {  // just past or short of the bound, head-on
        const double A = double(Vi.x - V[j].x) * (Vi.x - V[j].x) + double(Vi.y - V[j].y) * (Vi.y - V[j].y);
        P[j] = {Pi.x + std::sqrt(3.0 * (double(c2) + 25.0 * A)) * (1 + unit(rng) * 1e-6), Pi.y, -12};
      }
      lanes.Set(j, P[j], V[j]);
    }
    const std::uint32_t mask = PairCandidates(Pi, Vi, lanes, n, c2);
    for (int j = 0; j < 16; ++j) {
      bool expected = false;
      if (j < n) {
        const Vec3 d = Vec3Subtract(Pi, P[j]), dv = Vec3Subtract(Vi, V[j]);
        const bool same = Vi.x == V[j].x && Vi.y == V[j].y && Vi.z == V[j].z;
        expected = !same && !CC::OutOfReach(d.y * d.y + d.x * d.x, dv.y * dv.y + dv.x * dv.x, c2);
        (expected ? kept : cut) += 1;
      }
      ASSERT_EQ((mask >> j & 1) != 0, expected) << "case " << k << " ball " << j;
    }
  }
  EXPECT_GT(kept, 20000);
  EXPECT_GT(cut, 100000);
}

}  // namespace
