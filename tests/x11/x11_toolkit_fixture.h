// Fixture of the toolkit's tests on a real X11 window (under Xvfb): skipped without a display,
// the virtual clock, and the toolkit started on SDL's x11 driver.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/virtual_clock.h"
#include "platform/ui/ui_system.h"

class X11ToolkitTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test runs Xvfb)";
    VirtualClockTest::SetUp();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    platform::InitUi();
  }
};
