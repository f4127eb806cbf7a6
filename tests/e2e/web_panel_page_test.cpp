// The web panel of the real client, on a display of its own for each layout: the server
// stand-in names its page in the login reply, and the page is seen on the screen in the
// mascot's place, at the panel's size. A screenshot of each layout is kept under artefacts/.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "common/temp_dir.h"
#include "e2e/client_through_lobby.h"

namespace {

struct Layout {
  const char* name;
  int screenWidth, screenHeight;
  int left, top, width, height;  // the panel on the screen
};

// The smallest rectangle that holds every pixel of the page's colour.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};
Box PageBox(const platform::Image& screen) {
  Box box;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const platform::Rgba p = screen.At(x, y);
      if (platform::RedOf(p) == 255 && platform::GreenOf(p) == 0 && platform::BlueOf(p) == 255) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
    }
  }
  return box;
}

class WebPanelThroughTheLobby : public ::testing::TestWithParam<Layout> {};

TEST_P(WebPanelThroughTheLobby, ShowsThePageNamedByTheLoginInTheMascotsPlace) {
  const Layout& layout = GetParam();
  if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "needs Xvfb";
  if (!std::filesystem::exists(std::filesystem::path(ZK_CLIENT_PROGRAM).parent_path() / "zekal8-web")) {
    GTEST_SKIP() << "built without WebKitGTK";
  }
  TempDir dir;
  TempDir::Write(dir.File("page.html"), "<html><body style='margin:0;background:#ff00ff'></body></html>");
  ClientThroughTheLobby run;
  ASSERT_EQ(run.Start(layout.screenWidth, layout.screenHeight, 20000, {"--web-page", dir.File("page.html")}), "");

  ScreenReader screen(run.Display());
  ASSERT_TRUE(screen.ok());
  Box box;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < limit) {
    box = PageBox(screen.ReadAll());
    if (box.right >= 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::filesystem::create_directories("artefacts");
  const std::string shot = std::string("artefacts/web_panel_") + layout.name + ".png";
  EXPECT_TRUE(platform::SavePng(screen.ReadAll(), shot));
  std::printf("screenshot: %s\n", std::filesystem::absolute(shot).c_str());
  ASSERT_GE(box.right, 0) << "the page was not seen within 30 s; see " << shot << "\n" << run.Log();
  EXPECT_EQ(box.left, layout.left);
  EXPECT_EQ(box.top, layout.top);
  EXPECT_EQ(box.Width(), layout.width);
  EXPECT_EQ(box.Height(), layout.height);

  run.CloseLobby();
  EXPECT_TRUE(run.Lobby().Wait(10000));
  EXPECT_TRUE(EndsWithin(run.Client(), 15000));
}

INSTANTIATE_TEST_SUITE_P(Layouts, WebPanelThroughTheLobby,
                         // The mascot at (932, 678) of the container, 2 pixels lower, scaled; the
                         // large layout's container lies at (8, 20) inside the window's frame.
                         ::testing::Values(Layout{"large", 1280, 1024, 8 + 932, 20 + 678 + 2, 82, 80},
                                           Layout{"small", 1024, 600, 728, 531, 64, 63}),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
