// Fixture of the tests of the window's layout and set-up passes: each case lays out a fresh main
// window over the shared state at its start values; the screen size is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "common/shared_state.h"
#include "platform/ui/ui_system.h"
#include "support/resource_pictures.h"
#include "window/interface_setup.h"
#include "window/main_form.h"
#include "window/window_layout.h"

class SetUpWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ReleaseMainForm();
    platform::SetScreenSizePixels(0, 0);
    ResetSharedState();
  }
  // The start-up's layout steps up to the interface set-up, for a screen of that size; `before`
  // runs just ahead of the set-up.
  static void SetUpForScreen(int width, int height, const std::function<void()>& before = {}) {
    ReleaseMainForm();
    ResetSharedState();
    platform::SetScreenSizePixels(width, height);
    LayoutForScreen();
    InitResourceIds();
    if (before) before();
    InitInterface();
  }
};
