// The sheets have their cells where the program reads them: each cell's own mark at its place,
// in the rectangles the game code and the window's layout use.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue.h"
#include "embedded_pictures.h"
#include "engine/aiming_guides.h"
#include "engine/scene_sprites.h"
#include "game/game_banners.h"
#include "layouts.h"
#include "palette.h"
#include "platform/ui/paint.h"

namespace {

namespace layout = resgen::layout;
namespace palette = resgen::palette;
using platform::AlphaOf;
using platform::Image;
using platform::Rgba;

TEST(PictureSheetsTest, EachBannerRowShowsItsEmblemInTheRowTheBannerReads) {
  const Image& sheet = Decoded("PNG", 121);
  for (int n = 1; n <= BannerRowCount; ++n) {
    const Rect& row = BannerRows[static_cast<std::size_t>(n - 1)];
    ASSERT_EQ(row.Bottom - row.Top, 50);
    const Rgba at = sheet.At((row.Left + row.Right) / 2, row.Top + 24);
    EXPECT_LE(ColourDistance(at, palette::kBannerRow[static_cast<std::size_t>(n - 1)]), 6) << "row " << n;
    // Text on both halves of the row: light lettering well inside the plaque.
    int lit = 0;
    for (int y = row.Top + 14; y < row.Top + 36; ++y)
      for (int x = row.Left + 20; x < row.Left + 220; ++x) lit += Brightness(sheet.At(x, y)) > 200 ? 1 : 0;
    EXPECT_GT(lit, 300) << "row " << n;
  }
}

TEST(PictureSheetsTest, EachComboCellShowsItsBadgeInTheCellTheComboReads) {
  const Image& sheet = Decoded("PNG", 119);
  for (int n = 1; n <= ComboCellCount; ++n) {
    const Rect& cell = ComboCells[static_cast<std::size_t>(n - 1)];
    const Rgba at = sheet.At(cell.Left + 22, cell.Top + 58);
    EXPECT_LE(ColourDistance(at, palette::kComboCell[static_cast<std::size_t>(n - 1)]), 6) << "cell " << n;
  }
}

TEST(PictureSheetsTest, SparkleFramesFollowOneAnotherInSixAndFiveCellsAndStayInTheirCells) {
  const Image& sheet = Decoded("PNG", 125);
  for (int f = 1; f <= 12; ++f) {
    // The frame the animation shows at step f: six in the first row, five in the second.
    const int left = f < 7 ? (f - 1) * 80 : (f - 7) * 80, top = f < 7 ? 0 : 80;
    if (f == 12) {
      for (int y = top; y < top + 80; ++y)
        for (int x = left; x < left + 80; ++x) ASSERT_EQ(AlphaOf(sheet.At(x, y)), 0) << "unused cell at " << x << ", " << y;
      continue;
    }
    EXPECT_LE(ColourDistance(sheet.At(left + 40, top + 40), palette::SparkleCore(f), true), 6) << "frame " << f;
    for (int i = 0; i < 80; ++i) {
      for (const auto& [x, y] : {std::pair{left + i, top}, std::pair{left + i, top + 79}, std::pair{left, top + i},
                                 std::pair{left + 79, top + i}}) {
        EXPECT_LE(AlphaOf(sheet.At(x, y)), 40) << "frame " << f << " spills over its cell at " << x << ", " << y;
      }
    }
  }
}

// The x of the first opaque pixel on a guide band's middle row.
int FirstDot(const Image& guide, int top) {
  for (int x = 0; x < layout::kGuideDotPeriod * 2; ++x) {
    if (AlphaOf(guide.At(x, top + 1)) > 200) return x;
  }
  return -1;
}

TEST(PictureSheetsTest, GuideBandsRunTheirDotsAwayFromTheCueBallOnePixelPerBand) {
  const Image& guide = Decoded("PNG", 138);
  // The aiming line steps up through the bands, over and over: each band above (the last after
  // the first) has its dots one pixel further from the cue ball.
  for (int b = 0; b < layout::kGuideBands; ++b) {
    const int top = 3 * b, nextTop = 3 * ((b + layout::kGuideBands - 1) % layout::kGuideBands);
    const int now = FirstDot(guide, top), next = FirstDot(guide, nextTop);
    ASSERT_GE(now, 0) << "band at row " << top;
    EXPECT_EQ(next % layout::kGuideDotPeriod, (now + 1) % layout::kGuideDotPeriod)
        << "from the band at row " << top << " to row " << nextTop;
  }
  // Each band is a line of dots one period apart with gaps between them.
  for (int b = 0; b < layout::kGuideBands; ++b) {
    const int first = FirstDot(guide, 3 * b);
    ASSERT_GE(first, 0) << "band " << b;
    for (int x = first; x + layout::kGuideDotPeriod < 1024; x += layout::kGuideDotPeriod) {
      EXPECT_GT(AlphaOf(guide.At(x + 1, 3 * b + 1)), 200) << "band " << b << " x " << x;
      EXPECT_EQ(AlphaOf(guide.At(x + 7, 3 * b + 1)), 0) << "band " << b << " x " << x;
    }
  }
}

TEST(PictureSheetsTest, FanFramesPackedFromTheLeftMatchTheCuePanelAndLightTheirOwnNeedle) {
  const Image& sheet = Decoded("GIF", 171);
  const Image& panel = Decoded("JPEG", 111);
  ASSERT_EQ(layout::FanSheetX(17), 913);
  for (int k = 0; k < 17; ++k) {
    const layout::FanFrame& f = layout::kFanFrames[static_cast<std::size_t>(k)];
    const int sx = layout::FanSheetX(k);
    // The frame's edge pixels are the panel's own: a frame painted over the panel shows no seam
    // (up to the two encodings, which differ most on sharp lines).
    int worst = 0, sum = 0, count = 0;
    const auto compare = [&](int x, int y) {
      const int d = ColourDistance(sheet.At(sx + x, y), panel.At(layout::kFanLeft + x, f.y + y));
      worst = std::max(worst, d);
      sum += d;
      ++count;
    };
    for (int x = 0; x < f.w; ++x) compare(x, 0), compare(x, f.h - 1);
    for (int y = 1; y < f.h - 1; ++y) compare(0, y), compare(f.w - 1, y);
    EXPECT_LE(worst, 72) << "frame " << k;
    EXPECT_LE(sum / count, 8) << "frame " << k;
    // The needle of elevation k, lit in the frame and unlit on the panel: from the pivot towards
    // the frame's top-right corner.
    const double tipX = layout::kFanLeft + f.w - 3.0, tipY = f.y + 3.0;
    const int px = static_cast<int>(layout::kFanPivotX + 0.6 * (tipX - layout::kFanPivotX));
    const int py = static_cast<int>(layout::kFanPivotY + 0.6 * (tipY - layout::kFanPivotY));
    int lit = 255;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        lit = std::min(lit, ColourDistance(sheet.At(sx + px + dx - layout::kFanLeft, py + dy - f.y), palette::kFanLit));
    EXPECT_LE(lit, kEncodingTolerance) << "frame " << k;
    EXPECT_GT(ColourDistance(panel.At(px, py), palette::kFanLit), 80) << "frame " << k;
  }
}

TEST(PictureSheetsTest, TheStrikePointMarkerAndItsMaskDrawTheMarkerAloneWhenMasked) {
  const Image& marker = Decoded("JPEG", 109);
  // AND with the mask rows, then OR with the marker rows, over a mid-grey field.
  const Rgba field = platform::MakeRgba(120, 128, 136);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const Rgba mask = marker.At(x, y + 30), image = marker.At(x, y);
      const Rgba shown = ((field & mask) | image) | 0xFF000000u;
      const double d = std::hypot(x + 0.5 - 15, y + 0.5 - 15);
      if (d > 8) {
        EXPECT_LE(ColourDistance(shown, field), 16) << x << ", " << y;
      }
      if (d < 3.5) {
        EXPECT_LE(ColourDistance(shown, palette::kMarker), kEncodingTolerance) << x << ", " << y;
      }
    }
}

TEST(PictureSheetsTest, GroupStripsShowEachGroupsBallsInTheirSlotsInColourOrGreyedOut) {
  struct Strip {
    int id;
    bool stripes, grey;
  };
  const Strip strips[] = {{101, true, false},  {102, true, true},  {103, true, false},  {104, true, true},
                          {105, false, false}, {106, false, true}, {107, false, false}, {108, false, true}};
  for (const Strip& s : strips) {
    const Image& strip = Decoded("JPEG", s.id);
    for (int slot = 0; slot < 7; ++slot) {
      const int ball = slot + 1 + (s.stripes ? 8 : 0);
      const Rgba colour = palette::BallColour(ball);
      // Over the ball drawn in the slot: the ball's colour somewhere, or nothing but greys.
      int best = 255, mostSaturated = 0;
      const double cx = layout::kStripBallX[static_cast<std::size_t>(slot)];
      for (int y = 6; y < 26; ++y)
        for (int x = static_cast<int>(cx) - 8; x <= static_cast<int>(cx) + 8; ++x) {
          const Rgba p = strip.At(x, y);
          best = std::min(best, ColourDistance(p, colour));
          mostSaturated = std::max(mostSaturated, Saturation(p));
        }
      const resgen::Area& area = layout::kStripSlots[static_cast<std::size_t>(slot)];
      EXPECT_TRUE(cx > area.x && cx < area.Right()) << "slot " << slot + 1;
      if (s.grey) {
        EXPECT_LT(mostSaturated, 48) << "strip " << s.id << " ball " << ball;
      } else {
        EXPECT_LT(best, 40) << "strip " << s.id << " ball " << ball;
      }
    }
  }
}

TEST(PictureSheetsTest, BallTexturesShowTheirNumberColourAndStripeFacingTheViewer) {
  // The picture's inscribed disc is the ball's face towards the viewer: the top row at the top
  // of the ball, the middle row on its equator.
  for (int n = 0; n <= 15; ++n) {
    const Image& t = Decoded("PNG", 100 + n);
    ASSERT_EQ(t.width, t.height);
    const int r = t.width / 2;
    const Rgba colour = palette::BallColour(n);
    const Rgba equatorL = t.At(r / 4, r), equatorR = t.At(2 * r - r / 4, r), top = t.At(r, r / 6), bottom = t.At(r, 2 * r - r / 6);
    if (n == 0) {
      for (Rgba p : {equatorL, equatorR, top, bottom, t.At(r, r)}) EXPECT_GT(Brightness(p), 215) << "cue ball";
      continue;
    }
    EXPECT_LE(ColourDistance(equatorL, colour), 8) << n;
    EXPECT_LE(ColourDistance(equatorR, colour), 8) << n;
    if (palette::IsStripe(n)) {
      EXPECT_GT(Brightness(top), 215) << n;
      EXPECT_GT(Brightness(bottom), 215) << n;
    } else {
      EXPECT_LE(ColourDistance(top, colour), 8) << n;
      EXPECT_LE(ColourDistance(bottom, colour), 8) << n;
    }
    // The number: dark ink inside a white disc around the centre.
    EXPECT_GT(Brightness(t.At(r, r - r * 2 / 5)), 215) << n;
    int ink = 0;
    for (int y = r - r / 3; y < r + r / 3; ++y)
      for (int x = r - r / 3; x < r + r / 3; ++x) ink += Brightness(t.At(x, y)) < 60 ? 1 : 0;
    EXPECT_GT(ink, r * r / 12) << n;
  }
}

}  // namespace
