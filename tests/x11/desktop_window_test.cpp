// The toolkit on a real X11 window (run under Xvfb): the same contract as on the offscreen
// driver, checked on a few rules.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/ui_driver.h"
#include "common/virtual_clock.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace platform;

class DesktopWindowTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test runs Xvfb)";
    VirtualClockTest::SetUp();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    InitUi();
  }
};

TEST_F(DesktopWindowTest, ClicksRouteAndPixelsComposeOnARealWindow) {
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  Form f;
  f.BorderStyle = 0;
  f.Width = 200 * kTwipsPerPixel;
  f.Height = 100 * kTwipsPerPixel;
  f.ScaleMode = vbPixels;
  PictureBox box{&f};
  box.Move(10, 10, 50, 50);
  box.BackColor = RGB(0, 128, 0);
  int clicks = 0;
  box.Click = [&] { ++clicks; };
  f.Show();
  f.Present();
  uitest::ClickAt(f, 20, 20);
  uitest::ClickAt(f, 100, 20);
  EXPECT_EQ(clicks, 1);
  const Image px = uitest::ReadPixels(f);
  EXPECT_EQ(px.At(30, 30) & 0xFFFFFFu, 0x008000u);
  f.WindowState = vbMinimized;
  f.WindowState = vbNormal;
  f.Unload();
  EXPECT_EQ(f.Native(), nullptr);
}

}  // namespace
