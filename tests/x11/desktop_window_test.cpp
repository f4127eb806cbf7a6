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

// A custom pointer belongs to its picture: a new picture gets a pointer made from it, even where
// the allocator hands it the memory of a picture that is gone.
TEST_F(DesktopWindowTest, ANewPictureGetsAPointerOfItsOwn) {
  Form f;
  f.BorderStyle = 0;
  f.ScaleMode = vbPixels;
  PictureBox table{&f};
  table.Move(0, 0, 100, 100);
  table.MousePointer = vbCustom;
  f.Show();
  // Where the allocator reuses the memory of a released picture at once, the next picture gets
  // its handle: try a few times, so that the check below meets that case where it can happen.
  SDL_Cursor* red = nullptr;
  Picture blue;
  for (int attempt = 0; attempt < 8; ++attempt) {
    table.MouseIcon = Picture(Image(16, 16, MakeRgba(255, 0, 0)), 2, 2);
    uitest::MouseMove(f, 10 + attempt % 2, 10);
    red = SDL_GetCursor();
    const std::uintptr_t redHandle = table.MouseIcon.get().Handle();
    table.MouseIcon = Picture();
    blue = Picture(Image(16, 16, MakeRgba(0, 0, 255)), 2, 2);
    if (blue.Handle() == redHandle) break;
  }
  table.MouseIcon = blue;
  uitest::MouseMove(f, 12, 10);
  EXPECT_EQ(f.ShownPointer(), vbCustom);
  ASSERT_NE(red, nullptr);
  EXPECT_NE(SDL_GetCursor(), red);
  EXPECT_NE(SDL_GetCursor(), nullptr);
}

}  // namespace
