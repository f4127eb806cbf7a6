// The ball set: the rack, the guarded accessors, starting a shot, pocket regions, cue codes.
#include "engine/ball_set.h"

#include <gtest/gtest.h>

#include <set>

#include "common/sim_world.h"
#include "engine/cue_strike.h"

namespace {

// The table covers twelve of the sixteen balls; 2, 4, 5 and 10 are checked only through the pair
// distances below. Rows lie 24 x sqrt(3) / 2 = 20.78461 apart in x, so the second row stands at
// 182 + 20.78461 = 202.78461, and balls within a row lie 24 apart in y. The comparisons are exact,
// so even a change in rounding fails.
TEST(BallSet, RacksTheBallsInTheirRows) {
  SimWorld w;
  struct Spot {
    int ball;
    float x, y;
  };
  const Spot spots[] = {{0, -182, 0},          {1, 182, 0},           {14, 202.78461f, 12},  {6, 202.78461f, -12},
                        {8, 223.56921f, 0},    {9, 223.56921f, 24},   {13, 223.56921f, -24}, {12, 244.35384f, 36},
                        {7, 244.35384f, -36},  {11, 265.13843f, 48},  {3, 265.13843f, -48},  {15, 265.13843f, 0}};
  for (const Spot& s : spots) {
    const Vec3 p = w.balls.BallTabPosition(s.ball);
    EXPECT_EQ(p.x.Float(), s.x) << s.ball;
    EXPECT_EQ(p.y.Float(), s.y) << s.ball;
    EXPECT_EQ(p.z.Float(), -12.0f) << s.ball;
    EXPECT_EQ(w.balls.BallMatrix(s.ball)._11.Float(), 1.0f) << "a pure translation";
  }
  // Neighbours stand 24 apart up to rounding: their squared distances, rounded to single.
  std::set<float> squares;
  // Starting j at i + 1 visits each pair of object balls once; the cue ball, index 0, is left out.
  for (int i = 1; i < 16; ++i) {
    for (int j = i + 1; j < 16; ++j) {
      const Vec3 a = w.balls.BallTabPosition(i), b = w.balls.BallTabPosition(j);
      const Single dx = a.x - b.x, dy = a.y - b.y;
      const Single g = dy * dy + dx * dx;
      // 600 separates touching pairs, near 24 x 24 = 576, from the next nearest in the triangle,
      // near 3 x 576 = 1728. The set merges equal values, so the check pins the distinct
      // roundings, not the number of pairs.
      if (g < 600) squares.insert(g.Float());
    }
  }
  EXPECT_EQ(squares, (std::set<float>{575.99988f, 576.00055f, 575.99927f, 576.0f}));
}

TEST(BallSet, RackingKeepsSpinAxisAndCueCodes) {
  SimWorld w;
  Vec3 p1{3, 0, 0}, p2{0, 0, 0}, p3{0, 0, 0};
  w.balls.SetCueInfo(kCueInfoStrength, 9);
  // The shot sets the velocity, the spin axis and the motion flag, so that the checks after
  // racking can tell what is cleared from what is kept.
  w.balls.FireCueBall(p1, p2, p3, Vec3{0, 1, 0}, 0);
  w.balls.FellInPocketNumber(5, 3);
  w.balls.InitPositions();
  EXPECT_EQ(w.balls.BallSpin(0).y.Float(), 1.0f);
  EXPECT_EQ(w.balls.BallVelocity(0).x.Float(), 0.0f);
  EXPECT_EQ(w.balls.BallVelocityDri(0).x.Float(), 0.0f);
  EXPECT_EQ(w.balls.FellInPocketNumber(5), 0);
  EXPECT_EQ(w.balls.AnyBallInMotion(), -1) << "left to the caller";
  std::int16_t strength = 0;
  w.balls.GetCueInfo(kCueInfoStrength, strength);
  EXPECT_EQ(strength, 9);
}

TEST(BallSet, GuardedAccessorsIgnoreIndicesOutsideTheBallCount) {
  SimWorld w(4);
  const Vec3 far{1, 2, 3};
  // With four balls the valid indices are 0 to 3. The list takes one below, the first beyond the
  // count, the last of the 16 balls, the first past them and one far outside.
  for (int i : {-1, 4, 15, 16, 40}) {
    w.balls.BallTabPosition(i, far);
    w.balls.BallVelocity(i, far);
    w.balls.FellInPocketNumber(i, 2);
    EXPECT_EQ(w.balls.BallTabPosition(i).x.Float(), 0.0f) << i;
    EXPECT_EQ(w.balls.BallVelocity(i).x.Float(), 0.0f) << i;
    EXPECT_EQ(w.balls.FellInPocketNumber(i), 0) << i;
  }
  // The guarded getter returns zero for ball 15 whether or not the write landed, so the position
  // is read through Ball(), which still reaches it here.
  EXPECT_EQ(w.balls.Ball(15).Matrix._41.Float(), 265.13843f) << "ball 15 untouched";
  // A ball count above 16 never lets an accessor past the 16 balls.
  w.storage.BallCount = 40;
  // Index 16 passes a count of 40, so only the limit of 16 balls can reject it, while 15 now
  // satisfies both.
  w.balls.BallTabPosition(16, far);
  EXPECT_EQ(w.balls.BallTabPosition(16).x.Float(), 0.0f);
  w.balls.BallTabPosition(15, far);
  EXPECT_EQ(w.balls.BallTabPosition(15).x.Float(), 1.0f);
}

TEST(BallSet, InTheGameIsTrueForAPocketedBall) {
  SimWorld w;
  w.balls.FellInPocketNumber(3, 6);
  EXPECT_EQ(w.balls.InTheGame(3), -1);
  EXPECT_EQ(w.balls.InTheGame(4), 0);
}

TEST(BallSet, FireCueBallQuantisesOnlyWithTheFlag) {
  SimWorld w;
  const Vec3 raw{1.23456f, -0.5f, 0};
  // p3 is about 0.00057 long, under a thousandth, so the cut turns it into zero.
  Vec3 p1 = raw, p2{0, 0, 0}, p3{0.0004f, -0.0004f, 0};
  w.balls.FireCueBall(p1, p2, p3, Vec3{0, 0, -1}, -1);
  // The record keeps the parts as given; the ball and the caller's variables get the cut ones.
  EXPECT_EQ(w.storage.ShotBlock.VelocityParts[0].x.Float(), raw.x.Float());
  const Vec3 cut = QuantizeVector3(raw);
  EXPECT_EQ(p1.x.Float(), cut.x.Float());
  EXPECT_EQ(w.balls.BallVelocityDri(0).x.Float(), cut.x.Float());
  EXPECT_NE(cut.x.Float(), raw.x.Float());
  // The velocity is the sum of the parts, while BallVelocityDri holds the first alone. p2 is zero
  // and drops out; p3 is read after the call and so is already cut.
  EXPECT_EQ(w.balls.BallVelocity(0).y.Float(), Single(cut.y + p3.y).Float());
  EXPECT_EQ(w.balls.AnyBallInMotion(), -1);
  EXPECT_EQ(w.storage.GameState, 12);

  SimWorld plain;
  Vec3 q1 = raw, q2{0, 0, 0}, q3{0, 0, 0};
  plain.balls.FireCueBall(q1, q2, q3, Vec3{0, 0, -1}, 0);
  EXPECT_EQ(q1.x.Float(), raw.x.Float());
  EXPECT_EQ(plain.balls.BallVelocityDri(0).x.Float(), raw.x.Float());
}

TEST(BallSet, PocketRegionsForTheDrawing) {
  struct Case {
    float x, y;
    int region;
  };
  // Regions 0 to 5 are pockets and 6 means none. FellInPocketNumber counts from 1 instead, with 0
  // for none, so the two numberings differ by one.
  const Case cases[] = {
      {-360, -175, 0}, {0, -185, 1},   {-365, 175, 5},  {0, 0, 6},
      {-346, -170, 6},                        // x - r = -358: not strictly below
      {-355, -168, 0},                        // y - r = -180 < -179 and x < -354
      {-354, -168, 6},                        // x = -354 is not below the jaw end
      {-18, -184, 6}, {-17.5f, -184, 1}, {19, -184, 6}, {18.5f, -184, 1},  // bottom middle jaws
      {-18, 184, 6},  {-17.5f, 184, 4},  {18, 184, 6},  {17.5f, 184, 4},   // top middle jaws
      {349, -168, 2}, {347, 171, 3},     {349, 168, 3},
      // Region 5 tests the cushion lines where region 3 tests the jaw ends.
      {-349, 168, 6}, {-359, 168, 5}, {-347, 171, 6},
  };
  SimWorld w;
  for (const Case& c : cases) {
    w.Place(3, c.x, c.y);
    EXPECT_EQ(w.balls.IsInPocket(3), c.region) << c.x << ", " << c.y;
  }
}

TEST(BallSet, CueInfoKinds) {
  SimWorld w;
  w.balls.SetCueInfo(kCueInfoVertical, -7);
  w.balls.SetCueInfo(kCueInfoSpinKind, 6);
  w.balls.SetCueInfo(kCueInfoStrength, 11);
  // Kind 4 is not a known one; reading the three codes back afterwards shows that this write
  // reached none of them.
  w.balls.SetCueInfo(4, 99);
  std::int16_t v = 0;
  w.balls.GetCueInfo(kCueInfoVertical, v);
  EXPECT_EQ(v, -7);
  w.balls.GetCueInfo(kCueInfoSpinKind, v);
  EXPECT_EQ(v, 6);
  w.balls.GetCueInfo(kCueInfoStrength, v);
  EXPECT_EQ(v, 11);
  // 123 differs from zero and from the stored codes, so a getter that cleared or filled the
  // variable would show.
  v = 123;
  w.balls.GetCueInfo(0, v);
  EXPECT_EQ(v, 123) << "other kinds leave the value unchanged";
}

}  // namespace
