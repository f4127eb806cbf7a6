// The ready marks over the 3D view: the window's ready-mark images lie inside the table view,
// which covers them, so the frame draws their pictures at their places while they are visible.
// Checked on the window as it is composed for the screen, in both layouts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/frame_renderer.h"
#include "engine/frame_signature.h"
#include "engine/render_device.h"
#include "engine/scene_loading.h"
#include "engine/scene_objects.h"
#include "engine/scene_sprites.h"
#include "platform/gfx/sprite_batch.h"
#include "window/table_window_fixture.h"

namespace {

class ReadyMarksTest : public TableWindowTest {
 protected:
  void TearDown() override {
    ReleaseDirect3D();
    TableWindowTest::TearDown();
  }
  // The 3D view on the window's table view, as the start-up makes it.
  static void MakeView() {
    ChooseViewport();
    InitDirect3D(MainForm().PicTable);
    ClearDeviceAndSetViewport();
    InitLights();
    SetupCamera();
    if (Device) SpriteBatch = platform::gfx::CreateSprite(*Device);
    LoadGameResources();
  }
  // The window as it is shown after a frame with the given ready marks visible.
  static platform::Image Shown(bool own, bool other) {
    MainFormWindow& form = MainForm();
    form.OK(0).Visible = own;
    form.OK(1).Visible = other;
    RenderFrame();
    return form.ComposedPixels();
  }
};

// The pixels that differ between two pictures of the window, as a bounding box and a count.
struct Difference {
  int count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Difference Compare(const platform::Image& a, const platform::Image& b) {
  Difference d;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.At(x, y) == b.At(x, y)) continue;
      ++d.count;
      d.left = std::min(d.left, x);
      d.top = std::min(d.top, y);
      d.right = std::max(d.right, x);
      d.bottom = std::max(d.bottom, y);
    }
  }
  return d;
}

TEST_F(ReadyMarksTest, AVisibleReadyMarkIsSeenOverTheTableViewAtItsImagesPlaceInBothLayouts) {
  for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{800, 600}}) {
    SCOPED_TRACE(width);
    ReleaseDirect3D();
    OpenWindow(width, height);
    MakeView();
    ASSERT_TRUE(Device);
    ASSERT_TRUE(ReadyMarkSprites[0].HasTexture());
    const platform::Image none = Shown(false, false);
    for (int seat = 0; seat < 2; ++seat) {
      SCOPED_TRACE(seat);
      const platform::Image one = Shown(seat == 0, seat == 1);
      const Difference d = Compare(none, one);
      const platform::PixelRect image = MainForm().OK(seat).DrawnRect();
      ASSERT_GT(image.w, 0);
      // The mark shows, inside its image's rectangle (which lies inside the view), and covers
      // a good part of it.
      EXPECT_TRUE(MainForm().PicTable.DrawnRect().Contains(image.x, image.y));
      EXPECT_GT(d.count, image.w * image.h / 4);
      EXPECT_GE(d.left, image.x);
      EXPECT_GE(d.top, image.y);
      EXPECT_LT(d.right, image.x + image.w);
      EXPECT_LT(d.bottom, image.y + image.h);
    }
    // A still table draws again when a mark shows: the frame shown is no longer the one to show.
    Shown(false, false);
    EXPECT_TRUE(ViewShowsFrame());
    MainForm().OK(1).Visible = true;
    EXPECT_FALSE(ViewShowsFrame());
    // Both at once, and hidden again: the view as it was.
    EXPECT_GT(Compare(Shown(false, true), Shown(true, true)).count, 0);
    EXPECT_EQ(Compare(none, Shown(false, false)).count, 0);
  }
}

}  // namespace
