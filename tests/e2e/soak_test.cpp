// The soak of a match (scripts/soak; not a test of the regular runs): random legal-looking shots,
// aimed at a ball with a random strike point and elevation, game after game, until at least a
// hundred shots have been relayed. It passes when no shot is judged a mismatch, neither client's
// output holds a sanitizer's report, each client's resident memory stays within 10 % of what it
// was after the first game, and each Hero.xml holds one entry per finished game. It prints the
// counts.
#include <fstream>
#include <iterator>
#include <random>

#include "e2e/match_case.h"

namespace {

using namespace match_bytes;

constexpr int kShotsWanted = 100, kGamesWanted = 3, kMostTurnsWithoutShot = 10, kMostShots = 400;
// After this many random shots in a game, the black is pocketed when the planner finds a way,
// so that games come to their end.
constexpr int kRandomShotsPerGame = 30;
constexpr double kMemoryDrift = 0.10;
// Design pixels of the cue panel: the cue-ball disc (centre, radius) and the elevation fan.
constexpr double kDiscX = 59, kDiscY = 725, kDiscRadius = 24;
constexpr double kFanLeft = 102, kFanRight = 183, kFanTop = 674, kFanBottom = 758;
constexpr double kLevelCueX = 150, kLevelCueY = 755;  // on the fan's pivot line: elevation 0

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

int HeroEntries(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int entries = 0;
  for (std::size_t at = 0; (at = text.find("JU_", at)) != std::string::npos; ++at) ++entries;
  return entries;
}

class Soak : public MatchCase {};

TEST_F(Soak, RandomShotsGameAfterGame) {
  StartPlayers("soak");
  std::mt19937 random(20261219);
  const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  StartGameWithStakes();
  ASSERT_FALSE(HasFailure());
  int shots = 0, games = 0, mismatches = 0, idleTurns = 0;
  long memoryAfterFirst[2] = {0, 0};
  std::array<LoggedBall, 16> table = ShotPlanner::Rack();
  std::size_t line = LastLine();
  int shotsThisGame = 0;
  while ((shots < kShotsWanted || games < kGamesWanted) && shots < kMostShots && idleTurns < kMostTurnsWithoutShot) {
    // Whose turn it is: the player whose client sends tracks while its pointer moves.
    int shooter = -1;
    bool inHand = false;
    for (int attempt = 0; attempt < 20 && shooter < 0; ++attempt) {
      for (int k = 0; k < 2; ++k) MoveInView((*run_)[k], 100 + attempt, 200 + attempt);
      const auto track = run_->Log().WaitForBlock([&](const LoggedBlock& b) {
        return b.line > line && b.in && (Action(kAimTrack)(b) || Action(kPlaceTrack)(b));
      }, 1500);
      if (track) {
        shooter = track->conn == conn_[0] ? 0 : 1;
        inHand = Action(kPlaceTrack)(*track);
      }
    }
    if (shooter < 0) {
      ++idleTurns;
      continue;
    }
    Player& player = (*run_)[shooter];
    const ViewOnScreen& v = player.View();
    const bool endTheGame = shotsThisGame >= kRandomShotsPerGame;
    PlannedShot black;
    if (inHand) {
      // A free place of the box, from which a ball can be touched, or the black pocketed once
      // the game should end.
      PlannedPlacement hand;
      if (endTheGame)
        hand = PlannerFor(shooter, table).PlanFromHand(ShotGoal::PotBlack, v.X(kBoxLeft), v.Y(kBoxTop), v.X(kBoxRight),
                                                       v.Y(kBoxBottom));
      if (hand.found) black = hand.shot;
      if (!hand.found)
        hand = PlannerFor(shooter, table).PlanFromHand(ShotGoal::BallAndCushion, v.X(kBoxLeft), v.Y(kBoxTop),
                                                       v.X(kBoxRight), v.Y(kBoxBottom));
      const Vec3 spot = hand.found ? PlaceCueBall(shooter, hand.placeX / v.scale, hand.placeY / v.scale)
                                   : PlaceCueBall(shooter, kBreakSpotX, kBreakSpotY);
      if (HasFailure()) break;
      table[0] = {static_cast<int>(std::lround(spot.x.Float())), static_cast<int>(std::lround(spot.y.Float())), true};
    }
    // A random strike point on the disc and a random elevation, then a shot at a random ball; a
    // shot that ends the game strikes the centre with a level cue, as it was planned.
    const double angle = uniform(0, 6.283), reach = endTheGame ? 0 : uniform(0, kDiscRadius);
    ClickDesign(player, kDiscX + reach * std::cos(angle), kDiscY + reach * std::sin(angle));
    if (endTheGame)
      ClickDesign(player, kLevelCueX, kLevelCueY);
    else
      ClickDesign(player, uniform(kFanLeft, kFanRight), uniform(kFanTop, kFanBottom));
    std::vector<int> balls;
    for (int i = 1; i < 16; ++i)
      if (table[static_cast<std::size_t>(i)].onTable) balls.push_back(i);
    const int target = balls.empty() ? 8 : balls[std::uniform_int_distribution<std::size_t>(0, balls.size() - 1)(random)];
    const Vec2 at = TableToScreen(Vec3{double(table[target].x), double(table[target].y), 0.0}, v.scale);
    PlannedShot plan;
    plan.aimX = std::clamp(static_cast<int>(at.x.Float() + uniform(-6, 6)), 4, v.width - 5);
    plan.aimY = std::clamp(static_cast<int>(at.y.Float() + uniform(-6, 6)), 4, v.height - 5);
    plan.powerLow = static_cast<int>(uniform(10, 80));
    plan.powerHigh = plan.powerLow + 20;
    if (endTheGame && !inHand) black = PlannerFor(shooter, table).Plan(ShotGoal::PotBlack, {}, ShotPlanner::kPlacedMargin);
    if (black.found) plan = black;
    line = LastLine();
    const PlayedShot shot = Play(shooter, PlannerFor(shooter, table), plan);
    ++shotsThisGame;
    if (HasFailure()) break;
    ++shots;
    table = TableAfter(shot);
    const LoggedBlock verdict = Expect(To(conn_[shooter], [&](const LoggedBlock& b) {
      return b.line > shot.report.line && b.Type() == kCheckOrVerdict;
    }), "no verdict");
    mismatches += verdict.bytes[kVerdictCode] == kVerdictMismatch;
    line = verdict.line;
    // The rack is over: the result, then the continue clocks start the next game.
    if (shot.report.bytes[kTailOutcome] == 7) {
      ++games;
      // The result may leave before the verdict.
      const LoggedBlock result = Expect(To(conn_[0], [&](const LoggedBlock& b) {
        return b.line > shot.report.line && b.Type() == kGameResult;
      }), "no result");
      if (games == 1) {
        for (int k = 0; k < 2; ++k) memoryAfterFirst[k] = ResidentKb((*run_)[k].Client());
      }
      StartGameWithStakes(games + 1, false, result.line);
      if (HasFailure()) break;
      table = ShotPlanner::Rack();
      line = LastLine();
      shotsThisGame = 0;
    }
  }
  std::printf("soak: %d shots relayed, %d games finished, %d mismatches\n", shots, games, mismatches);
  EXPECT_GE(shots, kShotsWanted);
  EXPECT_EQ(mismatches, 0);
  for (int k = 0; k < 2; ++k) {
    const long now = ResidentKb((*run_)[k].Client());
    std::printf("soak: %s resident memory %ld kB after the first game, %ld kB at the end\n",
                (*run_)[k].Account().c_str(), memoryAfterFirst[k], now);
    EXPECT_GT(memoryAfterFirst[k], 0) << "no game was finished";
    EXPECT_LE(std::abs(now - memoryAfterFirst[k]), kMemoryDrift * memoryAfterFirst[k]);
    EXPECT_EQ(HeroEntries((*run_)[k].HeroXml()), games) << (*run_)[k].HeroXml();
  }
  ExpectNoSanitizerReport();
}

}  // namespace
