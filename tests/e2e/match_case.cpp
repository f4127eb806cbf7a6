// The match cases' shared steps.
#include "e2e/match_case.h"

#include <chrono>
#include <cmath>

using namespace match_bytes;

namespace {

// A player who never gets ready costs 5 clicks of 2000 ms each, so about ten seconds pass before
// the case fails.
constexpr int kClickTries = 5, kClickWaitMs = 2000;
// A track leaves about once a second while a player aims or places the cue ball.
constexpr int kTrackWaitMs = 1500;

}  // namespace

// The returned predicate copies `conn` and `also`, but a lambda passed as `also` may hold
// references to its caller's locals, so use it while those live. The connection and direction are
// tested first, so `also` sees no other blocks.
BlockTest From(unsigned conn, BlockTest also) {
  return [=](const LoggedBlock& b) { return b.conn == conn && b.in && also(b); };
}
BlockTest To(unsigned conn, BlockTest also) {
  return [=](const LoggedBlock& b) { return b.conn == conn && !b.in && also(b); };
}
// A type alone does not name a message: kSeatCommand and kPlayerLeft are both 16, and
// kCheckOrVerdict covers two messages. Combine it with From or To, which tell them apart by
// direction.
BlockTest OfType(std::uint8_t type) {
  return [=](const LoggedBlock& b) { return b.Type() == type; };
}
// The type is tested before the sub-kind byte, so byte 8 is read only in table actions, the one
// type where it has this meaning.
BlockTest Action(std::uint8_t subKind) {
  return [=](const LoggedBlock& b) { return b.Type() == kTableAction && b.bytes[kSubKind] == subKind; };
}

void MatchCase::SetUp() {
  if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/xdotool"))
    GTEST_SKIP() << "needs Xvfb and xdotool";
  if (!TwoPlayers::ServerSupports("--stake-seconds")) GTEST_SKIP() << "the server plays no match";
}

// An ASSERT here leaves only this function, so a caller sees the failure through HasFailure. A
// connection of 0 means the log has none for that account. The numbers in conn_ go stale when a
// player reconnects and must then be read again.
void MatchCase::StartPlayers(const std::string& name, const MatchOptions& options) {
  run_ = std::make_unique<TwoPlayers>(name);
  ASSERT_EQ(run_->Start(options), "");
  run_->Log().Refresh();
  for (int k = 0; k < 2; ++k) conn_[k] = run_->Log().ConnectionOf((*run_)[k].Account());
  ASSERT_TRUE(conn_[0] != 0 && conn_[1] != 0) << run_->Diagnostics();
}

// The failure is not fatal: after a timeout the caller goes on with a default block, so check
// HasFailure before trusting its fields. Tests are usually bounded by a line number, so that an
// earlier block of the same kind does not answer for the one awaited.
LoggedBlock MatchCase::Expect(const BlockTest& test, const std::string& what, int limitMs) {
  const auto found = run_->Log().WaitForBlock(test, limitMs);
  if (!found) ADD_FAILURE() << what << "\n" << run_->Diagnostics();
  return found.value_or(LoggedBlock{});
}

void MatchCase::KeepBoth(const std::string& step) {
  for (int k = 0; k < 2; ++k) (*run_)[k].Keep((*run_)[k].Screen(), run_->ShotName(k, step));
}

void MatchCase::StartGameWithStakes(int game, bool pressStart, std::optional<std::size_t> since) {
  TwoPlayers& run = *run_;
  // The bound is taken before any click, so a quick answer still lies after it. A caller whose
  // blocks may already have been logged passes an earlier line in `since`.
  const std::size_t line = since.value_or(LastLine());
  const auto after = [line](const LoggedBlock& b) { return b.line > line; };
  // Each presses Start until the ready command leaves: a click that comes while the client is
  // still busy with the newcomer's card can be lost.
  for (int k = 0; pressStart && k < 2; ++k) {
    std::optional<LoggedBlock> ready;
    for (int tries = 0; !ready && tries < kClickTries; ++tries) {
      ASSERT_TRUE(ClickDesign(run[k], design::kStartButtonX, design::kStartButtonY));
      // Waiting out the full interval before the next click keeps a slow ready command from being
      // followed by a needless second press.
      ready = run.Log().WaitForBlock(
          From(conn_[k], [&](const LoggedBlock& b) { return after(b) && b.Type() == kSeatCommand && b.Flag() == 1; }),
          kClickWaitMs);
    }
    ASSERT_TRUE(ready) << run[k].Account() << " did not get ready\n" << run.Diagnostics();
  }
  // The game start to both; player 1 breaks the odd games.
  for (int k = 0; k < 2; ++k) {
    const LoggedBlock start = Expect(To(conn_[k], [&](const LoggedBlock& b) { return after(b) && b.Type() == kGameStart; }),
                                     "no game start to " + run[k].Account());
    if (HasFailure()) return;
    // Both players must be told the same seat: 1 for games 1 and 3, 2 for game 2.
    EXPECT_EQ(start.Seat(), game % 2 == 1 ? 1 : 2) << "the breaker of game " << game;
  }
  KeepBoth("stakes_" + std::to_string(game));
  // The proposer's offer when its countdown ends, relayed; the other's acceptance when its own
  // ends; the agreement to both.
  const int proposer = game % 2 == 1 ? 1 : 0;
  // Game 1 gives proposer index 1, which is player 2, so the offer comes from the player who does
  // not break. Offer, acceptance and agreement share one sub-kind and differ only in the step
  // byte: 2, 1 and 3.
  Expect(From(conn_[proposer], [&](const LoggedBlock& b) {
    return after(b) && Action(kRateOffer)(b) && b.bytes[kRateStep] == kRatePropose;
  }), "no stake offer from " + run[proposer].Account());
  Expect(From(conn_[1 - proposer], [&](const LoggedBlock& b) {
    return after(b) && Action(kRateOffer)(b) && b.bytes[kRateStep] == kRateAccept;
  }), "no acceptance from " + run[1 - proposer].Account());
  for (int k = 0; k < 2; ++k) {
    Expect(To(conn_[k], [&](const LoggedBlock& b) {
      return after(b) && Action(kRateOffer)(b) && b.bytes[kRateStep] == kRateAgreed;
    }), "no agreement to " + run[k].Account());
  }
}

// Call this before the action whose block is awaited; a line read afterwards could already be past
// that block. An empty log gives 0.
std::size_t MatchCase::LastLine() {
  run_->Log().Refresh();
  const auto& blocks = run_->Log().Blocks();
  return blocks.empty() ? 0 : blocks.back().line;
}

Vec3 MatchCase::PlaceCueBall(int k, double designX, double designY) {
  Player& player = (*run_)[k];
  const ViewOnScreen& v = player.View();
  // The design point is first turned into whole pixels of this player's layout, and everything
  // below works from those pixels, because that is where the click lands.
  const int x = v.X(designX), y = v.Y(designY);
  const std::size_t line = LastLine();
  std::optional<LoggedBlock> placed;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepLimitMs);
  // The limit is checked only between rounds, so the last wait can overrun it by about a second. A
  // failed pointer move or click ends the loop at once.
  while (!placed && std::chrono::steady_clock::now() < limit) {
    if (!MoveInView(player, x, y) || !player.Xdotool({"click", "1"})) break;
    placed = run_->Log().WaitForBlock(
        From(conn_[k], [&](const LoggedBlock& b) { return b.line > line && Action(kCuePlaced)(b); }), 1000);
  }
  EXPECT_TRUE(placed) << player.Account() << " could not place the cue ball\n" << run_->Diagnostics();
  const Vec3 spot = ScreenToTable(x, y, v.scale);
  if (!placed) return spot;
  // The wire rounds halves to even.
  EXPECT_EQ(placed->SignedWord(kPointAt), std::nearbyint(spot.x.Float()));
  // The y word follows x two bytes on, at 59. In the default rounding mode nearbyint takes 10.5 to
  // 10 and 11.5 to 12, where std::round would give 11 for the first.
  EXPECT_EQ(placed->SignedWord(kPointAt + 2), std::nearbyint(spot.y.Float()));
  for (int j = 0; j < 2; ++j) {
    Expect(To(conn_[j], [&](const LoggedBlock& b) { return b.line > placed->line && Action(kCuePlaced)(b); }),
           "the placement did not reach " + (*run_)[j].Account());
  }
  return spot;
}

// The planner must hold the table as it stands before the shot and use player k's scale, since the
// plan's aim is in that player's pixels. On an early return the report and prediction are still
// empty.
PlayedShot MatchCase::Play(int k, const ShotPlanner& planner, const PlannedShot& plan) {
  PlayedShot shot{plan, {}, {}};
  Player& player = (*run_)[k];
  const std::size_t line = LastLine();
  // Aiming has begun once the aim leaves as tracks.
  EXPECT_TRUE(MoveInView(player, plan.aimX, plan.aimY));
  Expect(From(conn_[k], [&](const LoggedBlock& b) { return b.line > line && Action(kAimTrack)(b); }),
         player.Account() + " does not aim");
  // HasFailure also counts failures from earlier steps of the test, so no shot is played once
  // something has gone wrong.
  if (::testing::Test::HasFailure()) return shot;
  std::string readings;
  const auto released = ShootWithin(player, plan.aimX, plan.aimY, plan.powerLow, plan.powerHigh, kStepLimitMs, &readings);
  EXPECT_TRUE(released) << "the bar never showed " << plan.powerLow << ".." << plan.powerHigh << ": " << readings;
  shot.report = Expect(From(conn_[k], [&](const LoggedBlock& b) { return b.line > line && b.Type() == kShotReport; }),
                       "no shot report from " + player.Account());
  const int power = shot.report.bytes[kReportPower];
  EXPECT_GE(power, plan.powerLow) << "the release came late; the bar read " << readings;
  EXPECT_LE(power, plan.powerHigh) << "the release came late; the bar read " << readings;
  // The plan allows a range of powers and the release can land anywhere in it, so the prediction
  // uses the power reported. With a range of 40..44 and a report of 42, the shot is simulated at
  // 42.
  shot.predicted = planner.Simulate(plan.aimX, plan.aimY, power);
  return shot;
}

void MatchCase::ExpectCheckAndVerdicts(const PlayedShot& shot, std::uint8_t verdict) {
  // The report's connection identifies the shooter, so conn_ must still hold the number that was
  // current when the shot was played.
  const int shooter = shot.report.conn == conn_[0] ? 0 : 1;
  const LoggedBlock check = Expect(From(conn_[1 - shooter], [&](const LoggedBlock& b) {
    return b.line > shot.report.line && b.Type() == kCheckOrVerdict;
  }), "no shot check from " + (*run_)[1 - shooter].Account());
  const auto reported = ShotPositions(shot.report);
  const auto checked = ShotPositions(check);
  // Tables are compared only when the shot should be confirmed and both blocks decode. The
  // comparison is exact, with no tolerance, as both clients must reach the same rest positions.
  if (reported && checked && verdict == kVerdictOk) {
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ((*checked)[i].x, (*reported)[i].x) << "ball " << i;
      EXPECT_EQ((*checked)[i].y, (*reported)[i].y) << "ball " << i;
      EXPECT_EQ((*checked)[i].onTable, (*reported)[i].onTable) << "ball " << i;
    }
  }
  for (int k = 0; k < 2; ++k) {
    const LoggedBlock got = Expect(To(conn_[k], [&](const LoggedBlock& b) {
      return b.line > shot.report.line && b.Type() == kCheckOrVerdict;
    }), "no verdict to " + (*run_)[k].Account());
    EXPECT_EQ(got.bytes[kVerdictCode], verdict) << (*run_)[k].Account();
  }
}

std::array<LoggedBall, 16> MatchCase::TableAfter(const PlayedShot& shot) const {
  return ShotPositions(shot.report).value_or(std::array<LoggedBall, 16>{});
}

// The planner works in player k's pixels, so a plan made for one player does not fit the other's
// layout.
ShotPlanner MatchCase::PlannerFor(int k, const std::array<LoggedBall, 16>& table) const {
  return ShotPlanner(table, (*run_)[k].View().scale);
}

// Undefined-behaviour reports can say just "runtime error" without naming a sanitizer, hence two
// searches. Call it last, as it sees only what the two clients have logged so far.
void MatchCase::ExpectNoSanitizerReport() {
  const std::string logs = run_->First().Log() + run_->Second().Log();
  EXPECT_EQ(logs.find("Sanitizer"), std::string::npos) << logs;
  EXPECT_EQ(logs.find("runtime error"), std::string::npos) << logs;
}

PlayedShot MatchCase::StakesAndBreak() {
  StartGameWithStakes();
  if (HasFailure()) return {};
  const Vec3 spot = PlaceCueBall(0, kBreakSpotX, kBreakSpotY);
  // The simulation starts from the table point of the clicked pixel, not from the design
  // constants, because a slightly different start could change where the balls come to rest.
  const ShotPlanner planner = ShotPlanner::FromRack(run_->First().View().scale, spot.x.Float(), spot.y.Float());
  const PlannedShot plan = planner.Plan(ShotGoal::BallAndCushion);
  EXPECT_TRUE(plan.found);
  if (HasFailure()) return {};
  const PlayedShot shot = Play(0, planner, plan);
  KeepBoth("break");
  if (HasFailure()) return shot;
  // The report's power predicts the shot: the same facts and the same table at rest.
  const LoggedBlock& report = shot.report;
  EXPECT_EQ(report.bytes[kTailFirstHit], shot.predicted.firstBallHit);
  EXPECT_EQ(report.bytes[kTailCushion], shot.predicted.cushion ? 1 : 2);
  EXPECT_EQ(report.bytes[kTailPotted], shot.predicted.potted.size());
  EXPECT_EQ(OpenTableTurn(shot.predicted, true), TurnAfter::OtherPlayer);
  EXPECT_EQ(report.bytes[kTailOutcome], 3) << "a legal shot that pockets nothing";
  const std::array<LoggedBall, 16> reported = TableAfter(shot);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(reported[i].x, shot.predicted.rest[i].x) << "ball " << i;
    EXPECT_EQ(reported[i].y, shot.predicted.rest[i].y) << "ball " << i;
  }
  // Player 2's client, on the small layout, simulated the same shot: its check carries the same
  // table, and the server confirms the shot to both.
  ExpectCheckAndVerdicts(shot);
  return shot;
}

PlayedShot MatchCase::PotTheBlackFromHand(int k, const std::array<LoggedBall, 16>& table) {
  const ViewOnScreen& v = (*run_)[k].View();
  // The placement box is converted from design units to this player's pixels, so each candidate
  // place is one the pointer can reach.
  const PlannedPlacement hand = PlannerFor(k, table).PlanFromHand(ShotGoal::PotBlack, v.X(kBoxLeft), v.Y(kBoxTop),
                                                                   v.X(kBoxRight), v.Y(kBoxBottom));
  EXPECT_TRUE(hand.found) << "no place in hand pockets the black";
  if (!hand.found) return {};
  // The design point of the pixel chosen, which PlaceCueBall turns back into that pixel.
  const Vec3 spot = PlaceCueBall(k, hand.placeX / v.scale, hand.placeY / v.scale);
  ShotPlanner planner = PlannerFor(k, table);
  // `table` still has the cue ball as the last shot left it, so it is moved to the chosen spot
  // before the shot is simulated.
  planner.PlaceCueBall(spot.x.Float(), spot.y.Float());
  const PlayedShot shot = Play(k, planner, hand.shot);
  if (HasFailure()) return shot;
  EXPECT_TRUE(shot.predicted.Potted(8));
  EXPECT_EQ(shot.report.bytes[kTailOutcome], 7) << "the rack is over";
  ExpectCheckAndVerdicts(shot);
  return shot;
}

std::pair<int, bool> MatchCase::WhoseTurn(std::size_t since, int limitMs) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (int step = 0; std::chrono::steady_clock::now() < limit; ++step) {
    // The pointer shifts by a pixel each round and jumps back after 50, from 149 to 100 in x, so
    // it keeps moving for whichever client has the turn.
    for (int k = 0; k < 2; ++k) MoveInView((*run_)[k], 100 + step % 50, 200 + step % 50);
    const auto track = run_->Log().WaitForBlock([&](const LoggedBlock& b) {
      // Only incoming blocks count, since an outgoing one carries the receiver's connection.
      // `since` must lie after the previous turn's tracks, or one of those would answer.
      return b.line > since && b.in && (Action(kAimTrack)(b) || Action(kPlaceTrack)(b));
    }, kTrackWaitMs);
    // A placement track from player 1 gives {0, true}; an aim track from player 2 gives {1,
    // false}.
    if (track) return {track->conn == conn_[0] ? 0 : 1, Action(kPlaceTrack)(*track)};
  }
  return {-1, false};
}
