// The cue panel: the power swing between a press and a release on the table view with the bar
// it paints, the elevation fan's area and angles, the strike-point marker's drag, and the
// marker's masked painting by pixels, all given through the toolkit's event queue.
#include "window/power_panel_input.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/cue_strike.h"
#include "game/physics_binding.h"
#include "window/power_panel.h"
#include "window/table_window_fixture.h"

namespace {

using platform::Image;
using platform::MakeRgba;
using platform::Picture;
using platform::Rgba;

constexpr Rgba kLit = MakeRgba(0, 200, 0);
constexpr Rgba kUnlit = MakeRgba(200, 0, 0);
constexpr Rgba kBlank = MakeRgba(1, 2, 3);

class PowerPanelInputTest : public TableWindowTest {
 protected:
  // Flat panel pictures, and the panel cleared to a colour that neither of them has.
  static void UseFlatPanelPictures() {
    PowerBarFull = Picture(Image(231, 103, kLit));
    PowerBarEmpty = Picture(Image(231, 103, kUnlit));
    MainForm().picPower.Surface().pixels.assign(MainForm().picPower.Surface().pixels.size(), kBlank);
  }
  // Rows from the top of the bar's column that show the lit picture; -1 when the column is
  // still blank.
  static int LitRows() {
    const Image& s = MainForm().picPower.Surface();
    constexpr int kColumn = 220;  // right of the fan and the marker
    if (s.At(kColumn, 0) == kBlank) return -1;
    int rows = 0;
    while (rows < s.height && s.At(kColumn, rows) == kLit) ++rows;
    return rows;
  }
};

TEST_F(PowerPanelInputTest, TheSwingFallsFromFullPowerAndTheReleaseTakesTheValueSteppedLast) {
  UseFlatPanelPictures();
  GameMode = GameModePractice;
  GameState = StateAiming;
  PowerBarValue = FullPowerBar;
  MoveOnTable(600, 300);
  PressOnTable(600, 300);
  ASSERT_EQ(PowerCharging, -1);
  // Each tick paints the value it finds, then steps it: 103 is not painted.
  const int painted[] = {-1, 101, 99};
  for (int rows : painted) {
    Tick();
    EXPECT_EQ(LitRows(), rows);
  }
  EXPECT_EQ(PowerBarValue, 97);
  ReleaseOnTable(600, 300);
  ASSERT_EQ(GameState, StateResolveShot);
  // The shot took power 97: what ShootCueBall gives at 97 / 103 x 5 + 0.2.
  const auto shot = ShotBlock.VelocityParts;
  Cls_Ball reference(ClientShotState());
  reference.BallTabPosition(0, BallSet->BallTabPosition(0));
  ShootCueBall(reference, Single(4.9087378640776699), 0);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(shot[k].x.Bits(), ShotBlock.VelocityParts[k].x.Bits()) << k;
    EXPECT_EQ(shot[k].y.Bits(), ShotBlock.VelocityParts[k].y.Bits()) << k;
  }
  // The swing stopped with the release and the bar keeps the release's value.
  Tick();
  EXPECT_EQ(PowerBarValue, 97);
  EXPECT_EQ(LitRows(), 99);

  // At the bottom: 0 is not painted either, and the swing turns there.
  PowerCharging = -1;
  PowerBarValue = 3;
  struct Step {
    std::int16_t after;
    int rows;
  };
  for (const Step& s : {Step{1, 3}, Step{0, 1}, Step{2, 1}, Step{4, 2}, Step{6, 4}}) {
    Tick();
    EXPECT_EQ(PowerBarValue, s.after);
    EXPECT_EQ(LitRows(), s.rows) << "after " << s.after;
  }
}

TEST_F(PowerPanelInputTest, TheFanSetsTheElevationInsideItsAreaAtAnyTime) {
  enum Action { kPress, kLeftDrag, kRightDrag, kBareMove };
  struct Case {
    int width;
    Action action;
    float x, y;
    std::int16_t elevation;  // 5: unchanged
  };
  const Case cases[] = {
      {1024, kPress, 185, 90, 0},      // straight right of the pivot, right edge included
      {1024, kPress, 101, 7, 16},      // top edge included, steeper than 62 degrees
      {1024, kPress, 100, 50, 5},      // the left edge is outside
      {1024, kPress, 186, 50, 5},      {1024, kPress, 150, 6, 5},   {1024, kPress, 150, 96, 5},
      {1024, kPress, 150, 95, 1},      // 5.7 degrees
      {1024, kPress, 150, 40, 11},     // 45 degrees: 11.25
      {1024, kPress, 140, 15, 15},     // 61.9 degrees
      {1024, kPress, 140, 14, 16},     // 62.2 degrees
      {1024, kLeftDrag, 150, 40, 11},  {1024, kRightDrag, 150, 40, 5}, {1024, kBareMove, 150, 40, 5},
      {800, kPress, 145, 70, 5},       // 185 x 0.78125 = 144.5
      {800, kPress, 144, 70, 0},       {800, kPress, 79, 6, 16},      {800, kPress, 78, 50, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    OpenWindow(c.width, c.width == 1024 ? 768 : 600);
    // On the opponent's turn with the cue settings closed: the elevation does not look at them.
    GameState = StateOpponentTurn;
    CueSettingsEnabled = 0;
    CueElevation = 5;
    switch (c.action) {
      case kPress:
        PressOnPanel(c.x, c.y);
        ReleaseOnPanel(c.x, c.y);
        break;
      case kLeftDrag:
      case kRightDrag: {
        const int button = c.action == kLeftDrag ? platform::vbLeftButton : platform::vbRightButton;
        PressOnPanel(220, 50, button);  // on the bar, outside the fan
        MoveOnPanel(c.x, c.y);
        ReleaseOnPanel(c.x, c.y, button);
        break;
      }
      case kBareMove:
        MoveOnPanel(c.x, c.y);
        break;
    }
    EXPECT_EQ(CueElevation, c.elevation);
  }
}

TEST_F(PowerPanelInputTest, TheMarkerFollowsADragInsideTheDiscWhileTheSettingsAreOpen) {
  MainFormWindow& form = MainForm();
  const auto marker = [] { return std::pair<float, float>(SpinMarkerX, SpinMarkerY); };
  using P = std::pair<float, float>;
  // Closed settings: a press in the disc neither moves the marker nor starts a drag.
  CueSettingsEnabled = 0;
  PressOnPanel(69, 60);
  EXPECT_EQ(marker(), P(46, 46));
  EXPECT_EQ(form.MarkerDragging, 0);
  ReleaseOnPanel(69, 60);
  // Open: the edge of the disc is outside it.
  CueSettingsEnabled = 1;
  PressOnPanel(89, 60);
  ReleaseOnPanel(89, 60);
  EXPECT_EQ(marker(), P(46, 46));
  EXPECT_EQ(form.MarkerDragging, 0);
  // The marker's centre goes to the pointer; outside the disc it stays; back inside it moves
  // again, and the release both moves it and ends the drag.
  PressOnPanel(69, 60);
  EXPECT_EQ(marker(), P(54, 45));
  EXPECT_EQ(form.MarkerDragging, -1);
  MoveOnPanel(88, 60);
  EXPECT_EQ(marker(), P(73, 45));
  MoveOnPanel(95, 60);
  EXPECT_EQ(marker(), P(73, 45));
  MoveOnPanel(50, 70);
  EXPECT_EQ(marker(), P(35, 55));
  ReleaseOnPanel(52, 72);
  EXPECT_EQ(marker(), P(37, 57));
  EXPECT_EQ(form.MarkerDragging, 0);
  MoveOnPanel(60, 60);
  EXPECT_EQ(marker(), P(37, 57));
  // The small layout scales the disc and the marker.
  OpenWindow(800, 600);
  CueSettingsEnabled = 1;
  PressOnPanel(46, 47);
  EXPECT_EQ(marker(), P(46 - 15 * 0.78125f, 47 - 15 * 0.78125f));
  // Its centre (46.09375, 46.875), its radius 23.4375: the rim is outside.
  EXPECT_FALSE(IsInSpinDisc(69.53125f, 46.875f));
  EXPECT_TRUE(IsInSpinDisc(69.5f, 46.875f));
}

TEST_F(PowerPanelInputTest, TheMarkerIsMaskedOntoThePanelAndAFanDragRepaintsIt) {
  // The panel's picture in one colour; the marker in three columns of ten pixels: mask white
  // with a black image (the panel shows through), mask black with a coloured image (the image
  // alone), and a partial mask with a partial image (bit by bit).
  constexpr Rgba kPanel = MakeRgba(0x5A, 0xC3, 0x3C);
  struct Column {
    Rgba image, mask;
  };
  const Column columns[3] = {{MakeRgba(0, 0, 0), MakeRgba(255, 255, 255)},
                             {MakeRgba(0xC8, 0x20, 0x64), MakeRgba(0, 0, 0)},
                             {MakeRgba(0x30, 0x03, 0x81), MakeRgba(0x0F, 0xF0, 0x55)}};
  Image marker(30, 60);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      marker.At(x, y) = columns[x / 10].image;
      marker.At(x, y + 30) = columns[x / 10].mask;
    }
  }
  PowerBarFull = Picture(Image(231, 103, kPanel));
  SpinMarkerPicture = Picture(std::move(marker));
  FanPicture = Picture(Image(913, 72, MakeRgba(9, 9, 250)));
  const auto expected = [&](int column) {
    return (((kPanel & columns[column].mask) | columns[column].image) & 0x00FFFFFFu) | 0xFF000000u;
  };
  const auto check = [&](float left, float top) {
    const Image& s = MainForm().picPower.Surface();
    const int x0 = static_cast<int>(left), y0 = static_cast<int>(top);
    for (int column = 0; column < 3; ++column) {
      for (int y : {y0, y0 + 15, y0 + 29}) {
        EXPECT_EQ(s.At(x0 + 10 * column + 5, y), expected(column)) << "column " << column << " y " << y;
      }
    }
    EXPECT_EQ(s.At(x0 - 1, y0 + 15), kPanel);
    EXPECT_EQ(s.At(x0 + 30, y0 + 15), kPanel);
    EXPECT_EQ(s.At(x0 + 15, y0 + 30), kPanel);
  };
  // The open settings' tick paints the whole panel, then the marker where the press put it.
  GameState = StateAiming;
  CueSettingsEnabled = 1;
  PressOnPanel(60, 62);
  ReleaseOnPanel(60, 62);
  Tick();
  check(45, 47);
  // A left drag on the fan repaints the panel, the marker and the fan frame at once.
  CueSettingsEnabled = 0;
  SpinMarkerX = 20;
  SpinMarkerY = 10;
  PressOnPanel(220, 50);
  MoveOnPanel(150, 90);
  ReleaseOnPanel(150, 90);
  EXPECT_EQ(CueElevation, 0);
  check(20, 10);
  const Image& s = MainForm().picPower.Surface();
  EXPECT_EQ(s.At(100, 90), MakeRgba(9, 9, 250));  // frame 0: 98..174 x 85..94
  EXPECT_EQ(s.At(100, 84), kPanel);
}

}  // namespace
