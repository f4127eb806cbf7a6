// A match begins as the players meet it: both press Start, the stake round runs on both screens
// and is agreed, player 1 breaks with the cue ball in hand, and the shot the mouse plays is the
// one the simulation predicts, on the shooter's screen, on the other player's (the other
// layout) and in the server's verdict. A foul then gives the other player the ball in hand.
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
