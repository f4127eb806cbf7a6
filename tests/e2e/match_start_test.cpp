// A match begins as the players meet it: both press Start, the stake round runs on both screens
// and is agreed, player 1 breaks with the cue ball in hand, and the shot the mouse plays is the
// one the simulation predicts, on the shooter's screen, on the other player's (the other
// layout) and in the server's verdict. A foul then gives the other player the ball in hand.
#include <cmath>

#include "e2e/match_case.h"

namespace {

using namespace match_bytes;

using MatchStart = MatchCase;

TEST_F(MatchStart, TheStakeRoundIsAgreedAndTheBreakIsPlayedAsPredictedOnBothLayouts) {
  StartPlayers("stake_and_break");
  StakesAndBreak();
  ASSERT_FALSE(HasFailure());
  // The turn passed: player 2 aims, and its aim leaves as tracks.
  const std::size_t line = LastLine();
  ASSERT_TRUE(MoveInView(run_->Second(), 400, 200));
  Expect(From(conn_[1], [&](const LoggedBlock& b) { return b.line > line && Action(kAimTrack)(b); }),
         "player 2 does not aim");
  KeepBoth("turn_passed");
  ExpectNoSanitizerReport();
}

// After the break player 2 pockets the cue ball: the other player, player 1, has it in hand,
// places it and plays on.
TEST_F(MatchStart, AFoulGivesTheOtherPlayerTheBallInHand) {
  StartPlayers("foul");
  const PlayedShot brk = StakesAndBreak();
  ASSERT_FALSE(HasFailure());
  const ShotPlanner planner = PlannerFor(1, TableAfter(brk));
  const PlannedShot scratch = planner.Plan(ShotGoal::ScratchCueBall);
  ASSERT_TRUE(scratch.found) << "no way to pocket the cue ball from this table";
  const PlayedShot foul = Play(1, planner, scratch);
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(foul.predicted.Potted(0));
  EXPECT_EQ(OpenTableTurn(foul.predicted, false), TurnAfter::OtherPlayerInHand);
  const auto reported = ShotPositions(foul.report);
  ASSERT_TRUE(reported);
  EXPECT_FALSE((*reported)[0].onTable) << "the cue ball is reported in a pocket";
  ExpectCheckAndVerdicts(foul);
  KeepBoth("scratched");
  // Player 1 has the cue ball in hand: a click in the box places it, and the echo reaches both.
  PlaceCueBall(0, 150, 150);
  KeepBoth("ball_in_hand_placed");
  ExpectNoSanitizerReport();
}

}  // namespace

namespace {

// The cue-ball disc of the cue panel, in design pixels of the game area, and a strike point
// well right of its centre: side spin.
constexpr double kDiscX = 59, kDiscY = 665 + 60, kSideSpinOffset = 18;
// The strike-point marker's corner lies 15 design pixels up and left of the point clicked.
constexpr double kMarkerHalf = 15;
constexpr std::size_t kStrikeX = 16, kStrikeY = 17;

// Player 1, on the large layout, breaks with side spin; player 2's client, on the small layout,
// derives the same spin from the strike point the report carries, and the shot is confirmed.
TEST_F(MatchStart, ABreakWithSideSpinIsConfirmedAcrossTheLayouts) {
  StartPlayers("side_spin");
  StartGameWithStakes();
  ASSERT_FALSE(HasFailure());
  Player& first = run_->First();
  const Vec3 spot = PlaceCueBall(0, kBreakSpotX, kBreakSpotY);
  ASSERT_FALSE(HasFailure());
  const ViewOnScreen& v = first.View();
  // The strike point goes right of the disc's centre (a click on the disc while aiming).
  ASSERT_TRUE(ClickDesign(first, kDiscX + kSideSpinOffset, kDiscY));
  const float markerX = static_cast<float>((kDiscX + kSideSpinOffset - kMarkerHalf) * v.scale);
  const float markerY = static_cast<float>((kDiscY - 665 - kMarkerHalf) * v.scale);
  const ShotPlanner planner = ShotPlanner::FromRack(v.scale, spot.x.Float(), spot.y.Float());
  const PlannedShot plan = planner.Plan(ShotGoal::BallAndCushion);
  ASSERT_TRUE(plan.found);
  const PlayedShot shot = Play(0, planner, plan);
  ASSERT_FALSE(HasFailure());
  KeepBoth("break_with_side_spin");
  // The report carries the strike point in design pixels; the other layout's check carries the
  // same table at rest, and both get verdict 1.
  EXPECT_EQ(shot.report.bytes[kStrikeX], std::lround(markerX / v.scale)) << "the strike point sent";
  EXPECT_EQ(shot.report.bytes[kStrikeY], std::lround(markerY / v.scale));
  ExpectCheckAndVerdicts(shot);
  ExpectNoSanitizerReport();
}

}  // namespace
