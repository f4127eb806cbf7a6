// The toolkit on a real X11 window (run under Xvfb): the same contract as on the offscreen
// driver, checked on a few rules.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/ui_driver.h"
#include "common/virtual_clock.h"
#include "platform/events/event_pump.h"
#include "platform/events/program_end.h"
#include "platform/os/display_loss.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_system.h"
#include "x11_toolkit_fixture.h"

// SDL's window-manager header last: it brings Xlib, whose macros (None, Bool, Status) would
// clash with the headers above.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace {

using namespace platform;

// The X connection and window beneath a shown form.
struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};
X11Window X11WindowOf(Form& form) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (form.Native() == nullptr || !SDL_GetWindowWMInfo(form.Native()->window, &info) ||
      info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  return {info.info.x11.display, info.info.x11.window};
}

using DesktopWindowTest = X11ToolkitTest;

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

// With no window manager a request to minimise is not carried out: the window stays on the
// screen, and it keeps being drawn and answering clicks.
TEST_F(DesktopWindowTest, AMinimiseTheWindowSystemDoesNotCarryOutLeavesTheWindowDrawn) {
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
  const X11Window x = X11WindowOf(f);
  ASSERT_NE(x.display, nullptr);
  char wmName[32];
  std::snprintf(wmName, sizeof wmName, "WM_S%d", DefaultScreen(x.display));
  if (XGetSelectionOwner(x.display, XInternAtom(x.display, wmName, False)) != 0) {
    GTEST_SKIP() << "a window manager runs on this display";
  }
  f.WindowState = vbMinimized;
  for (int i = 0; i < 5; ++i) DoEvents();
  XWindowAttributes a;
  ASSERT_NE(XGetWindowAttributes(x.display, x.window, &a), 0);
  ASSERT_EQ(a.map_state, IsViewable);

  box.BackColor = RGB(200, 0, 0);
  f.Present();
  XSync(x.display, False);
  XImage* image = XGetImage(x.display, x.window, 30, 30, 1, 1, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(XGetPixel(image, 0, 0) & 0xFFFFFFu, 0xC80000u);
  XDestroyImage(image);
  uitest::ClickAt(f, 20, 20);
  EXPECT_EQ(clicks, 1);
  f.Unload();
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

// On the real clock an idle wait sleeps until input comes from the display: it watches the
// display connection's descriptor, so the input is handled at once.
TEST_F(DesktopWindowTest, InputFromTheDisplayEndsAnIdleWaitAtOnce) {
  UseRealClock();
  Form f;
  f.BorderStyle = 0;
  f.Width = 200 * kTwipsPerPixel;
  f.Height = 100 * kTwipsPerPixel;
  f.Show();
  for (int i = 0; i < 10; ++i) {  // mapped, exposed and presented
    DoEvents();
    IdleWait(20);
  }
  DoEvents();
  const X11Window target = X11WindowOf(f);
  ASSERT_NE(target.window, 0u);
  Millis start = NowMs();
  IdleWait(50);
  ASSERT_GE(NowMs() - start, 40) << "something else keeps waking the wait";
  Display* other = XOpenDisplay(nullptr);
  XWarpPointer(other, None, target.window, 0, 0, 0, 0, 30, 30);  // the pointer moves over the window
  XFlush(other);
  start = NowMs();
  IdleWait(3000);
  EXPECT_LT(NowMs() - start, 1500);
  XCloseDisplay(other);
}

// The connection under the windows breaks (as when the X server goes away): the next pump ends
// the program through EndProgram, whose hooks run, not through Xlib's or SDL's own exit.
TEST_F(DesktopWindowTest, ALostDisplayEndsTheProgramThroughEndProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto loseTheDisplay = [] {
    SetEndProgramHandler({});
    AddEndProgramHook([] { std::fputs("end hooks ran\n", stderr); });
    Form f;
    f.Show();
    DoEvents();
    const X11Window target = X11WindowOf(f);
    if (target.display == nullptr) std::_Exit(10);
    shutdown(ConnectionNumber(target.display), SHUT_RDWR);
    for (int i = 0; i < 100; ++i) {
      f.Caption = std::to_string(i);
      DoEvents();
    }
    std::_Exit(11);
  };
  EXPECT_EXIT(loseTheDisplay(), testing::ExitedWithCode(kDisplayLostExitCode), "end hooks ran");
}

}  // namespace
