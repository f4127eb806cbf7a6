// The shot planner against the physics library: a plan made from rounded positions, as the
// block log gives them, does what it promises when the simulation runs on the real table, whose
// balls lie anywhere within half a unit of the logged places, at every power of the plan's run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/sim_world.h"
#include "e2e/shot_planner.h"
#include "engine/cue_strike.h"
#include "engine/screen_to_table.h"
#include "shared/shot_record.h"

namespace {

constexpr float kLarge = 1.0f, kSmall = 800.0f / 1024.0f;
// A player's release lands a few bar steps off the reading it waited for.
constexpr int kNarrowestWindow = 6;

struct Ball {
  int number;
  double x, y;  // the real place, off the whole units the log keeps
};

std::array<LoggedBall, 16> Logged(const std::vector<Ball>& balls) {
  std::array<LoggedBall, 16> out{};
  for (const Ball& b : balls)
    out[static_cast<std::size_t>(b.number)] = {static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)), true};
  return out;
}

// The shot from the pointer pixel at that power on the real table, as the client plays it.
struct Played {
  std::vector<int> potted;
  int firstBallHit;
  bool cushion;
};
Played PlayOn(const std::vector<Ball>& balls, float scale, int aimX, int aimY, int power) {
  SimWorld world(16, scale);
  for (int i = 0; i < 16; ++i) world.Park(i);
  for (const Ball& b : balls) {
    world.balls.FellInPocketNumber(b.number, 0);
    world.Place(b.number, b.x, b.y);
  }
  world.storage.PowerBarValue = static_cast<std::int16_t>(power);
  SetAimTargetFromScreen(world.balls, aimX, aimY);
  ShootCueBall(world.balls, Single(power / double(FullPowerBar) * 5 + 0.2), 0);
  world.RunToRest();
  Played played{{}, world.storage.FirstBallHit, world.storage.CushionTouchedInShot != 0};
  for (int k = 1; k <= world.storage.PocketedList[0]; ++k) played.potted.push_back(world.storage.PocketedList[k]);
  return played;
}

bool Has(const std::vector<int>& list, int ball) { return std::find(list.begin(), list.end(), ball) != list.end(); }

struct Case {
  const char* name;
  ShotGoal goal;
  float scale;
  std::vector<Ball> balls;
};

// Checks the plan's promise at its ends and its middle.
void ExpectPlanHolds(const Case& c) {
  SCOPED_TRACE(c.name);
  const PlannedShot plan = ShotPlanner(Logged(c.balls), c.scale).Plan(c.goal);
  ASSERT_TRUE(plan.found);
  EXPECT_GE(plan.powerHigh - plan.powerLow + 1, kNarrowestWindow) << plan.powerLow << ".." << plan.powerHigh;
  EXPECT_GE(plan.aimX, 0);
  EXPECT_GE(plan.aimY, 0);
  EXPECT_LT(plan.aimX, std::lround(1024 * c.scale));
  EXPECT_LT(plan.aimY, std::lround(558 * c.scale));
  for (int power : {plan.powerLow, (plan.powerLow + plan.powerHigh) / 2, plan.powerHigh}) {
    const Played played = PlayOn(c.balls, c.scale, plan.aimX, plan.aimY, power);
    const std::string at = "power " + std::to_string(power) + " at (" + std::to_string(plan.aimX) + ", " +
                           std::to_string(plan.aimY) + ")";
    switch (c.goal) {
      case ShotGoal::PotBlack:
        EXPECT_TRUE(Has(played.potted, 8) && !Has(played.potted, 0)) << at;
        break;
      case ShotGoal::ScratchCueBall:
        EXPECT_TRUE(Has(played.potted, 0) && !Has(played.potted, 8)) << at;
        break;
      case ShotGoal::BallAndCushion:
        EXPECT_TRUE(played.firstBallHit != 0 && played.firstBallHit != 8 && played.cushion && played.potted.empty())
            << at << " first " << played.firstBallHit;
        break;
    }
  }
}

TEST(ShotPlanner, PlansHoldOnTheRealTableAtEveryPowerOfTheirRun) {
  const Case cases[] = {
      {"black to a corner, large layout", ShotGoal::PotBlack, kLarge,
       {{0, -180.3, 20.4}, {8, 250.2, 110.4}, {3, 0.4, -120.2}, {12, 100.1, -60.3}}},
      {"black to a middle pocket, small layout", ShotGoal::PotBlack, kSmall,
       {{0, -120.4, -40.2}, {8, -20.3, 150.2}, {5, 200.2, 0.3}}},
      {"cue ball into a corner, small layout", ShotGoal::ScratchCueBall, kSmall,
       {{0, 250.2, -100.4}, {8, 0.3, 0.2}, {9, -200.4, 100.1}}},
      {"cue ball into a corner, large layout", ShotGoal::ScratchCueBall, kLarge,
       {{0, -250.3, 120.2}, {8, 100.2, -50.4}, {2, 50.1, 60.4}}},
      {"a ball, then a cushion, large layout", ShotGoal::BallAndCushion, kLarge,
       {{0, -200.2, 0.4}, {8, 200.4, -100.3}, {4, 0.2, 60.1}, {11, 100.3, 120.2}}},
      {"a ball, then a cushion, small layout", ShotGoal::BallAndCushion, kSmall,
       {{0, 150.4, -60.2}, {8, -200.3, 100.4}, {6, 0.1, 0.3}, {14, -100.2, -120.4}}},
  };
  for (const Case& c : cases) ExpectPlanHolds(c);
}

// From the rack, the planner finds a break that touches the rack and a cushion and drops
// nothing: both layouts, from the cue ball's spot.
TEST(ShotPlanner, FindsAQuietBreakFromTheRack) {
  SimWorld world;
  std::vector<Ball> rack;
  for (int i = 0; i < 16; ++i) {
    const Vec3 p = world.balls.BallTabPosition(i);
    rack.push_back({i, p.x, p.y});
  }
  for (float scale : {kLarge, kSmall}) ExpectPlanHolds({"break", ShotGoal::BallAndCushion, scale, rack});
}

TEST(ShotPlanner, NoPlanWhenTheGoalCannotBeMet) {
  // The black is gone: nothing can pot it.
  const std::array<LoggedBall, 16> table = Logged({{0, -100, 0}, {3, 100, 0}});
  EXPECT_FALSE(ShotPlanner(table, kLarge).Plan(ShotGoal::PotBlack).found);
  // Only the black is left to touch, and a ball-and-cushion shot may not touch it first.
  const std::array<LoggedBall, 16> blackOnly = Logged({{0, -100, 0}, {8, 100, 0}});
  EXPECT_FALSE(ShotPlanner(blackOnly, kLarge).Plan(ShotGoal::BallAndCushion).found);
}

}  // namespace

namespace {

// With the cue ball in hand the planner picks a place in the box from which the black drops,
// whichever layout: placed there exactly as the client places it, the plan holds.
TEST(ShotPlanner, FindsAPlaceInHandFromWhichTheBlackDrops) {
  const std::vector<Ball> table = {{8, 120.3, 60.2}, {3, -50.2, 100.4}, {12, 200.4, -120.1}, {5, -100.3, -80.2}};
  for (float scale : {kLarge, kSmall}) {
    SCOPED_TRACE(scale);
    // The placement box of the view: design pixels 64 to 279 across, 64 to 487 down.
    const auto px = [scale](double d) { return static_cast<int>(std::lround(d * scale)); };
    const PlannedPlacement hand = ShotPlanner(Logged(table), scale).PlanFromHand(ShotGoal::PotBlack, px(64), px(64), px(279), px(487));
    ASSERT_TRUE(hand.found);
    EXPECT_GE(hand.placeX, px(64));
    EXPECT_LE(hand.placeX, px(279));
    const Vec3 spot = ScreenToTable(hand.placeX, hand.placeY, scale);
    std::vector<Ball> placed = table;
    placed.push_back({0, spot.x, spot.y});
    for (int power : {hand.shot.powerLow, hand.shot.powerHigh}) {
      const Played played = PlayOn(placed, scale, hand.shot.aimX, hand.shot.aimY, power);
      EXPECT_TRUE(Has(played.potted, 8) && !Has(played.potted, 0)) << "power " << power;
    }
  }
}

}  // namespace
