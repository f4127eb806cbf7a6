// The skinned frame on a screen larger than the design: the nine pieces of the skin, the places
// of the frame's controls, the three looks of the close and minimise buttons with their shared
// idle flag, their clicks, and the drag strip.
#include "window/window_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/shared_state.h"
#include "common/ui_driver.h"
#include "platform/ui/ui_system.h"
#include "window/main_form.h"
#include "window/window_layout.h"

namespace {

using platform::Image;
using platform::Picture;
using platform::Rgba;

// The skin: 46 x 220 pixels in a 3 x 3 grid of zones (columns 8, 30, 8; rows 20, 192, 8), each
// zone a colour of its own, so a pixel of the frame tells which piece painted it.
constexpr int kColumns[4] = {0, 8, 38, 46};
constexpr int kRows[4] = {0, 20, 212, 220};
Rgba Zone(int column, int row) { return platform::MakeRgba(40 + 60 * column, 40 + 60 * row, 7); }

Picture Skin() {
  Image skin(46, 220);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      for (int y = kRows[row]; y < kRows[row + 1]; ++y) {
        for (int x = kColumns[column]; x < kColumns[column + 1]; ++x) skin.At(x, y) = Zone(column, row);
      }
    }
  }
  return Picture(std::move(skin));
}

// A 16 x 16 button look.
Picture Look(int shade) { return Picture(Image(16, 16, platform::MakeRgba(shade, shade, shade))); }

class WindowFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::StartOffscreen();
    ResetSharedState();
    ReleaseMainForm();
    MainFormWindow& form = MainForm();
    form.Skin.Picture = Skin();
    for (int i = 1; i <= 3; ++i) {
      closeLooks_[i] = Look(10 * i);
      minLooks_[i] = Look(100 + 10 * i);
      form.ImgClose(i).Picture = closeLooks_[i];
      form.ImgMin(i).Picture = minLooks_[i];
    }
    form.Icon = Picture();
    platform::SetScreenSizePixels(1280, 1024);
    LayoutForScreen();
  }
  void TearDown() override {
    ReleaseMainForm();
    platform::SetScreenSizePixels(0, 0);
    ResetSharedState();
  }
  // The looks shown: 1 normal, 2 hover, 3 pressed; 0 anything else.
  int CloseLook() const { return LookOf(MainForm().ImgClose(0).Picture, closeLooks_); }
  int MinLook() const { return LookOf(MainForm().ImgMin(0).Picture, minLooks_); }
  static int LookOf(const Picture& shown, const Picture (&looks)[4]) {
    for (int i = 1; i <= 3; ++i) {
      if (shown == looks[i]) return i;
    }
    return 0;
  }

  Picture closeLooks_[4];
  Picture minLooks_[4];
};

TEST_F(WindowFrameTest, NinePiecesOfTheSkinFrameTheGameArea) {
  MainFormWindow& form = MainForm();
  const Image& surface = form.Surface();
  ASSERT_EQ(surface.width, 1040);
  ASSERT_EQ(surface.height, 796);
  // Column and row of the skin zone expected at each pixel: borders 8 pixels, the top strip 20.
  struct Probe {
    int x, y, column, row;
  };
  const Probe probes[] = {
      {2, 2, 0, 0},      {500, 2, 1, 0},    {1037, 2, 2, 0},    // top corners and edge
      {2, 400, 0, 1},    {500, 400, 1, 1},  {1037, 400, 2, 1},  // sides and centre
      {2, 793, 0, 2},    {500, 793, 1, 2},  {1037, 793, 2, 2},  // bottom corners and edge
      {500, 19, 1, 0},   {500, 20, 1, 1},   {7, 400, 0, 1},     // the edges between the pieces
      {8, 400, 1, 1},    {1031, 400, 1, 1}, {1032, 400, 2, 1},
      {500, 787, 1, 1},  {500, 788, 1, 2},  {7, 19, 0, 0},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(surface.At(p.x, p.y), Zone(p.column, p.row)) << p.x << "," << p.y;
  }
  // The game area covers the centre piece exactly.
  EXPECT_EQ(form.PicContainer.DrawnRect().x, 8);
  EXPECT_EQ(form.PicContainer.DrawnRect().y, 20);
}

TEST_F(WindowFrameTest, FrameControlsStandOnTheTopStrip) {
  MainFormWindow& form = MainForm();
  const platform::ImageBox& close = form.ImgClose(0);
  const platform::ImageBox& minimise = form.ImgMin(0);
  // Twips: the close button 70 in from the right edge, the minimise button 30 left of it.
  EXPECT_EQ(close.Left + close.Width, 15600 - 70);
  EXPECT_EQ(close.Top.get(), 25.0f);
  EXPECT_EQ(minimise.Left + minimise.Width, close.Left - 30);
  EXPECT_EQ(minimise.Top.get(), 25.0f);
  EXPECT_EQ(CloseLook(), 1);
  EXPECT_EQ(MinLook(), 1);
  // The drag strip runs from the caption to the minimise button, below the buttons.
  EXPECT_EQ(form.LbMove.Left.get(), 290.0f);
  EXPECT_EQ(form.LbMove.Left + form.LbMove.Width, minimise.Left.get());
  EXPECT_EQ(form.LbMove.Height.get(), close.Height + 50);
  EXPECT_EQ(form.lcaption.Left.get(), 300.0f);
  EXPECT_EQ(form.lcaption.Top.get(), 25.0f);
  EXPECT_EQ(form.lcaption.ForeColor.get(), platform::RGB(255, 255, 255));
  // Without an icon the icon image keeps its place; with one it shows it at 16 x 16 pixels.
  EXPECT_EQ(form.ImgIcon.Left.get(), 0.0f);
  const Picture icon(Image(32, 32, platform::MakeRgba(9, 9, 9)));
  form.Icon = icon;
  form.RefreshPaint();
  EXPECT_TRUE(form.ImgIcon.Picture.get() == icon);
  EXPECT_EQ(form.ImgIcon.Left.get(), 50.0f);
  EXPECT_EQ(form.ImgIcon.Width.get(), 240.0f);
  EXPECT_TRUE(form.ImgIcon.Stretch.get());
}

TEST_F(WindowFrameTest, ButtonsLightOneAtATimeAndActOnTheirClicks) {
  MainFormWindow& form = MainForm();
  int exits = 0;
  form.AnNiu.Click = [&](int index) { exits += index == 8 ? 1 : 100; };
  form.Show();
  // Window pixels: the close and minimise buttons, the drag strip and the bare left border.
  constexpr int kCloseX = 1027, kMinX = 1009, kStripX = 500, kY = 10;
  constexpr int kBorderX = 3, kBorderY = 400;
  enum Action { Move, Press, Release };
  struct Step {
    Action action;
    int x, y;
    int close, min;  // looks after the step
    std::int16_t idle;
  };
  const Step steps[] = {
      {Move, kCloseX, kY, 1, 1, 0},            // not idle at start: nothing lights
      {Move, kBorderX, kBorderY, 1, 1, -1},    // over the window: idle
      {Move, kCloseX, kY, 2, 1, 0},            // close lights
      {Move, kMinX, kY, 2, 1, 0},              // straight onto minimise: it stays dark
      {Move, kStripX, kY, 1, 1, -1},           // the strip puts both back
      {Move, kMinX, kY, 1, 2, 0},
      {Press, kCloseX, kY, 3, 2, 0},           // any button: pressed look
      {Release, kCloseX, kY, 2, 2, 0},         // released: hover look, and the exit command
      {Press, kMinX, kY, 2, 3, 0, },
      {Release, kMinX, kY, 2, 2, 0},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    if (s.action == Move) uitest::MouseMove(form, s.x, s.y);
    if (s.action == Press) uitest::Press(form, s.x, s.y, platform::vbRightButton);
    if (s.action == Release) uitest::Release(form, s.x, s.y, platform::vbRightButton);
    EXPECT_EQ(CloseLook(), s.close) << "step " << i;
    EXPECT_EQ(MinLook(), s.min) << "step " << i;
    EXPECT_EQ(form.FrameButtonsIdle, s.idle) << "step " << i;
  }
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(form.WindowState.get(), platform::vbMinimized);
  EXPECT_EQ(form.LbMove.MousePointer.get(), platform::vbArrow);
}

TEST_F(WindowFrameTest, OnlyALeftPressOnTheStripMovesTheWindow) {
  MainFormWindow& form = MainForm();
  form.Show();
  std::vector<int> releases;
  form.LbMove.MouseUp = [&](int button, int, float, float) { releases.push_back(button); };
  // Right: nothing happens, and the release reaches the strip.
  uitest::Press(form, 500, 10, platform::vbRightButton);
  EXPECT_EQ(form.LbMove.MousePointer.get(), platform::vbDefault);
  uitest::Release(form, 500, 10, platform::vbRightButton);
  EXPECT_EQ(releases, std::vector<int>{platform::vbRightButton});
  // Left: the move pointer, and the window system's move takes the release.
  uitest::Press(form, 500, 10, platform::vbLeftButton);
  EXPECT_EQ(form.LbMove.MousePointer.get(), platform::vbSizeAll);
  uitest::MouseMove(form, 540, 30);
  uitest::Release(form, 540, 30, platform::vbLeftButton);
  EXPECT_EQ(releases, std::vector<int>{platform::vbRightButton});
}

}  // namespace
