// Fixture of the toolkit tests: the virtual clock and the offscreen backend, and a small form
// in pixel units.
#pragma once

#include <gtest/gtest.h>

#include "common/ui_driver.h"
#include "common/virtual_clock.h"
#include "platform/ui/control_array.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/key_codes.h"

class ToolkitTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    uitest::StartOffscreen();
  }
};

// A 200 x 150 pixel form whose children are placed in pixels.
struct PixelForm : platform::Form {
  PixelForm() {
    BorderStyle = 0;
    Width = 200 * platform::kTwipsPerPixel;
    Height = 150 * platform::kTwipsPerPixel;
    ScaleMode = platform::vbPixels;
    BackColor = platform::RGB(255, 255, 255);
  }
};

inline bool SameRgb(platform::Rgba a, platform::Rgba b) { return (a & 0xFFFFFFu) == (b & 0xFFFFFFu); }
