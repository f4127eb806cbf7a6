// The steps the match cases share, on two players through the server: pressing Start, the stake
// round, placing the cue ball in hand, playing a planned shot with the mouse, and reading the
// report, the check and the verdicts from the block log. Each step asserts what it needs and
// keeps screenshots of both screens.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "e2e/player_actions.h"
#include "e2e/shot_planner.h"
#include "engine/screen_to_table.h"

namespace match_bytes {
// The placement box of the view, in design pixels, and where player 1 breaks from.
inline constexpr double kBoxLeft = 64, kBoxTop = 64, kBoxRight = 279, kBoxBottom = 487;
inline constexpr double kBreakSpotX = 250, kBreakSpotY = 279;
// Message types and the bytes the cases read (the layouts of the session's messages).
inline constexpr std::uint8_t kGameStart = 1, kTableAction = 2, kShotReport = 3, kCheckOrVerdict = 4, kTimeout = 5,
                              kGameResult = 9, kSeatCommand = 16, kChat = 19, kPlayerLeft = 16, kReconnect = 28,
                              kReconnectReply = 29;
inline constexpr std::size_t kSubKind = 8, kRateStep = 14, kPointAt = 57, kVerdictCode = 11;
inline constexpr std::uint8_t kCuePlaced = 2, kAimTrack = 3, kPlaceTrack = 1, kRateOffer = 5, kRatePropose = 2,
                              kRateAccept = 1, kRateAgreed = 3;
inline constexpr std::size_t kReportPower = 12, kTailOutcome = 164, kTailCushion = 165, kTailFirstHit = 166,
                             kTailPotted = 167;
inline constexpr std::uint8_t kVerdictOk = 1, kVerdictMismatch = 2, kVerdictResync = 4;
}  // namespace match_bytes

// A predicate over logged blocks.
using BlockTest = std::function<bool(const LoggedBlock&)>;
// Blocks that came from (in) or went to (out) the connection and pass `also`.
BlockTest From(unsigned conn, BlockTest also);
BlockTest To(unsigned conn, BlockTest also);
BlockTest OfType(std::uint8_t type);
BlockTest Action(std::uint8_t subKind);

// A shot that was played: the plan, the report and what its power predicts.
struct PlayedShot {
  PlannedShot plan;
  LoggedBlock report;
  ShotFacts predicted;
};

class MatchCase : public ::testing::Test {
 protected:
  static constexpr int kStepLimitMs = 30000;

  void SetUp() override;
  // Starts the server (with these options) and both players; the connections are known after.
  void StartPlayers(const std::string& name, const MatchOptions& options = {});
  // Both press Start (or, with pressStart false, their continue clocks make them ready), and the
  // stake round runs out on its countdowns to the agreement.
  // Blocks logged after line `since` count (by default: from now on).
  void StartGameWithStakes(int game = 1, bool pressStart = true, std::optional<std::size_t> since = std::nullopt);
  // The stake round and a quiet break by player 1 (a ball of the rack, then a cushion, nothing
  // pocketed), predicted bit for bit and confirmed on both layouts; the turn passes.
  PlayedShot StakesAndBreak();
  // Player k with the cue ball in hand places it where the black can be pocketed, and pockets
  // it; the shot is confirmed.
  PlayedShot PotTheBlackFromHand(int k, const std::array<LoggedBall, 16>& table);
  // Player k puts the cue ball in hand on the pixel of the view nearest the design point,
  // clicking until the placement leaves; the echo reaches both. The table point it went to.
  Vec3 PlaceCueBall(int k, double designX, double designY);
  // Player k plays the plan: the pointer on the aim until the aim leaves as tracks, the press,
  // and the release within the power run. The report and its prediction.
  PlayedShot Play(int k, const ShotPlanner& planner, const PlannedShot& plan);
  // The other player's check agrees with the report, and both get the verdict.
  void ExpectCheckAndVerdicts(const PlayedShot& shot, std::uint8_t verdict = match_bytes::kVerdictOk);
  // The table after the shot, as the report gives it.
  std::array<LoggedBall, 16> TableAfter(const PlayedShot& shot) const;
  // The planner for player k's layout on that table.
  ShotPlanner PlannerFor(int k, const std::array<LoggedBall, 16>& table) const;
  // Waits for a block; fails the test with the diagnostics when none comes.
  LoggedBlock Expect(const BlockTest& test, const std::string& what, int limitMs = kStepLimitMs);
  // Whose turn it is after line `since`, and whether with the cue ball in hand: the player whose
  // client sends tracks while both pointers move (aim tracks while aiming, placement tracks with
  // the ball in hand). -1 when neither does within the limit.
  std::pair<int, bool> WhoseTurn(std::size_t since, int limitMs = kStepLimitMs);
  // The place of the last block logged so far: later blocks come after it.
  std::size_t LastLine();
  // Keeps a screenshot of both screens.
  void KeepBoth(const std::string& step);
  void ExpectNoSanitizerReport();

  std::unique_ptr<TwoPlayers> run_;
  unsigned conn_[2] = {0, 0};
};
