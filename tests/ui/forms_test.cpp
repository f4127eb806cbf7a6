// Modal forms, unloading from a form's own handler, window state, the web panel, message boxes.
#include <string>
#include <vector>

#include "platform/events/event_pump.h"
#include "platform/ui/ui_internal.h"
#include "platform/events/timer.h"
#include "platform/os/message_box.h"
#include "platform/ui/ui_system.h"
#include "platform/web/web_panel.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

struct Dialog : PixelForm {
  ImageBox OK{this};
  Label Notice{this};
  int unloads = 0;
  Dialog() {
    OK.Stretch = true;
    OK.Move(10, 10, 40, 20);
    Notice.Move(10, 60, 150, 40);
    OnUnload = [this](int&) { ++unloads; };
  }
};

using FormTest = ToolkitTest;

TEST_F(FormTest, ModalFormBlocksOtherFormsWhileTimersKeepFiring) {
  PixelForm main;
  ImageBox target{&main};
  target.Move(0, 0, 100, 100);
  int mainClicks = 0;
  target.Click = [&] { ++mainClicks; };
  main.Show();
  Dialog dialog;
  dialog.OK.Click = [&] { dialog.Unload(); };

  int ticks = 0;
  Timer ticker(10, [&] {
    ++ticks;
    if (ticks == 3) {  // a click on the main window while the dialog is modal
      uitest::PostPress(main, 10, 10);
      uitest::PostRelease(main, 10, 10);
    }
    if (ticks == 5) {  // then the dialog's own button
      uitest::PostPress(dialog, 15, 15);
      uitest::PostRelease(dialog, 15, 15);
    }
  });
  ticker.SetEnabled(true);
  dialog.Show(vbModal);  // returns once the dialog unloads itself
  EXPECT_GE(ticks, 5);
  EXPECT_EQ(mainClicks, 0);
  EXPECT_FALSE(dialog.Loaded());
  EXPECT_EQ(dialog.unloads, 1);
  uitest::ClickAt(main, 10, 10);
  EXPECT_EQ(mainClicks, 1);
}

TEST_F(FormTest, UnloadFromTheFormsOwnHandlerIsDeferredUntilItReturns) {
  Dialog dialog;
  std::string seen;
  bool nativeDuringHandler = false;
  dialog.OK.Click = [&] {
    dialog.Unload();
    nativeDuringHandler = dialog.Native() != nullptr;
    dialog.Notice.Caption = "after unload";  // the controls are still there
    seen = dialog.Notice.Caption;
  };
  dialog.Show();
  uitest::ClickAt(dialog, 15, 15);
  EXPECT_TRUE(nativeDuringHandler);
  EXPECT_EQ(seen, "after unload");
  EXPECT_FALSE(dialog.Loaded());
  EXPECT_EQ(dialog.Native(), nullptr);
  // A later load runs OnLoad again.
  int loads = 0;
  dialog.OnLoad = [&] { ++loads; };
  dialog.Show();
  dialog.Show();
  EXPECT_EQ(loads, 1);
}

TEST_F(FormTest, UnloadCanBeCancelledAndTheCloseBoxUnloads) {
  Dialog dialog;
  dialog.OnUnload = [](int& Cancel) { Cancel = 1; };
  dialog.Show();
  dialog.Unload();
  EXPECT_TRUE(dialog.Loaded());
  dialog.OnUnload = nullptr;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = SDL_GetWindowID(dialog.Native()->window);
  SDL_PushEvent(&e);
  DoEvents();
  EXPECT_FALSE(dialog.Loaded());
}

TEST_F(FormTest, WindowStateChangesFireResize) {
  PixelForm f;
  std::vector<int> states;
  f.OnResize = [&] { states.push_back(f.WindowState); };
  f.Show();
  f.WindowState = vbMinimized;
  f.WindowState = vbNormal;
  f.Topmost = true;
  EXPECT_EQ(states, (std::vector<int>{vbMinimized, vbNormal}));
}

// A size the window system gives the window, as SDL reports it.
void PostWindowSize(Form& form, int width, int height) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.windowID = SDL_GetWindowID(form.Native()->window);
  e.window.data1 = width;
  e.window.data2 = height;
  SDL_PushEvent(&e);
}

TEST_F(FormTest, SizeChangesByTheWindowSystemFireResizeWithTheNewSize) {
  PixelForm f;
  std::vector<std::string> seen;
  f.OnResize = [&] { seen.push_back(std::to_string(int(f.Width)) + "x" + std::to_string(int(f.Height))); };
  f.Show();
  f.Width = 210 * kTwipsPerPixel;  // from code: once, and the window's report of it changes nothing
  DoEvents();
  PostWindowSize(f, 320, 240);
  DoEvents();
  PostWindowSize(f, 320, 240);
  DoEvents();
  EXPECT_EQ(seen, (std::vector<std::string>{"3150x2250", "4800x3600"}));
  const Image px = uitest::ReadPixels(f);
  EXPECT_EQ(px.width, 320);
  EXPECT_EQ(px.height, 240);
}

TEST_F(FormTest, WebPanelReportsNavigateErrorOnTheNextPump) {
  PixelForm f;
  WebPanel web{&f};
  std::vector<std::string> events;
  web.DocumentComplete = [&](const std::string& url) { events.push_back("complete " + url); };
  web.NavigateError = [&](const std::string& url, int, bool&) { events.push_back("error " + url); };
  web.Navigate("http://example.invalid/page");
  EXPECT_TRUE(events.empty());
  DoEvents();
  DoEvents();
  EXPECT_EQ(events, (std::vector<std::string>{"error http://example.invalid/page"}));
  EXPECT_TRUE(WebPanel::AcceptsAddress("HTTPS://a"));
  EXPECT_FALSE(WebPanel::AcceptsAddress("file:///etc/passwd"));
  web.Navigate("file:///etc/passwd");
  DoEvents();
  EXPECT_EQ(events.back(), "error file:///etc/passwd");
}

// An idle wait sleeps its whole length only when nothing is pending: queued window input and a
// queued report end it at once, a changed window shortens it to its next presentation.
TEST_F(FormTest, IdleWaitEndsAtOnceWhileWindowEventsOrAReportArePending) {
  PixelForm f;
  WebPanel web{&f};
  f.Show();
  const auto waited = [] {
    const Millis start = NowMs();
    IdleWait(1000);
    return NowMs() - start;
  };
  Advance(100);
  DoEvents();  // the first presentation
  EXPECT_EQ(waited(), 1000);
  uitest::PostMouseMove(f, 10, 10);
  EXPECT_EQ(waited(), 0);
  DoEvents();
  web.Navigate("http://example.invalid/page");
  EXPECT_EQ(waited(), 0);
  DoEvents();
  EXPECT_EQ(waited(), 1000);
  f.Present();
  Advance(5);
  f.Caption = "changed";
  EXPECT_EQ(waited(), 10);  // a window is presented at most every 15 ms
  DoEvents();
  EXPECT_FALSE(f.Dirty());
  EXPECT_EQ(waited(), 1000);
}

TEST_F(FormTest, MessageBoxIsAModalFormClosedByEnter) {
  int ticks = 0;
  Timer ticker(10, [&] {
    ++ticks;
    if (ticks == 2) {
      Form* box = AllForms().back();
      uitest::PostKeyDown(*box, vbKeyReturn);
    }
  });
  ticker.SetEnabled(true);
  EXPECT_EQ(MsgBox(" Zekal已经运行！", vbOKOnly, "警告"), vbOK);
  EXPECT_GE(ticks, 2);
  std::string asked;
  SetMessageBoxHook([&](const std::string& prompt, const std::string& title) {
    asked = title + ":" + prompt;
    return vbOK;
  });
  MsgBox("本游戏需从游戏大厅中启动！", vbOKOnly, "警告");
  SetMessageBoxHook({});
  EXPECT_EQ(asked, "警告:本游戏需从游戏大厅中启动！");
}

}  // namespace
