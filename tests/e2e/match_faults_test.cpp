// A match through faults: the server killed and started again on its state file, the server gone
// for good, one player's connection dropped, a forced mismatch, and the shot clock running out.
#include "e2e/match_case.h"

namespace {

using namespace match_bytes;

// A reconnection tries every 3 s; the give-up follows the 21st request, about 66 s after the loss.
constexpr int kReconnectLimitMs = 30000, kGiveUpLimitMs = 100000;
constexpr int kReconnectRequests = 21;
// The shot clock: 20 s (400 ticks of 50 ms).
constexpr double kShotClockSeconds = 20;
constexpr int kShotClockLimitMs = 35000;
// The first track leaves a second into the turn; a loaded machine runs the 50 ms ticks late.
constexpr double kFirstTrackSeconds = 1.5, kClockSlackSeconds = 8;

class MatchFaults : public MatchCase {
 protected:
  // Player k plays a ball and a cushion from the table; the shot is confirmed to both.
  PlayedShot PlayQuietShot(int k, const std::array<LoggedBall, 16>& table) {
    const ShotPlanner planner = PlannerFor(k, table);
    const PlannedShot plan = planner.Plan(ShotGoal::BallAndCushion);
    EXPECT_TRUE(plan.found) << "no quiet shot on this table";
    if (!plan.found) return {};
    const PlayedShot shot = Play(k, planner, plan);
    if (HasFailure()) return shot;
    // The report says what the plan promised, from the table given: a ball other than the
    // black first, a cushion, nothing pocketed.
    const LoggedBlock& r = shot.report;
    EXPECT_NE(r.bytes[kTailFirstHit], 0) << "the shot touched no ball";
    EXPECT_NE(r.bytes[kTailFirstHit], 8) << "the shot touched the black first";
    EXPECT_EQ(r.bytes[kTailCushion], 1) << "the shot touched no cushion";
    EXPECT_EQ(r.bytes[kTailPotted], 0) << "the shot pocketed a ball";
    return shot;
  }
  // Both players' connections after a reconnection, from the log of the server now running.
  void ReadConnections() {
    for (int k = 0; k < 2; ++k) {
      const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReconnectLimitMs);
      do {
        run_->Log().Refresh();
        conn_[k] = run_->Log().ConnectionOf((*run_)[k].Account());
        if (conn_[k] != 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      } while (std::chrono::steady_clock::now() < limit);
      EXPECT_NE(conn_[k], 0u) << (*run_)[k].Account() << " did not reconnect\n" << run_->Diagnostics();
    }
  }
};

TEST_F(MatchFaults, TheServerKilledMidMatchAndStartedAgainTakesBothPlayersBack) {
  if (!TwoPlayers::ServerSupports("--state-file")) GTEST_SKIP() << "the server keeps no state file";
  StartPlayers("server_restart");
  const PlayedShot brk = StakesAndBreak();
  ASSERT_FALSE(HasFailure());
  run_->KillServer();
  ASSERT_EQ(run_->RestartServer(kStepLimitMs), "");
  // Both clients reconnect to the server started again, which takes them back from its state
  // file; the next shot is played and confirmed as before.
  for (int k = 0; k < 2; ++k)
    EXPECT_TRUE((*run_)[k].WaitForLine("reconnection accepted", kReconnectLimitMs)) << (*run_)[k].Log();
  ReadConnections();
  ASSERT_FALSE(HasFailure());
  // Each is told to resync: back to the last confirmed shot, the break.
  for (int k = 0; k < 2; ++k) {
    Expect(To(conn_[k], OfType(kReconnectReply)), "no reconnect reply to " + (*run_)[k].Account());
    Expect(To(conn_[k], [](const LoggedBlock& b) { return b.Type() == kCheckOrVerdict && b.bytes[kVerdictCode] == kVerdictResync; }),
           "no resync to " + (*run_)[k].Account());
  }
  KeepBoth("reconnected");
  const PlayedShot next = PlayQuietShot(1, TableAfter(brk));
  ASSERT_FALSE(HasFailure());
  ExpectCheckAndVerdicts(next);
  KeepBoth("next_shot");
  ExpectNoSanitizerReport();
}

TEST_F(MatchFaults, TheServerGoneForGoodEndsInTheNoticeAfterTwentyOneRequests) {
  StartPlayers("server_gone");
  StakesAndBreak();
  ASSERT_FALSE(HasFailure());
  const std::size_t restores[2] = {(*run_)[0].CountLines("syscommand restore"), (*run_)[1].CountLines("syscommand restore")};
  run_->KillServer();
  // Each client asks 21 times, 3 s apart, then gives up, shows the notice and restores its lobby.
  for (int k = 0; k < 2; ++k) {
    Player& player = (*run_)[k];
    EXPECT_TRUE(player.WaitForLine("reconnection given up", kGiveUpLimitMs)) << player.Log();
    EXPECT_EQ(player.CountLines("reconnect request "), static_cast<std::size_t>(kReconnectRequests)) << player.Log();
    EXPECT_EQ(player.CountLines("given up after " + std::to_string(kReconnectRequests) + " requests"), 1u) << player.Log();
    EXPECT_TRUE(player.WaitForLine("syscommand restore", kStepLimitMs)) << player.Log();
    EXPECT_GT(player.CountLines("syscommand restore"), restores[k]) << "the lobby was not restored\n" << player.Log();
  }
  KeepBoth("notice");
  // Nothing more is asked after the give-up.
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  for (int k = 0; k < 2; ++k)
    EXPECT_EQ((*run_)[k].CountLines("reconnect request "), static_cast<std::size_t>(kReconnectRequests));
  ExpectNoSanitizerReport();
}

TEST_F(MatchFaults, OnePlayersConnectionDroppedReconnectsAndPlayGoesOn) {
  StartPlayers("drop_seat", {2, {"--drop-seat", "2:after-verdict 1"}});
  const PlayedShot brk = StakesAndBreak();
  ASSERT_FALSE(HasFailure());
  // Player 2 lost its connection right after the break's verdict; player 1 kept its own.
  EXPECT_TRUE(run_->Second().WaitForLine("reconnection accepted", kReconnectLimitMs)) << run_->Second().Log();
  EXPECT_EQ(run_->First().CountLines("reconnect request"), 0u) << run_->First().Log();
  const unsigned before = conn_[1];
  ReadConnections();
  EXPECT_NE(conn_[1], before) << "player 2 is on a new connection";
  KeepBoth("reconnected");
  const PlayedShot next = PlayQuietShot(1, TableAfter(brk));
  ASSERT_FALSE(HasFailure());
  ExpectCheckAndVerdicts(next);
  ExpectNoSanitizerReport();
}

TEST_F(MatchFaults, AMismatchRewindsBothToTheLastConfirmedShot) {
  StartPlayers("mismatch", {2, {"--force-verdict", "3:2"}});
  const PlayedShot brk = StakesAndBreak();
  ASSERT_FALSE(HasFailure());
  const PlayedShot second = PlayQuietShot(1, TableAfter(brk));
  ASSERT_FALSE(HasFailure());
  ExpectCheckAndVerdicts(second);
  // The third shot is judged a mismatch: both rewind to the table after the second.
  const PlayedShot third = PlayQuietShot(0, TableAfter(second));
  ASSERT_FALSE(HasFailure());
  ExpectCheckAndVerdicts(third, kVerdictMismatch);
  KeepBoth("mismatch");
  // Player 1 plays the third shot again, from the table as the second left it: its report is
  // what that table gives at the new power.
  const PlayedShot again = PlayQuietShot(0, TableAfter(second));
  ASSERT_FALSE(HasFailure());
  const auto shotNo = [](const LoggedBlock& b) { return b.bytes[9] * 256 + b.bytes[10]; };
  EXPECT_EQ(shotNo(again.report), shotNo(third.report)) << "the shot is counted again from the rewound one";
  ExpectCheckAndVerdicts(again);
  KeepBoth("after_rewind");
  ExpectNoSanitizerReport();
}

TEST_F(MatchFaults, TheShotClockEndsAnIdleTurnWhileAimingAndWithTheBallInHand) {
  StartPlayers("shot_clock");
  const PlayedShot brk = StakesAndBreak();
  ASSERT_FALSE(HasFailure());
  // Player 2 aims and does nothing: 20 s into its turn its client times the turn out, and player
  // 1 is told. The turn begins after the break's playback; its first aim track leaves a second
  // into it.
  const LoggedBlock aiming = Expect(From(conn_[1], [&](const LoggedBlock& b) {
    return b.line > brk.report.line && Action(kAimTrack)(b);
  }), "player 2 does not aim");
  const LoggedBlock timeout = Expect(From(conn_[1], [&](const LoggedBlock& b) { return b.line > aiming.line && b.Type() == kTimeout; }),
                                     "player 2's turn did not time out", kShotClockLimitMs);
  EXPECT_GE(timeout.time - aiming.time, kShotClockSeconds - kFirstTrackSeconds);
  EXPECT_LT(timeout.time - aiming.time, kShotClockSeconds + kClockSlackSeconds);
  Expect(To(conn_[0], [&](const LoggedBlock& b) { return b.line > timeout.line && b.Type() == kTimeout; }),
         "the time-out did not reach player 1");
  KeepBoth("aim_timed_out");
  // Player 1 pockets the cue ball; player 2 has it in hand and does nothing again.
  const ShotPlanner planner = PlannerFor(0, TableAfter(brk));
  const PlannedShot scratch = planner.Plan(ShotGoal::ScratchCueBall);
  ASSERT_TRUE(scratch.found);
  const PlayedShot foul = Play(0, planner, scratch);
  ASSERT_FALSE(HasFailure());
  ExpectCheckAndVerdicts(foul);
  const LoggedBlock inHand = Expect(From(conn_[1], [&](const LoggedBlock& b) {
    return b.line > foul.report.line && Action(kPlaceTrack)(b);
  }), "player 2 does not have the ball in hand");
  const LoggedBlock second = Expect(From(conn_[1], [&](const LoggedBlock& b) { return b.line > inHand.line && b.Type() == kTimeout; }),
                                    "the ball in hand did not time out", kShotClockLimitMs);
  EXPECT_GE(second.time - inHand.time, kShotClockSeconds - kFirstTrackSeconds);
  EXPECT_LT(second.time - inHand.time, kShotClockSeconds + kClockSlackSeconds);
  KeepBoth("ball_in_hand_timed_out");
  ExpectNoSanitizerReport();
}

}  // namespace
