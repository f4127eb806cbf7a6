// Fitting the window to the screen: the frame and the container in twips, the layout's scale,
// the table view, the stake countdown's rectangle, the second layout pass and the background.
#include "window/window_layout.h"

#include <gtest/gtest.h>

#include "common/shared_state.h"
#include "platform/ui/ui_system.h"
#include "support/picture_from_resources.h"
#include "window/main_form.h"
#include "set_up_window_fixture.h"

namespace {

class WindowLayoutTest : public SetUpWindowTest {
 protected:
  void SetUp() override {
    ResetSharedState();
    ReleaseMainForm();
  }
  static void LayOut(int width, int height) {
    platform::SetScreenSizePixels(width, height);
    LayoutForScreen();
  }
};

struct Box {
  float left, top, width, height;
};

void ExpectBox(const platform::Control& c, Box b, const char* what) {
  EXPECT_EQ(c.Left.get(), b.left) << what;
  EXPECT_EQ(c.Top.get(), b.top) << what;
  EXPECT_EQ(c.Width.get(), b.width) << what;
  EXPECT_EQ(c.Height.get(), b.height) << what;
}

TEST_F(WindowLayoutTest, FrameContainerScaleAndTableViewOverScreenSizes) {
  // The frame is painted when a dimension exceeds the design (integer pixels, strict); the
  // large layout needs both dimensions at least at the design (inclusive).
  struct Case {
    int width, height;
    Box form, container;  // twips
    float scale;
    Box table;  // pixels of the container
    bool frame;
  };
  const Case cases[] = {
      {800, 600, {0, 0, 12000, 9000}, {0, 0, 12000, 9000}, 0.78125f, {0, 81.25f, 800, 436}, false},
      {1024, 600, {0, 0, 15360, 9000}, {0, 0, 15360, 9000}, 0.78125f, {0, 81.25f, 800, 436}, false},
      {1024, 768, {0, 0, 15360, 11520}, {0, 0, 15360, 11520}, 1.0f, {0, 104, 1024, 558}, false},
      {1025, 769, {0, 0, 15600, 11940}, {120, 300, 15360, 11520}, 1.0f, {0, 104, 1024, 558}, true},
      {1280, 720, {0, 0, 15600, 10800}, {120, 0, 15360, 10800}, 0.78125f, {0, 81.25f, 800, 436}, true},
      {1280, 1024, {0, 0, 15600, 11940}, {120, 300, 15360, 11520}, 1.0f, {0, 104, 1024, 558}, true},
      // Only the height exceeds: the frame is painted, and the container covers it all.
      {1024, 1280, {0, 0, 15360, 11940}, {0, 0, 15360, 11940}, 1.0f, {0, 104, 1024, 558}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ReleaseMainForm();
    LayOut(c.width, c.height);
    MainFormWindow& form = MainForm();
    ExpectBox(form, c.form, "form");
    ExpectBox(form.PicContainer, c.container, "container");
    EXPECT_EQ(ScaleX, c.scale);
    EXPECT_EQ(ScaleY, c.scale);
    ExpectBox(form.PicTable, c.table, "table view");
    // The frame's paint moves the caption onto the top strip.
    EXPECT_EQ(form.lcaption.Left.get() == 300, c.frame);
    if (c.frame && c.width > 1024) {
      // Painted for the final width: the close button 70 twips in from the right edge.
      const platform::ImageBox& close = form.ImgClose(0);
      EXPECT_EQ(close.Left + close.Width, 15600 - 70);
    }
    // The small layout shrinks the system lists' font.
    EXPECT_EQ(form.Sysmsg(0).FontSize.get(), c.scale < 1 ? 8.0f : 9.0f);
  }
}

TEST_F(WindowLayoutTest, StakeCountdownRectangleRoundsHalvesToEven) {
  // Large: (353.5 + 223) * 1 = 576.5 gives 576; small: 362.89 gives 363, then 26 scaled on top.
  struct Case {
    int width, height;
    Rect rect;
  };
  for (const Case& c : {Case{1024, 768, {576, 196, 602, 222}}, Case{800, 600, {363, 105, 383, 125}}}) {
    LayOut(c.width, c.height);
    EXPECT_EQ(RateText.Rect.Left, c.rect.Left) << c.width;
    EXPECT_EQ(RateText.Rect.Top, c.rect.Top) << c.width;
    EXPECT_EQ(RateText.Rect.Right, c.rect.Right) << c.width;
    EXPECT_EQ(RateText.Rect.Bottom, c.rect.Bottom) << c.width;
    EXPECT_EQ(RateText.Visible, 0);
    EXPECT_EQ(InfoTextA.Visible, -1);
  }
}

TEST_F(WindowLayoutTest, SecondPassStacksTheListsAndLaysTheWebPanelOverTheMascot) {
  struct Case {
    int width, height;
    float clockLeft, numberLeft;
  };
  for (const Case& c : {Case{1024, 768, 500, 7}, Case{800, 600, 718.75f, 561.375f}}) {
    ReleaseMainForm();
    LayOut(c.width, c.height);
    MainFormWindow& form = MainForm();
    form.Number.Left = 7;  // the large layout leaves it where the set-up put it
    InitClockChatLayout();
    const float s = ScaleX;
    EXPECT_EQ(form.Time_Img.Left.get(), c.clockLeft);
    EXPECT_EQ(form.Number.Left.get(), c.numberLeft);
    const platform::ListBox& first = form.Sysmsg(0);
    const platform::ListBox& second = form.Sysmsg(1);
    ExpectBox(first, {242 * s, 684 * s, 355 * s, 22 * s}, "Sysmsg(0)");
    ExpectBox(second, {first.Left, first.Top + first.Height, first.Width, first.Height}, "Sysmsg(1)");
    EXPECT_TRUE(first.Visible.get() && second.Visible.get());
    const platform::ImageBox& mascot = form.Bird(0);
    ExpectBox(mascot, {932 * s, 678 * s, 82 * s, 80 * s}, "Bird(0)");
    ExpectBox(form.WebBrowser1, {mascot.Left, mascot.Top + 2 * s, 82 * s, 80 * s}, "WebBrowser1");
    EXPECT_FALSE(form.Speak(0).Visible.get() || form.Speak(1).Visible.get());
  }
}

TEST_F(WindowLayoutTest, BackgroundFillsTheGameAreaOfEitherLayout) {
  const platform::Picture background = ResourcePicture("JPEG", 201);
  ASSERT_EQ(background.Width(), 1024);
  for (int width : {1024, 800}) {
    ReleaseMainForm();
    LayOut(width, width * 3 / 4);
    MainFormWindow& form = MainForm();
    PaintBackground();
    const platform::Image& surface = form.PicContainer.Surface();
    // The last pixel of the area shows the picture's last pixel: the whole picture, shrunk.
    const int last = width - 1;
    EXPECT_EQ(surface.At(last, last * 3 / 4), background.Pixels().At(1023, 767)) << width;
    EXPECT_EQ(surface.At(0, 0), background.Pixels().At(0, 0)) << width;
  }
}

}  // namespace
