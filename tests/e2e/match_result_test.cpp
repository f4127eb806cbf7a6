// A game played to its result: the black drops, both screens show the results panel, each
// client's session history gains the game, the continue clocks make both players ready on their
// own, the ready marks show, and the second game starts with the other player breaking.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "e2e/match_case.h"

namespace {

using namespace match_bytes;
constexpr std::uint8_t kPlayerReady = 23;
// The report's outcome of a shot that ends the rack.
constexpr std::uint8_t kRackOver = 7;
// The continue clock runs 10 s before it makes the player ready.
constexpr int kContinueLimitMs = 20000;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The middle of the table view, in design pixels of the view, where the results panel lies.
constexpr double kPanelMiddleX = 512, kPanelMiddleY = 200;
constexpr int kPatch = 40;

// Nothing of the cloth shows in a patch of the table's middle: a panel lies over it.
bool PanelOverTable(const Player& player, const platform::Image& screen) {
  const ViewOnScreen& v = player.View();
  const int left = v.left + v.X(kPanelMiddleX) - kPatch / 2, top = v.top + v.Y(kPanelMiddleY) - kPatch / 2;
  int cloth = 0;
  for (int y = top; y < top + kPatch; ++y) {
    for (int x = left; x < left + kPatch; ++x) {
      const platform::Rgba p = screen.At(x, y);
      cloth += platform::GreenOf(p) > platform::RedOf(p) + 30 && platform::GreenOf(p) > platform::BlueOf(p) + 20;
    }
  }
  return cloth == 0;
}

class MatchResult : public MatchCase {
 protected:
  // Plays on from the table until the black drops: a shot that pockets it when the planner finds
  // one (from a place in hand when the shooter has the ball in hand). Else, from a place in hand,
  // a ball and a cushion, which moves the balls and passes the turn; from where the cue ball lies,
  // the cue ball pocketed, which gives the other player the ball in hand and with it a better
  // chance at the black. The shot that pocketed the black.
  PlayedShot PlayUntilTheBlackDrops(std::array<LoggedBall, 16> table, std::size_t since) {
    for (int shot = 0; shot < kMostShots; ++shot) {
      const auto [shooter, inHand] = WhoseTurn(since);
      EXPECT_GE(shooter, 0) << "nobody has the turn\n" << run_->Diagnostics();
      if (shooter < 0) return {};
      const ViewOnScreen& v = (*run_)[shooter].View();
      ShotPlanner planner = PlannerFor(shooter, table);
      PlannedShot plan;
      bool black = false;
      if (inHand) {
        PlannedPlacement hand = planner.PlanFromHand(ShotGoal::PotBlack, v.X(kBoxLeft), v.Y(kBoxTop), v.X(kBoxRight), v.Y(kBoxBottom));
        black = hand.found;
        if (!black)
          hand = planner.PlanFromHand(ShotGoal::BallAndCushion, v.X(kBoxLeft), v.Y(kBoxTop), v.X(kBoxRight), v.Y(kBoxBottom));
        EXPECT_TRUE(hand.found) << "no place in hand to play from";
        if (!hand.found) return {};
        const Vec3 spot = PlaceCueBall(shooter, hand.placeX / v.scale, hand.placeY / v.scale);
        planner.PlaceCueBall(spot.x.Float(), spot.y.Float());
        plan = hand.shot;
      } else {
        // One pixel of margin: a miss only means another turn.
        plan = planner.Plan(ShotGoal::PotBlack, {}, ShotPlanner::kPlacedMargin);
        black = plan.found;
        if (!black) plan = planner.Plan(ShotGoal::ScratchCueBall);
        if (!plan.found) plan = planner.Plan(ShotGoal::BallAndCushion);
        EXPECT_TRUE(plan.found) << "no shot to play";
        if (!plan.found) return {};
      }
      const PlayedShot played = Play(shooter, planner, plan);
      if (HasFailure()) return played;
      ExpectCheckAndVerdicts(played);
      // The shooter's own report says whether the rack is over: the planner's replay can miss
      // by a few table units where the clients, which agree with each other, do not.
      if (played.report.bytes[kTailOutcome] == kRackOver) return played;
      if (black || played.predicted.Potted(8)) std::printf("the black was planned to drop and stayed: play goes on\n");
      table = TableAfter(played);
      since = played.report.line;
    }
    ADD_FAILURE() << "the black did not drop in " << kMostShots << " shots";
    return {};
  }
  static constexpr int kMostShots = 30;
};

TEST_F(MatchResult, AGameEndsWithItsResultOnBothScreensAndTheNextStartsWithTheOtherBreaker) {
  StartPlayers("result");
  const PlayedShot brk = StakesAndBreak();
  ASSERT_FALSE(HasFailure());
  // Player 2 plays on from the break until the black drops.
  const PlayedShot black = PlayUntilTheBlackDrops(TableAfter(brk), brk.report.line);
  ASSERT_FALSE(HasFailure());
  const std::size_t beforeBlack = black.report.line;

  // The result reaches both, and each client records the game in its session history.
  const auto after = [beforeBlack](const LoggedBlock& b) { return b.line > beforeBlack; };
  for (int k = 0; k < 2; ++k)
    Expect(To(conn_[k], [&](const LoggedBlock& b) { return after(b) && b.Type() == kGameResult; }),
           "no result to " + (*run_)[k].Account());
  for (int k = 0; k < 2; ++k) {
    const std::string hero = (*run_)[k].HeroXml();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepLimitMs);
    while (Read(hero).find("JU_1") == std::string::npos && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string text = Read(hero);
    EXPECT_NE(text.find("JU_1"), std::string::npos) << hero << ":\n" << text;
    EXPECT_EQ(text.find("JU_2"), std::string::npos) << hero << ":\n" << text;
  }
  // The results panel covers the middle of the table on both screens once the playback is over.
  for (int k = 0; k < 2; ++k) {
    Player& player = (*run_)[k];
    platform::Image shot;
    const bool shown = WaitForScreen(player, kStepLimitMs, shot, [&](const platform::Image& s) { return PanelOverTable(player, s); });
    const std::string path = player.Keep(shot, run_->ShotName(k, "results"));
    EXPECT_TRUE(shown) << player.Account() << " shows no results panel; see " << path;
  }

  // Nobody presses anything: each continue clock runs out and sends the ready command; the
  // server announces both, and the ready marks show.
  for (int k = 0; k < 2; ++k)
    Expect(From(conn_[k], [&](const LoggedBlock& b) { return after(b) && b.Type() == kSeatCommand && b.Flag() == 1; }),
           "the continue clock of " + (*run_)[k].Account() + " sent no ready", kContinueLimitMs);
  Expect(To(conn_[0], [&](const LoggedBlock& b) { return after(b) && b.Type() == kPlayerReady; }), "no ready mark");
  KeepBoth("ready_marks");
  // The second game: player 2 breaks.
  StartGameWithStakes(2, false, beforeBlack);
  ASSERT_FALSE(HasFailure());
  Expect(To(conn_[1], [&](const LoggedBlock& b) { return after(b) && b.Type() == kGameStart && b.Seat() == 2; }),
         "player 2 does not break the second game");
  ExpectNoSanitizerReport();
}

}  // namespace
