// A GL view's frames on a real X11 window (under Xvfb): what the window shows is the frame at its
// place with the window's surfaces around and over it, and where the display gives no retrace to
// wait for, each frame still takes one refresh of a 60 Hz display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/virtual_clock.h"
#include "platform/gfx/device.h"
#include "platform/gfx/sprite_batch.h"
#include "platform/gfx/texture.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gl_view.h"
#include "platform/ui/ui_system.h"
#include "x11_toolkit_fixture.h"

namespace {

using namespace platform;

using GlPresentTest = X11ToolkitTest;

bool SameRgb(Rgba a, Rgba b) { return (a & 0xFFFFFFu) == (b & 0xFFFFFFu); }

TEST_F(GlPresentTest, AFrameShowsAtItsPlaceAndTakesARefresh) {
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  Form f;
  f.BorderStyle = 0;
  f.ScaleMode = vbPixels;
  f.Width = 160 * kTwipsPerPixel;
  f.Height = 120 * kTwipsPerPixel;
  f.BackColor = RGB(255, 255, 255);
  PictureBox view{&f};
  view.ScaleMode = vbPixels;
  view.Move(20, 10, 100, 80);
  Label over{&view};
  over.Move(0, 0, 10, 10);
  over.BackColor = RGB(0, 0, 255);
  f.Show();
  const std::unique_ptr<gfx::Device> device = gfx::Device::Create(view);
  const std::unique_ptr<gfx::Texture> red = gfx::CreateTexture(*device, Image(20, 20, MakeRgba(255, 0, 0)));
  const std::unique_ptr<gfx::SpriteBatch> batch = gfx::CreateSprite(*device);
  for (int frame = 0; frame < 3; ++frame) {
    const Millis before = NowMs();
    device->Clear(gfx::ClearFlags::Target, gfx::Argb(255, 0, 128, 0), 1.0f);
    device->BeginScene();
    batch->Begin();
    const gfx::Vector2 at{50, 40};
    batch->Draw(red.get(), nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
    batch->End();
    device->EndScene();
    device->Present();
    EXPECT_GE(NowMs() - before, 1);
    EXPECT_LE(NowMs() - before, 17);
    EXPECT_EQ(NowMs(), NextRefreshTime(before));
  }
  const Image shown = f.PresentedPixels();
  const Image composed = f.ComposedPixels();
  ASSERT_EQ(shown.width, 160);
  for (const auto& [x, y, colour] : {std::tuple{5, 5, MakeRgba(255, 255, 255)}, std::tuple{25, 15, MakeRgba(0, 0, 255)},
                                     std::tuple{40, 60, MakeRgba(0, 128, 0)}, std::tuple{80, 60, MakeRgba(255, 0, 0)},
                                     std::tuple{130, 60, MakeRgba(255, 255, 255)}}) {
    EXPECT_TRUE(SameRgb(shown.At(x, y), colour)) << x << "," << y;
    EXPECT_TRUE(SameRgb(composed.At(x, y), colour)) << x << "," << y;
  }
}

}  // namespace
