// The cushion and pocket pass: pocket entry on both sides of every limit, the rebound, the
// side-spin kick, the clamp and the shot's bookkeeping.
#include <gtest/gtest.h>

#include <cmath>

#include "common/sim_world.h"
#include "engine/fixed_angles.h"

namespace {

// Ball 3 alone on the table at (x, y), moving with v.
struct MovingBall : SimWorld {
  MovingBall(double x, double y, Vec3 v, int ball = 3) {
    KeepOnly({ball});
    Place(ball, x, y);
    balls.tableCollisionVelocity(ball, v);
    balls.BallVelocity(ball, v);
  }
};

// Each limit from just inside (the pocket named) and exactly on it (no pocket).
TEST(CushionsPockets, PocketEntryOnBothSidesOfEveryLimit) {
  struct Case {
    float x, y;
    int pocket;  // pocket number + 1, 0 for none
  };
  const Case cases[] = {
      // pocket 0: (y - r < -172 and x < -347) or (x - r < -351 and y < -163)
      {-348, -160, 0},     {-348, -160.0001f, 1}, {-347, -161, 0},     {-347.0001f, -161, 1},
      {-340, -163, 0},     {-340, -163.0001f, 1}, {-339, -164, 0},     {-339.0001f, -164, 1},
      // pocket 1: y - 1.5 r < -195 and -18 < x < 19
      {0, -177, 0},        {0, -177.0001f, 2},    {-18, -180, 0},      {-17.999f, -180, 2},
      {19, -180, 0},       {18.999f, -180, 2},
      // pocket 2: (x + r > 351 and y < -163) or (y - r < -172 and x > 341)
      {340, -163, 0},      {340, -163.0001f, 3},  {339, -164, 0},      {339.0001f, -164, 3},
      {341, -161, 0},      {341.0001f, -161, 3},  {342, -160, 0},      {342, -160.0001f, 3},
      // pocket 3: (x + r > 351 and y > 163) or (y + r > 172 and x > 341)
      {340, 163, 0},       {340, 163.0001f, 4},   {339, 164, 0},       {339.0001f, 164, 4},
      {341, 161, 0},       {341.0001f, 161, 4},   {342, 160, 0},       {342, 160.0001f, 4},
      // pocket 4: y + 1.5 r > 195 and -18 < x < 18 (one unit narrower than pocket 1)
      {0, 177, 0},         {0, 177.0001f, 5},     {-18, 180, 0},       {-17.999f, 180, 5},
      {18, 180, 0},        {17.999f, 180, 5},
      // pocket 5: (x - r < -351 and y > 172) or (y + r > 172 and x < -351)
      {-340, 172, 0},      {-340, 172.0001f, 6},  {-339, 173, 0},      {-339.0001f, 173, 6},
      {-352, 160, 0},      {-352, 160.0001f, 6},  {-351, 165, 0},      {-351.0001f, 165, 6},
      // The top left corner takes a ball deeper than its mirror image, the top right one.
      {-360, 165, 6},      {-345, 165, 0},        {345, 165, 4},       {-360, -170, 1},
  };
  for (const Case& c : cases) {
    MovingBall w(c.x, c.y, Vec3{0.01f, 0.01f, 0});
    w.collisions.RunCollisions();
    EXPECT_EQ(w.balls.FellInPocketNumber(3), c.pocket) << c.x << ", " << c.y;
  }
}

TEST(CushionsPockets, APocketedBallIsParkedOnThePocketCentreAndStops) {
  MovingBall w(-360, -170, Vec3{-1, -1, 0});
  w.collisions.RunCollisions();
  const Vec3 p = w.balls.BallTabPosition(3);
  EXPECT_EQ(p.x.Float(), -368.0f);
  EXPECT_EQ(p.y.Float(), -188.0f);
  EXPECT_EQ(p.z.Float(), 0.0f);
  EXPECT_EQ(w.balls.BallVelocityDri(3).x.Float(), 0.0f);
  // The summed velocity stops as well, so a ball put back on the cloth is at rest.
  EXPECT_EQ(w.balls.BallVelocity(3).x.Float(), 0.0f);
  EXPECT_EQ(w.storage.PocketedList[0], 1);
  EXPECT_EQ(w.storage.PocketedList[1], 3);
  EXPECT_EQ((*w.storage.ReplayFrames)[0].PocketFlag, -1);
  // A rewind puts it back beside another ball: the next shot's first pass finds it at rest.
  w.balls.FellInPocketNumber(3, 0);
  w.Place(3, 0, 0);
  w.balls.FellInPocketNumber(4, 0);
  w.Place(4, 30, 0);
  w.collisions.RunCollisions();
  EXPECT_EQ(w.balls.BallVelocity(4).x.Float(), 0.0f);
  EXPECT_EQ((*w.storage.ReplayFrames)[0].BallHitFlag, 0);
}

TEST(CushionsPockets, RestingBallsInTheJawsAreNeverPocketed) {
  MovingBall w(-360, -170, Vec3{0, 0, 0});
  w.collisions.RunCollisions();
  EXPECT_EQ(w.balls.FellInPocketNumber(3), 0);
}

TEST(CushionsPockets, ABallPassesBetweenTheMiddleJawsUntouched) {
  MovingBall w(0, -170, Vec3{0, -2, 0});
  w.collisions.RunCollisions();
  EXPECT_EQ(w.balls.FellInPocketNumber(3), 0);
  EXPECT_EQ(w.balls.BallVelocityDri(3).y.Float(), -2.0f);
  EXPECT_EQ(w.storage.CushionTouchedInShot, 0);
}

TEST(CushionsPockets, TheOctagonOffsetIsTheRuleNotItsPrint) {
  // sin(pi/4 as a single) x 12 rounded to single is 8.4852819..., printed short as 8.485281.
  EXPECT_EQ(Single(fixed_angles::kOctagon.sin * 12).Bits(), 0x4107C3B7u);
}

TEST(CushionsPockets, TheFaceReboundKeepsNinetyFivePercent) {
  MovingBall w(200, -166, Vec3{3, -4, 0});
  w.collisions.RunCollisions();
  const Vec3 v = w.balls.BallVelocityDri(3);
  EXPECT_EQ(v.x.Float(), 2.85f);
  EXPECT_EQ(v.y.Float(), 3.8f);
  EXPECT_EQ(v.z.Float(), 0.0f);
  EXPECT_EQ(w.storage.CushionTouchedInShot, -1);
  EXPECT_EQ((*w.storage.ReplayFrames)[0].CushionHitFlag, -1);
  // Moving away from the face, nothing happens.
  MovingBall away(200, -166, Vec3{3, 4, 0});
  away.collisions.RunCollisions();
  EXPECT_EQ(away.balls.BallVelocityDri(3).y.Float(), 4.0f);
}

TEST(CushionsPockets, EveryFaceMirrorsTheVelocity) {
  struct Case {
    double x, y;
    Vec3 v;
    double ex, ey;  // the rebound before the factor 0.95
  };
  const Case cases[] = {
      {-200, -166, Vec3{1, -3, 0}, 1, 3},  {200, 166, Vec3{-1, 3, 0}, -1, -3},  {-200, 166, Vec3{2, 3, 0}, 2, -3},
      {345, 0, Vec3{3, 1, 0}, -3, 1},      {-345, 0, Vec3{-3, -1, 0}, 3, -1},
  };
  for (const Case& c : cases) {
    MovingBall w(c.x, c.y, c.v);
    w.collisions.RunCollisions();
    const Vec3 v = w.balls.BallVelocityDri(3);
    EXPECT_NEAR(v.x, 0.95 * c.ex, 1e-6) << c.x << ", " << c.y;
    EXPECT_NEAR(v.y, 0.95 * c.ey, 1e-6) << c.x << ", " << c.y;
  }
}

TEST(CushionsPockets, TheSideSpinKickHasOneDirectionAndComesOnce) {
  // SpinKind 6 (axis +z) and SpinStrength 8 (m = 3): 3 x 0.1 x 5 = 1.5 along the turned normal
  // of cushion 0's first jaw, whichever cushion is struck.
  const double root545 = std::sqrt(545.0);
  struct Case {
    int kind;
    double sign;
  };
  for (const Case c : {Case{6, 1}, Case{7, 1}, Case{5, -1}, Case{8, -1}}) {
    MovingBall w(-345, 0, Vec3{-3, 4, 0}, 0);
    w.balls.SetCueInfo(kCueInfoSpinKind, static_cast<std::int16_t>(c.kind));
    w.balls.SetCueInfo(kCueInfoStrength, 8);
    w.collisions.RunCollisions();
    const Vec3 v = w.balls.BallVelocityDri(0);
    EXPECT_NEAR(v.x, 0.95 * 3 + c.sign * 1.5 * -17 / root545, 1e-6) << c.kind;
    EXPECT_NEAR(v.y, 0.95 * 4 + c.sign * 1.5 * -16 / root545, 1e-6) << c.kind;
    std::int16_t kind = -1;
    w.balls.GetCueInfo(kCueInfoSpinKind, kind);
    EXPECT_EQ(kind, 0) << "the kick happens once per shot";
  }
  // Below the outer ring, and for object balls, there is no kick.
  MovingBall inner(-345, 0, Vec3{-3, 4, 0}, 0);
  inner.balls.SetCueInfo(kCueInfoSpinKind, 4);
  inner.balls.SetCueInfo(kCueInfoStrength, 8);
  inner.collisions.RunCollisions();
  EXPECT_NEAR(inner.balls.BallVelocityDri(0).x, 0.95 * 3, 1e-6);
  std::int16_t kind = 0;
  inner.balls.GetCueInfo(kCueInfoSpinKind, kind);
  EXPECT_EQ(kind, 4);
}

TEST(CushionsPockets, TheLaterOfTwoStruckSegmentsStands) {
  // Beside the bottom middle pocket the ball meets the face of cushion 0 (segment 1) and its
  // right jaw (segment 2) in one frame: each rebound starts from the same v, and the jaw's,
  // tested later, stands. The face alone would give 0.95 (1.5, 2.5).
  MovingBall w(-37, -170, Vec3{1.5f, -2.5f, 0});
  w.collisions.RunCollisions();
  const Vec3 v = w.balls.BallVelocityDri(3);
  // v mirrored about the jaw's direction (13, -16): 2 (v.e / e.e) e - v.
  const double k = 2 * (1.5 * 13 + 2.5 * 16) / (13.0 * 13 + 16 * 16);
  EXPECT_NEAR(v.x, 0.95 * (k * 13 - 1.5), 1e-5);
  EXPECT_NEAR(v.y, 0.95 * (k * -16 + 2.5), 1e-5);
}

TEST(CushionsPockets, AnEarlierPocketedBallTurnsOffTheClamp) {
  // Ball 5 strikes the right cushion with its centre already past the line; the pass clamps it
  // to x = 358 unless a ball before it dropped in this pass.
  auto rightBallX = [](bool pocketFirst) {
    SimWorld w;
    w.KeepOnly({2, 5});
    w.Place(5, 359, 0);
    w.balls.tableCollisionVelocity(5, Vec3{1, 0.5f, 0});
    w.balls.BallVelocity(5, Vec3{1, 0.5f, 0});
    if (pocketFirst) {
      w.Place(2, -360, -170);
      w.balls.BallVelocity(2, Vec3{-1, -1, 0});
    } else {
      w.Place(2, 0, 0);
    }
    w.collisions.RunCollisions();
    EXPECT_EQ(w.balls.FellInPocketNumber(2), pocketFirst ? 1 : 0);
    EXPECT_LT(w.balls.BallVelocityDri(5).x, 0) << "struck the cushion";
    return w.balls.BallTabPosition(5).x.Float();
  };
  EXPECT_EQ(rightBallX(false), 358.0f);
  EXPECT_EQ(rightBallX(true), 359.0f);
}

TEST(CushionsPockets, PocketedBallsAreListedInTheOrderTheyDrop) {
  SimWorld w;
  w.KeepOnly({4, 9, 12});
  w.Place(12, -360, -170);
  w.Place(4, 360, 170);
  w.Place(9, 0, 0);
  for (int i : {4, 9, 12}) w.balls.BallVelocity(i, Vec3{0.5f, 0.5f, 0});
  w.collisions.RunCollisions();
  EXPECT_EQ(w.storage.PocketedList[0], 2);
  EXPECT_EQ(w.storage.PocketedList[1], 4);
  EXPECT_EQ(w.storage.PocketedList[2], 12);
  EXPECT_EQ(w.balls.FellInPocketNumber(4), 4);
  EXPECT_EQ(w.balls.FellInPocketNumber(12), 1);
}

}  // namespace
