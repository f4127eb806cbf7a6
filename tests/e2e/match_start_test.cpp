// A match begins as the players meet it: both press Start, the stake round runs on both screens
// and is agreed, player 1 breaks with the cue ball in hand, and the shot the mouse plays is the
// one the simulation predicts, on the shooter's screen, on the other player's (the other
// layout) and in the server's verdict.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "e2e/player_actions.h"
#include "e2e/shot_planner.h"
#include "engine/screen_to_table.h"

namespace {

// Message types and the bytes the cases read (the layouts of the session's messages).
constexpr std::uint8_t kGameStart = 1, kTableAction = 2, kShotReport = 3, kShotCheckOrVerdict = 4, kReady = 16;
constexpr std::size_t kSubKind = 8, kRateStep = 14, kPointAt = 57, kVerdictCode = 11;
constexpr std::uint8_t kCuePlaced = 2, kAimTrack = 3, kRateOffer = 5, kRatePropose = 2, kRateAccept = 1, kRateAgreed = 3;
constexpr std::size_t kReportPower = 12, kTailOutcome = 164, kTailCushion = 165, kTailFirstHit = 166, kTailPotted = 167;
constexpr std::uint8_t kVerdictOk = 1;
// Where player 1 puts the cue ball in hand for the break, in design pixels of the view: inside
// the placement box, left of the rack's spot.
constexpr double kBreakSpotX = 250, kBreakSpotY = 279;
constexpr int kStepLimitMs = 30000;

bool IsAction(const LoggedBlock& b, std::uint8_t subKind) { return b.Type() == kTableAction && b.bytes[kSubKind] == subKind; }

// The first block of the type that reached (out) or came from (in) the connection.
std::function<bool(const LoggedBlock&)> Block(unsigned conn, bool in, std::function<bool(const LoggedBlock&)> also) {
  return [=](const LoggedBlock& b) { return b.conn == conn && b.in == in && also(b); };
}

class MatchStart : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/xdotool"))
      GTEST_SKIP() << "needs Xvfb and xdotool";
    if (!TwoPlayers::ServerSupports("--stake-seconds")) GTEST_SKIP() << "the server plays no match";
  }
};

TEST_F(MatchStart, TheStakeRoundIsAgreedAndTheBreakIsPlayedAsPredictedOnBothLayouts) {
  TwoPlayers run("stake_and_break");
  ASSERT_EQ(run.Start(), "");
  Player& first = run.First();
  Player& second = run.Second();
  BlockLog& log = run.Log();
  log.Refresh();
  const unsigned c1 = log.ConnectionOf("player1"), c2 = log.ConnectionOf("player2");
  ASSERT_TRUE(c1 != 0 && c2 != 0) << run.Diagnostics();

  // Both press Start: two ready marks, then the game start to both.
  ASSERT_TRUE(ClickDesign(first, design::kStartButtonX, design::kStartButtonY));
  ASSERT_TRUE(ClickDesign(second, design::kStartButtonX, design::kStartButtonY));
  for (unsigned conn : {c1, c2}) {
    ASSERT_TRUE(log.WaitForBlock(Block(conn, true, [](const LoggedBlock& b) { return b.Type() == kReady && b.Flag() == 1; }),
                                 kStepLimitMs))
        << "no ready from c" << conn << "\n" << run.Diagnostics();
  }
  const auto start = log.WaitForBlock(Block(c1, false, [](const LoggedBlock& b) { return b.Type() == kGameStart; }), kStepLimitMs);
  ASSERT_TRUE(start) << run.Diagnostics();
  EXPECT_EQ(start->Seat(), 1) << "player 1 breaks the first game";

  // The stake round: the proposer's offer when its countdown ends, relayed; the other's
  // acceptance when its own ends; the agreement to both. Both screens show the panel meanwhile.
  platform::Image image;
  for (int k = 0; k < 2; ++k) run[k].Keep(run[k].Screen(), run.ShotName(k, "1_stakes"));
  const auto proposal = log.WaitForBlock(Block(c2, true, [](const LoggedBlock& b) {
    return IsAction(b, kRateOffer) && b.bytes[kRateStep] == kRatePropose;
  }), kStepLimitMs);
  ASSERT_TRUE(proposal) << "player 2 proposed no stake\n" << run.Diagnostics();
  ASSERT_TRUE(log.WaitForBlock(Block(c1, false, [](const LoggedBlock& b) {
    return IsAction(b, kRateOffer) && b.bytes[kRateStep] == kRatePropose;
  }), kStepLimitMs)) << run.Diagnostics();
  ASSERT_TRUE(log.WaitForBlock(Block(c1, true, [](const LoggedBlock& b) {
    return IsAction(b, kRateOffer) && b.bytes[kRateStep] == kRateAccept;
  }), kStepLimitMs)) << "player 1 did not accept\n" << run.Diagnostics();
  for (unsigned conn : {c1, c2}) {
    ASSERT_TRUE(log.WaitForBlock(Block(conn, false, [](const LoggedBlock& b) {
      return IsAction(b, kRateOffer) && b.bytes[kRateStep] == kRateAgreed;
    }), kStepLimitMs)) << "no agreement to c" << conn << "\n" << run.Diagnostics();
  }

  // The break: player 1 places the cue ball in hand (clicking until the placement leaves; the
  // banner of the agreed stakes holds the table for a second), the server echoes it to both.
  const ViewOnScreen& v1 = first.View();
  const int placeX = v1.X(kBreakSpotX), placeY = v1.Y(kBreakSpotY);
  std::optional<LoggedBlock> placed;
  const auto placeLimit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepLimitMs);
  while (!placed && std::chrono::steady_clock::now() < placeLimit) {
    ASSERT_TRUE(MoveInView(first, placeX, placeY));
    ASSERT_TRUE(first.Xdotool({"click", "1"}));
    placed = log.WaitForBlock(Block(c1, true, [](const LoggedBlock& b) { return IsAction(b, kCuePlaced); }), 1000);
  }
  ASSERT_TRUE(placed) << "the cue ball was not placed\n" << run.Diagnostics();
  for (unsigned conn : {c1, c2}) {
    ASSERT_TRUE(log.WaitForBlock(Block(conn, false, [](const LoggedBlock& b) { return IsAction(b, kCuePlaced); }), kStepLimitMs))
        << "the placement did not reach c" << conn;
  }
  // Where the client put it: the table point under the pixel clicked.
  const Vec3 spot = ScreenToTable(placeX, placeY, v1.scale);
  EXPECT_EQ(placed->SignedWord(kPointAt), std::lround(spot.x.Float()));
  EXPECT_EQ(placed->SignedWord(kPointAt + 2), std::lround(spot.y.Float()));

  // A quiet break: a ball of the rack, then a cushion, nothing pocketed; the turn passes.
  const ShotPlanner planner = ShotPlanner::FromRack(v1.scale, spot.x.Float(), spot.y.Float());
  const PlannedShot plan = planner.Plan(ShotGoal::BallAndCushion);
  ASSERT_TRUE(plan.found);
  // Aiming has begun once player 1's aim leaves as tracks.
  ASSERT_TRUE(MoveInView(first, plan.aimX, plan.aimY));
  ASSERT_TRUE(log.WaitForBlock(Block(c1, true, [](const LoggedBlock& b) { return IsAction(b, kAimTrack); }), kStepLimitMs))
      << "player 1 does not aim\n" << run.Diagnostics();
  first.Keep(first.Screen(), run.ShotName(0, "2_aimed"));
  const auto released = ShootWithin(first, plan.aimX, plan.aimY, plan.powerLow, plan.powerHigh, kStepLimitMs);
  ASSERT_TRUE(released) << "the bar never showed " << plan.powerLow << ".." << plan.powerHigh;
  const auto report = log.WaitForBlock(Block(c1, true, [](const LoggedBlock& b) { return b.Type() == kShotReport; }), kStepLimitMs);
  ASSERT_TRUE(report) << "no shot report\n" << run.Diagnostics();
  for (int k = 0; k < 2; ++k) run[k].Keep(run[k].Screen(), run.ShotName(k, "3_break"));

  // The report's power predicts the shot: the same facts and the same table at rest.
  const int power = report->bytes[kReportPower];
  EXPECT_GE(power, plan.powerLow) << "the release came late";
  EXPECT_LE(power, plan.powerHigh) << "the release came late";
  const ShotFacts predicted = planner.Simulate(plan.aimX, plan.aimY, power);
  EXPECT_EQ(report->bytes[kTailFirstHit], predicted.firstBallHit);
  EXPECT_EQ(report->bytes[kTailCushion], predicted.cushion ? 1 : 2);
  EXPECT_EQ(report->bytes[kTailPotted], predicted.potted.size());
  EXPECT_EQ(OpenTableTurn(predicted, true), TurnAfter::OtherPlayer);
  EXPECT_EQ(report->bytes[kTailOutcome], 3) << "a legal shot that pockets nothing";
  const auto reported = ShotPositions(*report);
  ASSERT_TRUE(reported);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ((*reported)[i].x, predicted.rest[i].x) << "ball " << i;
    EXPECT_EQ((*reported)[i].y, predicted.rest[i].y) << "ball " << i;
  }

  // Player 2's client, on the small layout, simulated the same shot: its check carries the same
  // table, and the server confirms the shot to both.
  const auto check = log.WaitForBlock(Block(c2, true, [](const LoggedBlock& b) { return b.Type() == kShotCheckOrVerdict; }), kStepLimitMs);
  ASSERT_TRUE(check) << "no shot check\n" << run.Diagnostics();
  const auto checked = ShotPositions(*check);
  ASSERT_TRUE(checked);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ((*checked)[i].x, (*reported)[i].x) << "ball " << i;
    EXPECT_EQ((*checked)[i].y, (*reported)[i].y) << "ball " << i;
    EXPECT_EQ((*checked)[i].onTable, (*reported)[i].onTable) << "ball " << i;
  }
  for (unsigned conn : {c1, c2}) {
    const auto verdict = log.WaitForBlock(Block(conn, false, [](const LoggedBlock& b) { return b.Type() == kShotCheckOrVerdict; }), kStepLimitMs);
    ASSERT_TRUE(verdict) << "no verdict to c" << conn << "\n" << run.Diagnostics();
    EXPECT_EQ(verdict->bytes[kVerdictCode], kVerdictOk) << "c" << conn;
  }

  // The turn passed: player 2 aims, and its aim reaches player 1 as tracks.
  ASSERT_TRUE(MoveInView(second, 400, 200));
  EXPECT_TRUE(log.WaitForBlock(Block(c2, true, [](const LoggedBlock& b) { return IsAction(b, kAimTrack); }), kStepLimitMs))
      << "player 2 does not aim\n" << run.Diagnostics();
  for (int k = 0; k < 2; ++k) run[k].Keep(run[k].Screen(), run.ShotName(k, "4_turn_passed"));
  const std::string logs = first.Log() + second.Log();
  EXPECT_EQ(logs.find("Sanitizer"), std::string::npos) << logs;
  EXPECT_EQ(logs.find("runtime error"), std::string::npos) << logs;
}

}  // namespace
