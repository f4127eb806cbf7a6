// Start-up choices of the entry procedure, and a whole offline run of it.
#include "game/entry.h"

#include <gtest/gtest.h>

#include <string>

#include "common/shared_state.h"
#include "common/ui_driver.h"
#include "common/virtual_clock.h"
#include "engine/render_device.h"
#include "platform/events/timer.h"
#include "platform/os/session_end.h"
#include "platform/ui/ui_system.h"
#include "session/command_line.h"
#include "shared/game_state.h"
#include "support/picture_from_resources.h"
#include "window/main_form.h"
#include "window/reconnect_form.h"
#include "window/screen_scale.h"

namespace {

TEST(Entry, ViewportFollowsTheLayout) {
  ChooseScreenScale(800 * 15.0, 600 * 15.0);
  ChooseViewport();
  EXPECT_EQ(Viewport.Width, 800u);
  EXPECT_EQ(Viewport.Height, 436u);
  ChooseScreenScale(1024 * 15.0, 768 * 15.0);
  ChooseViewport();
  EXPECT_EQ(Viewport.Width, 1024u);
  EXPECT_EQ(Viewport.Height, 558u);
  EXPECT_EQ(Viewport.X, 0u);
  EXPECT_EQ(Viewport.MinZ, 0.0f);
  EXPECT_EQ(Viewport.MaxZ, 1.0f);
}

class EntryRunTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    uitest::StartOffscreen();
    platform::SetScreenSizePixels(1024, 768);
    ResetSharedState();
    ReleaseMainForm();
  }
  void TearDown() override {
    platform::StopCatchingSessionEnd();
    KeepProgramArguments(0, nullptr);
    ReleaseDirect3D();
    ReleaseReconnectForm();
    ReleaseMainForm();
    platform::SetScreenSizePixels(0, 0);
    ResetSharedState();
    VirtualClockTest::TearDown();
  }
};

// In the offline test mode nothing connects: the window shows over a made device and a painted
// background, the loop idles, and when the loop ends the window's unload handler ends the program
// (it unloads the reconnection window, which a loop end alone would leave).
TEST_F(EntryRunTest, AnOfflineRunStartsUpIdlesAndEndsThroughTheUnloadHandler) {
  std::string program = "zekal8", line = "@";
  char* argv[] = {program.data(), line.data()};
  KeepProgramArguments(2, argv);
  bool shown = false, device = false, painted = false;
  platform::Timer stop(500, [&] {
    MainFormWindow& form = MainForm();
    shown = form.Visible;
    device = Device != nullptr;
    const platform::Picture background = ResourcePicture("JPEG", 201);
    ASSERT_TRUE(background);
    painted = form.PicContainer.Surface().At(10, 700) == background.Pixels().At(10, 700);
    frmReconnect().Load();
    Running = 0;
  });
  stop.SetEnabled(true);
  try {
    Main();
  } catch (const platform::ProgramEnded& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_EQ(TestMode, 1);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(device);
  EXPECT_TRUE(painted);
  EXPECT_FALSE(frmReconnect().Loaded());
}

}  // namespace
