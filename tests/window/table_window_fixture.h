// Fixture of the input tests of the table view and the cue panel: the virtual clock, the window
// laid out and set up for a screen on the offscreen toolkit and shown, the table constants, the
// ball set with every object ball pocketed (tests put the balls they need back), and input
// given at view or panel pixels through the toolkit's event queue.
#pragma once

#include <gtest/gtest.h>

#include "common/shared_state.h"
#include "common/temp_dir.h"
#include "common/ui_driver.h"
#include "common/virtual_clock.h"
#include "engine/table_constants.h"
#include "game/scene_objects.h"
#include "platform/events/event_pump.h"
#include "platform/ui/ui_system.h"
#include "shared/game_states.h"
#include "support/resource_pictures.h"
#include "window/interface_setup.h"
#include "window/main_form.h"
#include "window/window_layout.h"

class TableWindowTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    uitest::StartOffscreen();
    OpenWindow(1024, 768);
  }
  void TearDown() override {
    ReleaseMainForm();
    platform::SetScreenSizePixels(0, 0);
    ResetSharedState();
    VirtualClockTest::TearDown();
  }

  // A fresh window for a screen: 1024 x 768 gives the large layout, 800 x 600 the small one.
  void OpenWindow(int width, int height) {
    ReleaseMainForm();
    ResetSharedState();
    AppPath = dir_.path();
    InitTableConstants();  // also turns the custom cursor and aiming on
    CreateSceneObjects();
    BallSet->InitPositions();
    for (int i = 1; i < 16; ++i) BallSet->FellInPocketNumber(i, 1);
    Players[0].Seat = 2;
    platform::SetScreenSizePixels(width, height);
    LayoutForScreen();
    InitResourceIds();
    InitInterface();
    MainForm().Show();
    platform::DoEvents();
  }

  // Input at pixels of the table view.
  static void MoveOnTable(float x, float y) { uitest::MouseMove(MainForm(), TableX(x), TableY(y)); }
  static void PressOnTable(float x, float y, int button = platform::vbLeftButton) {
    uitest::Press(MainForm(), TableX(x), TableY(y), button);
  }
  static void ReleaseOnTable(float x, float y, int button = platform::vbLeftButton) {
    uitest::Release(MainForm(), TableX(x), TableY(y), button);
  }
  // Input at pixels of the cue panel.
  static void MoveOnPanel(float x, float y) { uitest::MouseMove(MainForm(), PanelX(x), PanelY(y)); }
  static void PressOnPanel(float x, float y, int button = platform::vbLeftButton) {
    uitest::Press(MainForm(), PanelX(x), PanelY(y), button);
  }
  static void ReleaseOnPanel(float x, float y, int button = platform::vbLeftButton) {
    uitest::Release(MainForm(), PanelX(x), PanelY(y), button);
  }
  // One tick of the 20 ms animation timer.
  static void Tick() {
    Advance(20);
    platform::DoEvents();
  }
  // An object ball back on the table, its centre on the cloth at table point (x, y).
  static void PutBall(int i, double x, double y) {
    BallSet->FellInPocketNumber(i, 0);
    BallSet->BallTabPosition(i, Vec3{x, y, -double(BallRadius)});
  }

  static int TableX(float x) { return MainForm().PicTable.DrawnRect().x + static_cast<int>(x); }
  static int TableY(float y) { return MainForm().PicTable.DrawnRect().y + static_cast<int>(y); }
  static int PanelX(float x) { return MainForm().picPower.DrawnRect().x + static_cast<int>(x); }
  static int PanelY(float y) { return MainForm().picPower.DrawnRect().y + static_cast<int>(y); }

  TempDir dir_;
};
