// The whole start-up of the real client, on a display of its own for each layout: zekal8-lobby
// starts zekal8 with a command line for zekal8-server; the lobby is restored, then minimised
// when the window shows, the login is accepted, and the practice table is drawn. A screenshot
// of each layout is kept under artefacts/. Closing the lobby window ends the server, and the
// client ends with it. The secrets never show in the client's argument vector, and a start that
// fails ends at the lobby.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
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

// How a start goes: a direct login, or a start that fails and goes back to the lobby.
enum class Start { Login, ServerRefused, ProxyRefused, ProxySilent };
struct StartCase {
  const char* name;
  Start start;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartsThroughTheLobby : public ::testing::TestWithParam<StartCase> {};

// The login key and the proxy password never show in the client's argument vector once its
// start-up has begun: neither on a direct login nor while a proxy keeps it waiting; the argument
// that held them is blanked whole. A start that fails ends with the lobby restored, shown over
// the idle window, and nothing minimises it afterwards.
TEST_P(StartsThroughTheLobby, TheSecretsNeverShowAndAFailedStartEndsAtTheLobby) {
  const StartCase& c = GetParam();
  if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "needs Xvfb";
  ClosedPort closed;
  SilentProxy silent;
  ASSERT_NE(silent.port(), 0);
  std::vector<std::string> options;
  if (c.start == Start::ServerRefused) options = {"--port", std::to_string(closed.port())};
  if (c.start == Start::ProxyRefused || c.start == Start::ProxySilent) {
    const int proxyPort = c.start == Start::ProxyRefused ? closed.port() : silent.port();
    options = {"--proxy-type", "5", "--proxy-host", "127.0.0.1", "--proxy-port", std::to_string(proxyPort),
               "--proxy-user", "nobody", "--proxy-password", "Pw-proxy9"};
  }
  ClientThroughTheLobby run;
  ASSERT_EQ(run.Launch(1280, 1024, options), "");
  ArgumentWatch watch(run.Client(), {"Key-4t2w", "Pw-proxy9"});

  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(25);
  if (c.start == Start::Login) {
    int accepted = 0;
    while (accepted < 2 && std::chrono::steady_clock::now() < limit) {
      const auto line = run.ReadLobbyLine(1000);
      if (line && *line == "notice 771 0 0") ++accepted;
    }
    EXPECT_EQ(accepted, 2) << run.Log();
  } else {
    while (run.Log().find("back to the lobby") == std::string::npos && std::chrono::steady_clock::now() < limit) {
      run.ReadLobbyLine(200);
    }
    ASSERT_NE(run.Log().find("back to the lobby"), std::string::npos) << run.Log();
    // Whatever the client still sends the lobby comes within a second.
    while (run.ReadLobbyLine(1000)) {
    }
    std::string lastCommand;
    for (const std::string& line : run.LobbyLines()) {
      if (line.rfind("syscommand ", 0) == 0) lastCommand = line;
    }
    EXPECT_EQ(lastCommand, "syscommand restore") << run.Log();
    const int lobby = StackPlace(run.Display(), "Morvale");
    EXPECT_GE(lobby, 0) << "the lobby window is not shown";
    EXPECT_GT(lobby, StackPlace(run.Display(), "Zekal8")) << "the lobby is not over the client's window";
  }
  watch.Stop();
  EXPECT_GT(watch.Reads(), 0);
  EXPECT_EQ(watch.Leaks(), 0) << "a secret showed in the argument vector after the start-up had begun";
  const std::string last = watch.Last();
  EXPECT_EQ(last.find('$'), std::string::npos) << last;
  EXPECT_EQ(last.find("Key-4t2w"), std::string::npos) << last;
  EXPECT_EQ(last.find("Pw-proxy9"), std::string::npos) << last;
}

INSTANTIATE_TEST_SUITE_P(Starts, StartsThroughTheLobby,
                         ::testing::Values(StartCase{"Login", Start::Login},
                                           StartCase{"ServerRefused", Start::ServerRefused},
                                           StartCase{"ProxyRefused", Start::ProxyRefused},
                                           StartCase{"ProxySilent", Start::ProxySilent}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Layouts, StartUpThroughTheLobby,
                         ::testing::Values(Layout{"large", 1280, 1024, 1040, 796, 8, 124, 1024, 558},
                                           Layout{"small", 1024, 600, 1024, 600, 0, 81, 800, 436}),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
