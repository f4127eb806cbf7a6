// Painting: stretched pictures with fractional rectangles, AND/OR masking, CJK text, caption
// styles and alignment, GL views, the saved picture of a window.
#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/temp_dir.h"
#include "platform/ui/gl_view.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

constexpr Rgba kRed = MakeRgba(255, 0, 0), kGreen = MakeRgba(0, 255, 0), kBlue = MakeRgba(0, 0, 255),
               kYellow = MakeRgba(255, 255, 0), kWhite = MakeRgba(255, 255, 255), kBlack = MakeRgba(0, 0, 0);

// 2 x 2 picture: red, green / blue, yellow.
Picture Quadrants() {
  Image image(2, 2);
  image.At(0, 0) = kRed;
  image.At(1, 0) = kGreen;
  image.At(0, 1) = kBlue;
  image.At(1, 1) = kYellow;
  return Picture(image);
}

// Where the dark pixels of a read-back on a white form lie.
struct Ink {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1, count = 0;
  std::vector<int> rows;  // dark pixels in each row
  int Width() const { return right - left + 1; }
};

Ink InkOf(const Image& px) {
  Ink ink;
  ink.rows.assign(px.height, 0);
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) {
      if (RedOf(px.At(x, y)) >= 128) continue;
      ++ink.count;
      ++ink.rows[y];
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  return ink;
}

constexpr int kLabelX = 10, kLabelY = 20, kLabelW = 180, kLabelH = 40;

// The form read back with one transparent label whose caption is in capitals, so that nothing
// of the glyphs lies below the baseline; style sets the label's font and alignment.
Image LabelPixels(const std::function<void(Label&)>& style) {
  PixelForm f;
  Label label{&f};
  label.Move(kLabelX, kLabelY, kLabelW, kLabelH);
  label.BackStyle = 0;
  label.FontSize = 12;
  style(label);
  label.Caption = "ZEKAL";
  return uitest::ReadPixels(f);
}

// A PNG file decoded by SDL_image, as RGBA; an empty image when the file is no PNG.
Image ReadPngFile(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) return {};
  SDL_Surface* png = IMG_isPNG(rw) ? IMG_LoadPNG_RW(rw) : nullptr;
  SDL_RWclose(rw);
  SDL_Surface* rgba = png != nullptr ? SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(png);
  if (rgba == nullptr) return {};
  Image image(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const Uint8* p = row + 4 * x;
      image.At(x, y) = MakeRgba(p[0], p[1], p[2], p[3]);
    }
  }
  SDL_FreeSurface(rgba);
  return image;
}

using PaintingTest = ToolkitTest;

TEST_F(PaintingTest, StretchWithAFractionalRectangleCoversThePixelsWhoseCentresItCovers) {
  PixelForm f;
  PictureBox box{&f};
  box.ScaleMode = vbPixels;
  box.Move(0, 0, 20, 20);
  box.PaintPicture(Quadrants(), 1.5f, 1.5f, 4, 4, 0, 0, 2, 2);
  const Image px = uitest::ReadPixels(f);
  EXPECT_TRUE(SameRgb(px.At(0, 0), kWhite));
  EXPECT_TRUE(SameRgb(px.At(1, 1), kRed));
  EXPECT_TRUE(SameRgb(px.At(2, 2), kRed));
  EXPECT_TRUE(SameRgb(px.At(3, 1), kGreen));
  EXPECT_TRUE(SameRgb(px.At(1, 4), kBlue));
  EXPECT_TRUE(SameRgb(px.At(4, 4), kYellow));
  EXPECT_TRUE(SameRgb(px.At(5, 5), kWhite));
  EXPECT_TRUE(SameRgb(px.At(5, 1), kWhite));
}

TEST_F(PaintingTest, PartOfAPictureAndSourcesInTwipsOnATwipsTarget) {
  Form f;
  f.BorderStyle = 0;
  f.Width = 3000;
  f.Height = 3000;
  f.BackColor = RGB(255, 255, 255);
  // The lower right quarter (yellow) over 10..30 pixels, all in twips.
  f.PaintPicture(Quadrants(), 150, 150, 300, 300, 15, 15, 15, 15);
  const Image px = uitest::ReadPixels(f);
  EXPECT_TRUE(SameRgb(px.At(9, 9), kWhite));
  EXPECT_TRUE(SameRgb(px.At(10, 10), kYellow));
  EXPECT_TRUE(SameRgb(px.At(29, 29), kYellow));
  EXPECT_TRUE(SameRgb(px.At(30, 30), kWhite));
}

TEST_F(PaintingTest, AndThenOrDrawsAMaskedMarkerOverAKnownBackground) {
  PixelForm f;
  PictureBox panel{&f};
  panel.ScaleMode = vbPixels;
  panel.Move(0, 0, 40, 40);
  const Rgba background = MakeRgba(0x20, 0x60, 0xA0);
  panel.PaintPicture(Picture(Image(40, 40, background)), 0, 0);
  // Marker picture: image in rows 0..3, mask in rows 4..7; the marker is the centre 2 x 2.
  Image marker(4, 8, kBlack);
  for (int y = 4; y < 8; ++y)
    for (int x = 0; x < 4; ++x) marker.At(x, y) = kWhite;
  for (int y = 1; y < 3; ++y)
    for (int x = 1; x < 3; ++x) {
      marker.At(x, y) = MakeRgba(0xFF, 0xC0, 0x00);
      marker.At(x, y + 4) = kBlack;
    }
  const Picture spin(marker);
  panel.PaintPicture(spin, 10, 10, 8, 8, 0, 4, 4, 4, vbSrcAnd);
  Image afterAnd = uitest::ReadPixels(f);
  EXPECT_TRUE(SameRgb(afterAnd.At(13, 13), kBlack));
  EXPECT_TRUE(SameRgb(afterAnd.At(11, 11), background));
  panel.PaintPicture(spin, 10, 10, 8, 8, 0, 0, 4, 4, vbSrcPaint);
  const Image px = uitest::ReadPixels(f);
  EXPECT_TRUE(SameRgb(px.At(12, 12), MakeRgba(0xFF, 0xC0, 0x00)));
  EXPECT_TRUE(SameRgb(px.At(15, 15), MakeRgba(0xFF, 0xC0, 0x00)));
  EXPECT_TRUE(SameRgb(px.At(11, 11), background));
  EXPECT_TRUE(SameRgb(px.At(16, 16), background));
  EXPECT_TRUE(SameRgb(px.At(30, 30), background));
}

TEST_F(PaintingTest, PictureBoxesKeepWhatIsPaintedAndImagesStretch) {
  PixelForm f;
  PictureBox box{&f};
  box.ScaleMode = vbPixels;
  box.Move(0, 0, 10, 10);
  box.PaintPicture(Quadrants(), 0, 0, 10, 10);
  box.Width = 20;  // growing keeps the painting
  ImageBox image{&f};
  image.Stretch = true;
  image.Move(50, 50, 8, 8);
  image.Picture = Quadrants();
  ImageBox plain{&f};
  plain.Move(100, 100, 1, 1);
  plain.Picture = Quadrants();  // an image that does not stretch takes the picture's size
  EXPECT_EQ(plain.Width, 2.0f);
  const Image px = uitest::ReadPixels(f);
  EXPECT_TRUE(SameRgb(px.At(9, 9), kYellow));
  EXPECT_TRUE(SameRgb(px.At(57, 50), kGreen));
  EXPECT_TRUE(SameRgb(px.At(101, 101), kYellow));
}

// A panel repainted as it stands (the animation timer repaints the cue panel every 20 ms), in one
// paint or in several, leaves the window as it is on the screen; a paint that changes pixels, also
// one partly off the box, makes it be composed again.
TEST_F(PaintingTest, APaintThatChangesNoPixelLeavesTheWindowAsItIsShown) {
  PixelForm f;
  PictureBox box{&f};
  box.ScaleMode = vbPixels;
  box.Move(0, 0, 10, 10);
  f.Show();
  const struct {
    float x, y;
    bool changes;
  } paints[] = {{0, 0, true}, {0, 0, false}, {2, 0, true}, {2, 0, false}, {8.5f, 8.5f, true}, {8.5f, 8.5f, false},
                {30, 30, false}};
  for (const auto& p : paints) {
    f.Present();
    ASSERT_FALSE(f.Dirty());
    box.PaintPicture(Quadrants(), p.x, p.y, 10, 10);
    EXPECT_EQ(f.Dirty(), p.changes) << p.x << ", " << p.y;
  }
  // Several paints that end with the pixels the window shows: nothing to compose.
  box.PaintPicture(Quadrants(), 0, 0, 10, 10);
  f.Present();
  box.PaintPicture(Picture(Image(4, 4, kGreen)), 0, 0, 10, 10);
  box.PaintPicture(Quadrants(), 0, 0, 10, 10);
  EXPECT_FALSE(f.Dirty());
  // A paint and then a change made another way (the box cleared) both show.
  box.PaintPicture(Picture(Image(4, 4, kGreen)), 0, 0, 10, 10);
  box.Cls();
  EXPECT_TRUE(f.Dirty());
}

TEST_F(PaintingTest, APictureBoxsPictureShowsInTheAreaANewSizeExposes) {
  PixelForm f;
  PictureBox box{&f};
  box.ScaleMode = vbPixels;
  box.Picture = Picture(Image(40, 40, kGreen));  // given while the box has no size yet
  box.Move(0, 0, 20, 20);
  box.PaintPicture(Quadrants(), 0, 0, 4, 4);
  box.Move(0, 0, 60, 30);
  const Image px = uitest::ReadPixels(f);
  EXPECT_TRUE(SameRgb(px.At(0, 0), kRed));     // painted before the resize
  EXPECT_TRUE(SameRgb(px.At(30, 10), kGreen));  // exposed: the picture
  EXPECT_TRUE(SameRgb(px.At(10, 25), kGreen));
  EXPECT_TRUE(SameRgb(px.At(50, 10), kWhite));  // beyond the picture: the back colour
}

TEST_F(PaintingTest, ChineseLabelIsDrawnInsideItsRectangle) {
  PixelForm f;
  Label caption{&f};
  caption.Move(20, 20, 100, 30);
  caption.BackStyle = 0;
  caption.FontSize = 12;
  caption.FontBold = true;
  caption.Caption = "本游戏需从游戏大厅中启动！";  // wider than the label: wraps, clipped
  const Image px = uitest::ReadPixels(f);
  int inside = 0, outside = 0;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) {
      const bool dark = RedOf(px.At(x, y)) < 128;
      const bool in = x >= 20 && x < 120 && y >= 20 && y < 50;
      (in ? inside : outside) += dark ? 1 : 0;
    }
  EXPECT_GT(inside, 60);
  EXPECT_EQ(outside, 0);
}

TEST_F(PaintingTest, UnderlinedCaptionHasARowOfInkBelowTheBaselineUnderTheWholeCaption) {
  const Ink plain = InkOf(LabelPixels([](Label&) {}));
  const Ink underlined = InkOf(LabelPixels([](Label& l) { l.FontUnderline = true; }));
  ASSERT_GT(plain.count, 0);
  EXPECT_EQ(underlined.top, plain.top);
  const auto below = underlined.rows.begin() + plain.bottom + 1;
  const int widestRowBelow = below < underlined.rows.end() ? *std::max_element(below, underlined.rows.end()) : 0;
  EXPECT_GE(widestRowBelow, plain.Width() * 9 / 10);
}

TEST_F(PaintingTest, BoldCaptionCoversMorePixelsThanRegular) {
  const Ink regular = InkOf(LabelPixels([](Label&) {}));
  const Ink bold = InkOf(LabelPixels([](Label& l) { l.FontBold = true; }));
  EXPECT_GT(bold.count, regular.count * 6 / 5);
}

TEST_F(PaintingTest, AlignmentPutsTheCaptionAtTheLeftInTheMiddleOrAtTheRight) {
  // The point at this fraction of the ink's extent lies at the same fraction of the label.
  const struct {
    int alignment;
    const char* name;
    float fraction;
  } cases[] = {{vbLeftJustify, "left", 0.0f}, {vbCenter, "centre", 0.5f}, {vbRightJustify, "right", 1.0f}};
  for (const auto& c : cases) {
    const Ink ink = InkOf(LabelPixels([&](Label& l) { l.Alignment = c.alignment; }));
    ASSERT_GT(ink.count, 0) << c.name;
    EXPECT_NEAR(ink.left + c.fraction * ink.Width(), kLabelX + c.fraction * kLabelW, 3.0f) << c.name;
  }
}

TEST_F(PaintingTest, GlViewShowsThroughWithTheToolkitSurfacesOverIt) {
  PixelForm f;
  PictureBox table{&f};
  table.ScaleMode = vbPixels;
  table.Move(10, 10, 100, 60);
  Label over{&table};
  over.Move(0, 0, 20, 20);
  over.BackColor = RGB(0, 0, 255);
  f.Show();
  GlView& view = table.HostGlView();
  ASSERT_TRUE(view.MakeCurrent());
  EXPECT_EQ(view.PixelWidth(), 100);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  view.Present();
  const Image px = uitest::ReadPixels(f);
  EXPECT_TRUE(SameRgb(px.At(50, 40), kRed));
  EXPECT_TRUE(SameRgb(px.At(12, 12), kBlue));  // the label over the view
  EXPECT_TRUE(SameRgb(px.At(5, 5), kWhite));   // the form around it
  EXPECT_TRUE(SameRgb(px.At(115, 40), kWhite));
  // The saved picture of the window is a PNG of its size holding what is shown, the view too.
  TempDir dir;
  ASSERT_TRUE(uitest::SaveWindowPng(f, dir.File("window.png")));
  const Image saved = ReadPngFile(dir.File("window.png"));
  ASSERT_EQ(saved.width, 200);
  ASSERT_EQ(saved.height, 150);
  for (const auto& [x, y] : {std::pair{50, 40}, std::pair{12, 12}, std::pair{5, 5}, std::pair{115, 40}}) {
    EXPECT_EQ(saved.At(x, y), px.At(x, y)) << x << "," << y;
  }
}

}  // namespace
