// Two real clients meet at one table through zekal8-server, each started by its own lobby on its
// own screen: player 1 on the large layout, player 2 on the small one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/two_players.h"

namespace {

// The other player's card on the left above the table view and the own one on the right, in
// design pixels of the game area: nickname, gold and level lines, 163 pixels wide.
constexpr double kOtherCardLeft = 168, kOwnCardLeft = 705, kCardTop = 10, kCardHeight = 60;
constexpr int kCardWidth = 163;
constexpr int kTextPixels = 20;  // a few characters of white text
constexpr int kStepLimitMs = 30000;

int CardText(const Player& player, const platform::Image& screen, double left) {
  const ViewOnScreen& v = player.View();
  return BrightPixels(screen, v.X(left), v.Y(kCardTop), kCardWidth, v.Y(kCardHeight));
}

bool NoSanitizerReport(const std::string& log) {
  return log.find("Sanitizer") == std::string::npos && log.find("runtime error") == std::string::npos;
}

// Polls the screen until both cards show text, or the limit passes; the last reading in `shot`.
bool BothCardsShown(const Player& player, platform::Image& shot) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepLimitMs);
  for (;;) {
    shot = player.Screen();
    if (CardText(player, shot, kOwnCardLeft) >= kTextPixels && CardText(player, shot, kOtherCardLeft) >= kTextPixels)
      return true;
    if (std::chrono::steady_clock::now() >= limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

TEST(TwoPlayers, BothLogInOnTheirOwnScreensAndSeeEachOthersCards) {
  if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "needs Xvfb";
  TwoPlayers run("login");
  ASSERT_EQ(run.StartFirst(), "");
  Player& first = run.First();
  Player& second = run.Second();

  // Alone at the table: player 1's own card, and no card of another player.
  platform::Image alone;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepLimitMs);
  do {
    alone = first.Screen();
  } while (CardText(first, alone, kOwnCardLeft) < kTextPixels && std::chrono::steady_clock::now() < limit);
  first.Keep(alone, run.ShotName(0, "1_alone"));
  EXPECT_GE(CardText(first, alone, kOwnCardLeft), kTextPixels);
  EXPECT_EQ(CardText(first, alone, kOtherCardLeft), 0);

  ASSERT_EQ(run.StartSecond(), "");
  // Each screen shows both cards: the newcomer's reached player 1, player 1's the newcomer.
  for (int k = 0; k < 2; ++k) {
    platform::Image shot;
    const bool shown = BothCardsShown(run[k], shot);
    const std::string path = run[k].Keep(shot, run.ShotName(k, "2_both_seated"));
    EXPECT_TRUE(shown) << run[k].Account() << " does not show both cards; see " << path << "\n" << run.Diagnostics();
  }

  // The block log: each connection got both cards, its own first, each naming its seat.
  BlockLog& log = run.Log();
  log.Refresh();
  for (int k = 0; k < 2; ++k) {
    const unsigned conn = log.ConnectionOf(run[k].Account());
    ASSERT_NE(conn, 0u) << run.Diagnostics();
    std::vector<int> described;
    for (const LoggedBlock& b : log.Find(20, false, conn)) described.push_back(b.bytes[226]);
    EXPECT_EQ(described, (std::vector<int>{k + 1, 2 - k})) << run[k].Account();
  }
  EXPECT_EQ(first.CountLines("login accepted"), 1u) << first.Log();
  EXPECT_EQ(second.CountLines("login accepted"), 1u) << second.Log();
  EXPECT_TRUE(NoSanitizerReport(first.Log() + second.Log())) << run.Diagnostics();
}

}  // namespace
