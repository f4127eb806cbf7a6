// Presenting a window with a GL view: what the GL present path puts on the screen, read back from
// the window's own framebuffer, against the toolkit's software composition; translucent pixels
// over a view; a view on a form that was unloaded and shown again; pumps that never wait for the
// display.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdlib>

#include "platform/events/event_pump.h"
#include "platform/ui/gl_view.h"
#include "platform/ui/ui_internal.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

constexpr Rgba kRed = MakeRgba(255, 0, 0), kGreen = MakeRgba(0, 255, 0), kBlue = MakeRgba(0, 0, 255),
               kYellow = MakeRgba(255, 255, 0), kWhite = MakeRgba(255, 255, 255);

bool Near(Rgba a, Rgba b, int tolerance) {
  return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
         std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

// Clears a rectangle of the current framebuffer (GL coordinates: y from the bottom).
void ClearGlRect(int x, int y, int w, int h, Rgba c) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glClearColor(RedOf(c) / 255.0f, GreenOf(c) / 255.0f, BlueOf(c) / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

// Draws a 100 x 60 view in quadrants: red upper left, green upper right, blue lower left,
// yellow lower right, as the view is seen.
void DrawQuadrants(GlView& view) {
  ASSERT_TRUE(view.MakeCurrent());
  ClearGlRect(0, 30, 50, 30, kRed);
  ClearGlRect(50, 30, 50, 30, kGreen);
  ClearGlRect(0, 0, 50, 30, kBlue);
  ClearGlRect(50, 0, 50, 30, kYellow);
}

Picture Filled(int w, int h, Rgba c) { return Picture(Image(w, h, c)); }

class PresentingTest : public ToolkitTest {
 protected:
  // A white form with a 100 x 60 GL view at (10, 10).
  PixelForm form;
  PictureBox table{&form};
  void SetUp() override {
    ToolkitTest::SetUp();
    table.ScaleMode = vbPixels;
    table.Move(10, 10, 100, 60);
  }
};

TEST_F(PresentingTest, ThePresentedFrameIsTheComposition) {
  // A label and a translucent picture over the view, a picture beside it.
  Label over{&table};
  over.Move(2, 2, 20, 10);
  over.BackColor = RGB(0, 0, 0);
  ImageBox veil{&table};
  veil.Move(60, 40, 30, 15);
  veil.Picture = Filled(30, 15, MakeRgba(255, 0, 255, 96));
  ImageBox beside{&form};
  beside.Move(150, 100, 20, 20);
  beside.Picture = Filled(20, 20, MakeRgba(0, 0, 128, 128));
  form.Show();
  GlView& view = table.HostGlView();
  DrawQuadrants(view);
  view.Present();

  const Image shown = form.PresentedPixels();
  const Image composed = form.ComposedPixels();
  ASSERT_EQ(shown.width, 200);
  ASSERT_EQ(shown.height, 150);
  int different = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) different += Near(shown.At(x, y), composed.At(x, y), 2) ? 0 : 1;
  }
  EXPECT_EQ(different, 0);
  // The view at its place, upright; the label and the pictures over it.
  EXPECT_TRUE(Near(shown.At(40, 25), kRed, 0));
  EXPECT_TRUE(Near(shown.At(90, 20), kGreen, 0));
  EXPECT_TRUE(Near(shown.At(30, 60), kBlue, 0));
  EXPECT_TRUE(Near(shown.At(100, 45), kYellow, 0));
  EXPECT_TRUE(Near(shown.At(9, 9), kWhite, 0));
  EXPECT_TRUE(Near(shown.At(110, 70), kWhite, 0));
  EXPECT_TRUE(Near(shown.At(15, 15), MakeRgba(0, 0, 0), 0));
  EXPECT_TRUE(Near(shown.At(75, 60), MakeRgba(255, 159, 96), 2));  // magenta at 96 over yellow
  EXPECT_TRUE(Near(shown.At(160, 110), MakeRgba(127, 127, 191), 2));  // navy at 128 over white
}

// A present that cannot draw (the window's context cannot be made current) leaves the form as
// changed, so the next present composes the change instead of showing the older composition.
TEST_F(PresentingTest, APresentThatCouldNotDrawLeavesTheChangeForTheNext) {
  ImageBox card{&form};
  card.Move(150, 100, 20, 20);
  card.Picture = Filled(20, 20, kBlue);
  form.Show();
  form.Present();
  ASSERT_TRUE(Near(form.PresentedPixels().At(160, 110), kBlue, 0));
  card.Picture = Filled(20, 20, kGreen);
  NativeWindow* native = form.Native();
  ASSERT_NE(native, nullptr);
  SDL_Window* const window = native->window;
  SDL_Window* const plain = SDL_CreateWindow("plain", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
  ASSERT_NE(plain, nullptr);
  native->window = plain;  // no OpenGL window: the context cannot be made current on it
  form.Present();
  native->window = window;
  SDL_DestroyWindow(plain);
  EXPECT_TRUE(form.Dirty());
  form.Present();
  EXPECT_TRUE(Near(form.PresentedPixels().At(160, 110), kGreen, 0));
}

TEST_F(PresentingTest, TranslucentPixelsOverAViewTakeTheirAlphaOnce) {
  // Half-transparent white over a white view is white: no dark fringe.
  ImageBox veil{&table};
  veil.Move(0, 0, 40, 40);
  veil.Picture = Filled(40, 40, MakeRgba(255, 255, 255, 128));
  Label text{&table};
  text.Move(50, 0, 50, 30);
  text.BackStyle = 0;
  text.ForeColor = RGB(255, 255, 255);
  text.FontSize = 14;
  text.Caption = "WO";
  form.Show();
  GlView& view = table.HostGlView();
  ASSERT_TRUE(view.MakeCurrent());
  ClearGlRect(0, 0, 100, 60, kWhite);
  view.Present();
  for (const Image& px : {form.PresentedPixels(), form.ComposedPixels()}) {
    int darker = 0;
    for (int y = 10; y < 70; ++y) {
      for (int x = 10; x < 110; ++x) darker += Near(px.At(x, y), kWhite, 1) ? 0 : 1;
    }
    EXPECT_EQ(darker, 0);
  }
}

TEST_F(PresentingTest, AViewDrawsAgainAfterItsFormIsUnloadedAndShown) {
  form.Show();
  GlView& view = table.HostGlView();
  DrawQuadrants(view);
  view.Present();
  form.Unload();
  form.Show();
  ASSERT_TRUE(view.MakeCurrent());
  ClearGlRect(0, 0, 100, 60, kGreen);
  view.Present();
  EXPECT_TRUE(Near(form.PresentedPixels().At(30, 20), kGreen, 0));
  EXPECT_TRUE(Near(form.ComposedPixels().At(30, 20), kGreen, 0));
  EXPECT_TRUE(Near(view.ReadPixels().At(90, 50), kGreen, 0));
}

TEST_F(PresentingTest, APumpPresentsWithoutWaitingForTheDisplay) {
  form.Show();
  form.MarkDirty();
  Advance(100);
  DoEvents();
  ASSERT_FALSE(form.Dirty());  // the pump presented the window
  ASSERT_EQ(SDL_GL_MakeCurrent(form.Native()->window, form.Native()->context), 0);
  EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
}

}  // namespace
