// The whole start-up of the real client, on a display of its own for each layout: zekal8-lobby
// starts zekal8 with a command line for zekal8-server; the lobby is restored, then minimised
// when the window shows, the login is accepted, and the practice table is drawn. A screenshot
// of each layout is kept under artefacts/. Closing the lobby window ends the server, and the
// client ends with it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/client_through_lobby.h"

namespace {

struct Layout {
  const char* name;
  int screenWidth, screenHeight;
  int windowWidth, windowHeight;
  int viewLeft, viewTop, viewWidth, viewHeight;  // the table view on the screen
};

bool Bright(platform::Rgba p) {
  return platform::RedOf(p) > 200 && platform::GreenOf(p) > 200 && platform::BlueOf(p) > 200;
}
bool Black(platform::Rgba p) { return platform::RedOf(p) + platform::GreenOf(p) + platform::BlueOf(p) < 24; }

// The rack is drawn: the view's middle is not black, and the cue ball shows in its left half.
bool TableDrawn(const platform::Image& view) {
  if (view.width == 0 || Black(view.At(view.width / 2, view.height / 2))) return false;
  for (int y = view.height / 3; y < 2 * view.height / 3; ++y) {
    for (int x = 0; x < view.width / 2; ++x) {
      if (Bright(view.At(x, y))) return true;
    }
  }
  return false;
}

// The own player's card is filled: its white text shows on its plate above the table view, on
// the right (between the clock picture of the large layout and that of the small one).
bool OwnCardShown(const platform::Image& strip) {
  for (int y = 0; y < strip.height; ++y) {
    for (int x = 0; x < strip.width; ++x) {
      if (Bright(strip.At(x, y))) return true;
    }
  }
  return false;
}

class StartUpThroughTheLobby : public ::testing::TestWithParam<Layout> {};

TEST_P(StartUpThroughTheLobby, ReachesThePracticeTableAndEndsWithTheLobby) {
  const Layout& layout = GetParam();
  if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "needs Xvfb";
  ClientThroughTheLobby run;
  const std::string failure = run.Start(layout.screenWidth, layout.screenHeight, 20000);
  ASSERT_EQ(failure, "");
  // The lobby's lines up to the accepted login (its second 771).
  const std::vector<std::string>& lines = run.LobbyLines();
  ASSERT_EQ(lines.size(), 7u) << run.Log();
  EXPECT_EQ(lines[0].rfind("lobby window 0x", 0), 0u);
  EXPECT_EQ(lines[1].rfind("client started ", 0), 0u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
            (std::vector<std::string>{"syscommand restore", "syscommand minimise", "notice 22 0 0", "notice 771 0 0",
                                      "notice 771 0 0"}));
  const pid_t client = run.Client();

  // The window at the screen's top-left corner, in the layout's size, and the rack drawn in its
  // table view.
  ScreenReader screen(run.Display());
  ASSERT_TRUE(screen.ok());
  bool drawn = false, card = false;
  const int cardLeft = layout.viewLeft + layout.viewWidth * 69 / 100, cardTop = layout.viewTop / 4;
  const int cardWidth = layout.viewWidth * 17 / 100;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!(drawn && card) && std::chrono::steady_clock::now() < limit) {
    drawn = TableDrawn(screen.Read(layout.viewLeft, layout.viewTop, layout.viewWidth, layout.viewHeight));
    card = OwnCardShown(screen.Read(cardLeft, cardTop, cardWidth, layout.viewTop - cardTop));
    if (!(drawn && card)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::filesystem::create_directories("artefacts");
  const std::string shot = std::string("artefacts/start_up_") + layout.name + ".png";
  EXPECT_TRUE(platform::SavePng(screen.ReadAll(), shot));
  std::printf("screenshot: %s\n", std::filesystem::absolute(shot).c_str());
  EXPECT_TRUE(drawn) << "the practice table was not drawn within 20 s; see " << shot;
  EXPECT_TRUE(card) << "the own card was not filled within 20 s; see " << shot;
  const FoundWindow window = FindTopLevel(run.Display(), "Zekal8");
  ASSERT_TRUE(window.found);
  EXPECT_EQ(window.x, 0);
  EXPECT_EQ(window.y, 0);
  EXPECT_EQ(window.width, layout.windowWidth);
  EXPECT_EQ(window.height, layout.windowHeight);

  // Closing the lobby window ends the server, and the client goes with them.
  run.CloseLobby();
  EXPECT_TRUE(run.Lobby().Wait(10000));
  EXPECT_TRUE(run.Server().Wait(10000));
  EXPECT_TRUE(EndsWithin(client, 15000));
}

INSTANTIATE_TEST_SUITE_P(Layouts, StartUpThroughTheLobby,
                         ::testing::Values(Layout{"large", 1280, 1024, 1040, 796, 8, 124, 1024, 558},
                                           Layout{"small", 1024, 600, 1024, 600, 0, 81, 800, 436}),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
