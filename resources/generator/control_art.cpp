// The window's own controls: the cue panel with its marker and fan, the shot-clock bar, the
// ball-group strips, the chat panel, the button bar, the quick-phrase tabs, the title banner,
// the mascot, the turn marks, the pointers, the ball textures and icons, the level badges.
#include <numbers>

#include "ball_art.h"
#include "canvas.h"
#include "palette.h"
#include "pictures.h"
#include "ui_style.h"

namespace resgen {
namespace {

using namespace layout;
// Shortens the standard constant for the angle sums below, which are all in radians.
constexpr double kPi = std::numbers::pi;

// The dark frame colour the window's GIF pictures stand on.
constexpr Rgba kBarMatte = Hex(0x1A222D);

// Tip of the needle of elevation k: towards the top-right corner of its frame, 3 pixels in,
// and drawn short of it so that the frame's edges stay the panel's own.
Pt FanTip(int k) {
  // The aim is a point 3 pixels in from the frame's right and top edges, and the result lies 4
  // pixels back from it towards the pivot. The division by len needs a corner that does not
  // coincide with the pivot.
  const FanFrame& f = kFanFrames[static_cast<std::size_t>(k)];
  const double cx = kFanLeft + f.w - 3.0, cy = f.y + 3.0;
  const double dx = cx - kFanPivotX, dy = cy - kFanPivotY, len = std::hypot(dx, dy);
  return {cx - dx / len * 4, cy - dy / len * 4};
}

// The needle of elevation k: a tapered bar from the pivot to the tip of frame k.
void FanNeedle(Image& image, int k) {
  const Pt tip = FanTip(k);
  const double dx = tip.x - kFanPivotX, dy = tip.y - kFanPivotY, len = std::hypot(dx, dy);
  // (ux, uy) points along the needle and (nx, ny) across it, both of length 1, so the offsets
  // below are plain pixels.
  const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
  // Base and end are half widths: 2.4 and 2.0 give a bar 4.8 pixels wide near the pivot and 4 at
  // the tip. The corners go round the outline in order, as a convex polygon needs; swapping two
  // would cross its sides.
  const auto wedge = [&](double base, double end, Rgba c) {
    constexpr double kStart = 10;  // clear of the pivot, which stands near the frames' corner
    const Pt q[4] = {{kFanPivotX + ux * kStart + nx * base, kFanPivotY + uy * kStart + ny * base},
                     {tip.x + nx * end, tip.y + ny * end},
                     {tip.x - nx * end, tip.y - ny * end},
                     {kFanPivotX + ux * kStart - nx * base, kFanPivotY + uy * kStart - ny * base}};
    Convex(image, q, c);
  };
  // The wide translucent wedge goes first and the narrower solid one over it, which leaves a soft
  // orange rim around the needle.
  wedge(2.4, 2.0, Hex(0xFF8A10, 140));
  wedge(1.7, 1.4, palette::kFanLit);
}

// The flat ground of the fan's area: frames copied from the sheet must match it exactly.
constexpr Rgba kFanGround = Hex(0x18202A);
// Covers x 95 to 179 and y 18 to 98. With the 1-pixel border that FanScale adds, it ends exactly
// at x = 180, where the power bar's paint box begins.
constexpr Area kFanArea{95, 18, 84, 80};

// The fan's scale: a quarter protractor about the pivot with a tick every 10 degrees.
void FanScale(Image& image) {
  // A dark box one pixel larger on each side, with the ground laid over it, leaves a border one
  // pixel wide.
  RoundedRect(image, kFanArea.x - 1, kFanArea.y - 1, kFanArea.w + 2, kFanArea.h + 2, 6, Hex(0x05080C));
  RoundedRect(image, kFanArea.x, kFanArea.y, kFanArea.w, kFanArea.h, 5, kFanGround);
  Paint(image, kFanArea.x, kFanArea.y, kFanArea.Right(), kFanArea.Bottom(), [&](double px, double py) {
    // Picture y grows downwards, so dy is taken as pivot minus pixel; angles then grow upwards
    // from the horizontal, as elevations do.
    const double dx = px - kFanPivotX, dy = kFanPivotY - py, r = std::hypot(dx, dy), a = std::atan2(dy, dx);
    if (a < -0.02 || a > 1.45 || r > 72) return Rgba{0};
    // The alpha is at most 150, so the ground shows through. The clamp fades the sector in over
    // the first 0.025 radians, from nothing at -0.02 to full at 0.005, which keeps the lower edge
    // from looking stepped.
    return WithAlpha(palette::kFanUnlit, static_cast<int>(150 * Coverage(r - 72) * std::clamp((a + 0.02) * 40, 0.0, 1.0)));
  });
  // Each tick covers the last 8 pixels before the arc of radius 72; those at 0, 30 and 60 degrees
  // are thicker.
  for (int deg = 0; deg <= 80; deg += 10) {
    const double a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
    Line(image, kFanPivotX + c * 64, kFanPivotY - s * 64, kFanPivotX + c * 72, kFanPivotY - s * 72, deg % 30 ? 0.9 : 1.4,
         Hex(0x8A98A8));
  }
  // Draws the arc after the ticks: the distance from radius 72, less 0.5, gives a line one pixel
  // thick. It stops at 1.42 radians, about 81 degrees, just past the last tick.
  Paint(image, kFanArea.x, kFanArea.y, kFanArea.Right(), kFanArea.Bottom(), [&](double px, double py) {
    const double dx = px - kFanPivotX, dy = kFanPivotY - py, a = std::atan2(dy, dx);
    if (a < -0.02 || a > 1.42) return Rgba{0};
    return WithAlpha(Hex(0x8A98A8), static_cast<int>(255 * Coverage(std::abs(std::hypot(dx, dy) - 72) - 0.5)));
  });
  Line(image, kFanPivotX, kFanPivotY, kFanPivotX + 74, kFanPivotY, 1, Hex(0x8A98A8));
}

// The power bar: segments along an arc on the right of the panel, lit from the top down.
constexpr double kBarCX = 140, kBarCY = 51.5, kBarInner = 72, kBarOuter = 88;
// PowerBar divides the arc evenly by this number, so changing it alters the segments' length but
// not the bar's ends.
constexpr int kBarSegments = 14;

// Draws the segments one by one as pieces of a ring about a centre left of the bar, then the two
// frame arcs. Unlit and lit bars share the same geometry, so the lit picture fits over the unlit
// one pixel for pixel.
void PowerBar(Image& image, bool lit) {
  // 80 is the middle radius of the band from 72 to 88, and the ends lie 45.5 pixels above and
  // below its centre: about 0.605 radians each way, or y from 6 to 97.
  const double half = std::asin(45.5 / 80.0);
  for (int s = 0; s < kBarSegments; ++s) {
    // Taking 0.012 radians off both ends leaves a gap of 0.024 between segments, about 1.9 pixels
    // at radius 80.
    const double a0 = -half + 2 * half * s / kBarSegments + 0.012, a1 = -half + 2 * half * (s + 1) / kBarSegments - 0.012;
    // The colour is taken at the segment's middle, so each has one base colour: t runs from about
    // 0.04, nearly green, at the top to 0.96, nearly red, at the bottom.
    const double t = (s + 0.5) / kBarSegments;
    const Stop ramp[] = {{0, Hex(0x4CE05A)}, {0.5, Hex(0xF5D02A)}, {1, Hex(0xF0341E)}};
    const Rgba colour = lit ? Gradient(ramp, t) : Hex(0x2A323C);
    Paint(image, 180, 0, 231, 103, [&](double px, double py) {
      const double dx = px - kBarCX, dy = py - kBarCY;
      const double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
      // The largest of the four edge distances is the distance to the ring piece. Angles are
      // multiplied by r to become arc lengths in pixels; without that the soft edge of Coverage
      // would be far too wide at the segment ends.
      const double d = std::max({kBarInner - r, r - kBarOuter, (a0 - a) * r, (a - a1) * r});
      if (d > 0.5) return Rgba{0};
      // Lit segments glow towards the middle of the band.
      const double across = (r - kBarInner) / (kBarOuter - kBarInner);
      // A lit segment peaks at 0.8 + 0.45 = 1.25 times its colour at 0.4 of the way across; an
      // unlit one fades evenly from 1.1 at the inner edge to 0.9 at the outer.
      const double shine = lit ? 0.8 + 0.45 * std::exp(-std::pow((across - 0.4) / 0.3, 2)) : 0.9 + 0.2 * (1 - across);
      return WithAlpha(Scale(colour, shine), static_cast<int>(255 * Coverage(d)));
    });
  }
  // The bar's frame.
  Paint(image, 180, 0, 231, 103, [&](double px, double py) {
    const double r = std::hypot(px - kBarCX, py - kBarCY);
    // The two arcs stand 1.5 pixels off the band, at radii 70.5 and 89.5, each 1.2 pixels thick.
    // The cut at 47.5 rows from the centre ends them just past the segments.
    const double d = std::min(std::abs(r - kBarInner + 1.5), std::abs(r - kBarOuter - 1.5)) - 0.6;
    const double ya = std::abs(py - kBarCY);
    if (ya > 47.5) return Rgba{0};
    return Hex(0x8C6A24, static_cast<int>(200 * Coverage(d)));
  });
}

// The cue panel: strike-point disc, elevation fan (blade litBlade lit, -1 none) and power bar.
Image CuePanel(bool lit, int litBlade) {
  // The size must match the catalogue's entries for the panel pictures, and the coordinates below
  // are fixed to it. FanSheet renders this same panel for its frames, so a change here reaches the
  // sheet too.
  Image image(231, 103);
  PaintAll(image, [&](double x, double y) {
    // The noise is sampled 40 times more finely down than across, which stretches it into
    // horizontal streaks like brushed metal.
    const double g = Fbm(x * 0.01, y * 0.4, 71u, 2);
    return Scale(Mix(Hex(0x2B3542), Hex(0x121820), y / 103), 0.92 + 0.16 * g);
  });
  FillRect(image, 0, 0, 231, 1, Hex(0x8C6A24));
  FillRect(image, 0, 1, 231, 1, Hex(0x4A5A6C));
  FillRect(image, 230, 0, 1, 103, Hex(0x0A0E13));
  // Strike-point disc: the cue ball with sighting lines.
  const double cx = kSpinDiscX, cy = kSpinDiscY, r = kSpinDiscR;
  Disc(image, cx, cy, r + 4, Hex(0x000000, 140));
  Ring(image, cx, cy, r + 2.2, 2.4, palette::kGold);
  // Kept between calls, because FanSheet draws this panel 17 times and the cue ball's texture is
  // the same each time.
  static const Image cueTexture = BallTexture(0, 128);
  BallLook look;
  look.lightX = -0.3;
  look.lightY = 0.35;
  look.lightZ = -0.9;
  look.specular = 0.35;
  RenderBall(image, cx, cy, r, cueTexture, look);
  // The sighting lines go over the finished ball and stop 3 pixels short of its rim, clear of the
  // gold ring.
  Line(image, cx - r + 3, cy, cx + r - 3, cy, 1, Hex(0x6C7480, 150));
  Line(image, cx, cy - r + 3, cx, cy + r - 3, 1, Hex(0x6C7480, 150));
  Ring(image, cx, cy, r * 0.5, 0.9, Hex(0x6C7480, 120));
  TextStyle caption = LabelText(7.5f);
  caption.fill = Hex(0xD8C48A);
  TextIn(image, "击球点", cx - 30, 2, 60, 22, caption);
  // Elevation fan: its scale, and the needle of the lit frame.
  FanScale(image);
  // -1 leaves the scale bare; any other value indexes the frame table unchecked and must be 0 to
  // 16. The needle goes over the scale, and the pivot's disc after it, whose radius of 3 does not
  // reach the needle's start at 10.
  if (litBlade >= 0) FanNeedle(image, litBlade);
  Disc(image, kFanPivotX, kFanPivotY, 3, Hex(0x8A98A8));
  TextIn(image, "仰角", 117, 0, 40, 17, caption);
  TextIn(image, "力", 182, 36, 20, 14, caption);
  TextIn(image, "度", 182, 52, 20, 14, caption);
  PowerBar(image, lit);
  return image;
}

}  // namespace

// Works out the look from the id alone, in the order the catalogue lists the strips. Id 104, for
// example, gives i = 3: stripes, own, greyed.
Image GroupStrip(const PictureEntry& entry) {
  const int i = entry.id - 101;  // 0..7
  const bool stripes = i < 4, own = (i % 4) >= 2, grey = (i % 2) == 1;
  Image image(entry.width, entry.height);
  const Rgba trim = own ? palette::kGold : Hex(0xAEB8C4);
  PaintAll(image, [&](double, double y) { return Mix(Hex(0x222C38), Hex(0x0C1118), y / 31); });
  RoundedRect(image, 1, 1, 210, 29, 8, Hex(0x05080C));
  RoundedFrame(image, 1.5, 1.5, 209, 28, 8, 1.2, trim);
  // The group's name on the left cap: 花 for stripes, 全 for solids.
  TextStyle tag = LabelText(8);
  tag.fill = trim;
  TextIn(image, stripes ? "花" : "全", 3, 1, 13, 29, tag);
  for (int slot = 0; slot < 7; ++slot) {
    // Slots 0 to 6 hold balls 1 to 7, or 9 to 15 for stripes; ball 8 belongs to neither group and
    // is in no strip.
    const int ball = slot + 1 + (stripes ? 8 : 0);
    BallIcon(image, kStripBallX[static_cast<std::size_t>(slot)], kStripBallY, kStripBallR, ball, grey ? 1.0 : 0.0);
  }
  return image;
}

Image SpinMarker(const PictureEntry& entry) {
  // The marker is drawn by masking: AND with the mask (black on the marker, white around), then
  // OR with the image (the marker on black). Hard edges keep both passes exact.
  Image image(entry.width, entry.height, Hex(0x000000));
  for (int part = 0; part < 2; ++part) {
    const Area& a = part == 0 ? kMarkerImage : kMarkerMask;
    for (int y = 0; y < a.h; ++y)
      for (int x = 0; x < a.w; ++x) {
        // Distance from the cell's centre to the pixel's centre, so the marker is symmetrical in
        // its cell.
        const double d = std::hypot(x + 0.5 - a.w / 2.0, y + 0.5 - a.h / 2.0);
        Rgba c;
        // Both halves must change at the same radius, 7. Inside, the black mask clears the
        // background for the marker; outside, white in the AND and black in the OR leave it as it
        // was.
        if (part == 1) c = d < 7.0 ? Hex(0x000000) : Hex(0xFFFFFF);
        else if (d < 4.6) c = palette::kMarker;
        else if (d < 5.9) c = Hex(0xFFFFFF);
        else if (d < 7.0) c = Hex(0x202020);
        else c = Hex(0x000000);
        // Written straight into the pixel rather than blended, so that no mixed tones arise at the
        // edges.
        image.At(a.x + x, a.y + y) = c;
      }
  }
  return image;
}

// The panel is drawn without a needle; the lit needles come from the fan sheet and are laid over
// it.
Image PowerPanel(const PictureEntry& entry) { return CuePanel(entry.id == 110, -1); }

Image ClockBar(const PictureEntry& entry) {
  const bool full = entry.id == 112;
  Image image(entry.width, entry.height);
  PaintAll(image, [&](double x, double y) {
    const double t = y / 15.0;
    Rgba c;
    if (full) {
      const Stop body[] = {{0, Hex(0xFFF0A8)}, {0.35, Hex(0xFFC23A)}, {0.7, Hex(0xF08A12)}, {1, Hex(0xA85206)}};
      c = Gradient(body, t);
    } else {
      const Stop body[] = {{0, Hex(0x07090C)}, {0.5, Hex(0x161B22)}, {1, Hex(0x20262E)}};
      c = Gradient(body, t);
    }
    // Ticks every 2.5 seconds (42 pixels of the 336).
    const int ix = static_cast<int>(x);
    // A tick is the last column of each 42, that is 41, 83 and so on up to 335, in rows 2 to 12.
    // On the full bar it darkens the gradient, on the empty bar it is a fixed lighter grey.
    if (ix % 42 == 41 && y > 2 && y < 13) c = full ? Scale(c, 0.72) : Hex(0x3A4450);
    // The end columns are darkened after the ticks, so column 335, which is both, takes both
    // changes.
    if (ix == 0 || ix == entry.width - 1) c = Scale(c, 0.6);
    return c;
  });
  return image;
}

// Cuts each frame out of a complete cue panel instead of drawing the needle alone. The scale and
// ground around the needle are then the same pixels as in the panel, and a frame copied back
// leaves no seam. The entry must carry at least 17 cells.
Image FanSheet(const PictureEntry& entry) {
  Image image(entry.width, entry.height, kFanGround);
  for (int k = 0; k < 17; ++k) {
    const FanFrame& f = kFanFrames[static_cast<std::size_t>(k)];
    const Image panel = CuePanel(false, k);
    // Taken at the frame's place in the panel; the sheet moves it to its cell, whose top is row 0.
    const Image frame = Crop(panel, kFanLeft, f.y, f.w, f.h);
    const Area& cell = entry.cells[static_cast<std::size_t>(k)];
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) image.At(cell.x + x, y) = frame.At(x, y);
  }
  return image;
}

Image ChatPanel(const PictureEntry& entry) {
  // The lengths below are for a panel 366 wide and are multiplied by s. The small layout's 286
  // gives s of about 0.78, which turns the 21-pixel strip into about 16.4.
  const double s = entry.width / 366.0;  // drawn for each layout's own size
  Image image(entry.width, entry.height);
  PaintAll(image, [&](double x, double y) {
    const double g = Fbm(x * 0.03, y * 0.03, 83u, 3);
    return Scale(Mix(Hex(0xF6EFDD), Hex(0xE4D6B2), y / entry.height), 0.96 + 0.06 * g);
  });
  const double strip = 21 * s;
  const Stop bar[] = {{0, Hex(0x3A6A96)}, {1, Hex(0x17314D)}};
  // The strip is one pixel taller than its nominal height, so the gold line drawn next covers its
  // lower edge and no background shows between them.
  RoundedRectV(image, 0, 0, entry.width, strip + 1, 0, bar);
  FillRect(image, 0, strip, entry.width, 1.5 * s, palette::kGold);
  // The close strip's cross and word at its right end.
  const double cr = 6.5 * s, cx = entry.width - 12 * s, cy = strip / 2;
  Disc(image, cx, cy, cr, Hex(0xD9503C));
  Ring(image, cx, cy, cr, 1.2, Hex(0xF3D58A));
  const double k = cr * 0.45;
  Line(image, cx - k, cy - k, cx + k, cy + k, 1.6 * s, Hex(0xFFFFFF));
  Line(image, cx - k, cy + k, cx + k, cy - k, 1.6 * s, Hex(0xFFFFFF));
  TextStyle t = LabelText(static_cast<float>(8.5 * s));
  // Right-aligned in a box that ends 4 * s pixels left of the disc, so the gap to the cross stays
  // the same whatever the word's ink width.
  TextIn(image, "关闭", cx - cr - 40 * s, 0, 36 * s, strip, t, 1);
  // The list's recess.
  const double lx = 6 * s, ly = strip + 2.5 * s, lw = entry.width - 12 * s, lh = entry.height - ly - 4 * s;
  RoundedRect(image, lx, ly, lw, lh, 4 * s, Hex(0xA8946A));
  RoundedRect(image, lx + 1, ly + 1, lw - 2, lh - 2, 3 * s, Hex(0xFFFDF6));
  // The outer lines come last, over the ground and the strip, and stay one pixel thick in both
  // layouts.
  FillRect(image, 0, entry.height - 1, entry.width, 1, Hex(0x8C6A24));
  FillRect(image, 0, 0, 1, entry.height, Hex(0x8C6A24));
  FillRect(image, entry.width - 1, 0, 1, entry.height, Hex(0x8C6A24));
  return image;
}

Image BarButton(const PictureEntry& entry) {
  const bool small = entry.id >= 550;
  // Integer division puts the normal and hover ids of a button on the same index: 556 and 557 both
  // give 3.
  const int index = (entry.id - (small ? 550 : 150)) / 2;
  const Look look = entry.id % 2 ? Look::Hover : Look::Normal;
  // Must follow the order of the button list in the catalogue, since the two are tied by index and
  // nothing compares them.
  const char* captions[10] = {"发送", "聊天", "开始", "继续", "设置", "最小化", "成绩", "历史", "说明", "离开"};
  ButtonStyle style;
  style.scheme = index == 0 ? Scheme::Green : (index == 2 || index == 3) ? Scheme::Gold : index == 9 ? Scheme::Red : Scheme::Blue;
  style.points = small ? (index == 0 ? 7.5f : 8.0f) : (index == 0 ? 9.5f : 10.5f);
  style.radius = small ? 4 : 6;
  Image image(entry.width, entry.height, 0);
  Button(image, {0, 0, entry.width, entry.height}, captions[index], look, style);
  // Has to be the last step: anything blended afterwards could bring back half-transparent edge
  // pixels, which a GIF cannot keep.
  MatteForGif(image, kBarMatte);
  return image;
}

Image PhraseTab(const PictureEntry& entry) {
  // The position in the run decides everything: id 519 gives i = 3, the second tab, hover, full
  // size.
  const int i = entry.id - 516;
  const bool small = i >= 4, second = i % 2 == 1, hover = (i % 4) >= 2;
  ButtonStyle style;
  style.scheme = hover ? Scheme::Gold : Scheme::Slate;
  style.points = small ? 7.0f : 9.0f;
  style.radius = small ? 6 : 8;
  // A tab: rounded at the top, square at the bottom (the lower half of the button is cut off).
  Image tall(entry.width, entry.height + 8, 0);
  Button(tall, {0, 0, entry.width, entry.height + 8}, "", hover ? Look::Hover : Look::Normal, style);
  Image image = Crop(tall, 0, 0, entry.width, entry.height);
  FillRect(image, 0, entry.height - 1.5, entry.width, 1.5, hover ? Hex(0xFFE38A) : Hex(0x8C6A24));
  TextStyle t = LabelText(style.points);
  t.fill = hover ? Hex(0x3A2400) : Hex(0xFFFFFF);
  t.shadow = hover ? Hex(0xFFF4C0, 140) : Hex(0x000000, 170);
  // The caption is drawn after the crop and so is centred in the visible tab, not in the taller
  // button.
  TextIn(image, second ? "快捷语" : "常用语", 0, 0, entry.width, entry.height, t);
  MatteForGif(image, kBarMatte);
  return image;
}

Image TitleBanner(const PictureEntry& entry) {
  Image image(entry.width, entry.height);
  const double w = entry.width, h = entry.height;
  PaintAll(image, [&](double x, double y) {
    // Dividing by width and height makes the glow an ellipse in the banner's proportions, centred
    // a little above the middle; the dark colour is reached at v = 0.625.
    const double v = std::hypot((x - w * 0.5) / w, (y - h * 0.35) / h);
    return Mix(Hex(0x2A5A8C), Hex(0x0A1A2C), std::clamp(v * 1.6, 0.0, 1.0));
  });
  // A cue lying across behind the title, and two balls.
  Line(image, 20, 66, 290, 14, 3.2, Hex(0xC89A5C, 160));
  BallIcon(image, 36, 40, 20, 8);
  BallIcon(image, 266, 46, 14, 9);
  TextStyle title;
  title.points = 26;
  title.bold = true;
  title.fill = Hex(0xFFF4C8);
  title.fillBottom = Hex(0xF0A828);
  title.outline = Hex(0x1A0E04, 230);
  title.outlineWidth = 2;
  title.shadow = Hex(0x000000, 160);
  title.shadowDx = 2;
  title.shadowDy = 2;
  title.shadowBlur = 1;
  TextIn(image, "Zekal8", 62, 4, 180, 46, title);
  TextStyle sub = LabelText(10.5f);
  sub.fill = Hex(0xE8F0FA);
  TextIn(image, "八球对战 · 在线台球", 62, 50, 180, 22, sub);
  // The thickness of 2 is centred on an edge one pixel in, so the frame fills exactly the
  // outermost two pixels.
  RoundedFrame(image, 1, 1, w - 2, h - 2, 5, 2, palette::kGold);
  return image;
}

// Built in layers, each covering part of the one before: shadow, cue and legs, body, then belly,
// wings and face. Moving the cue after the body would put it in front of the bird.
Image Mascot(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  // A round blue bird with a tuft, big eyes and a small cue under its wing.
  Ellipse(image, 42, 74, 22, 4, Hex(0x000000, 90));
  Line(image, 8, 70, 66, 26, 3, Hex(0xC89A5C));
  Line(image, 8, 70, 18, 62.5, 3, Hex(0x2A1A12));
  for (double fx : {33.0, 49.0}) {
    Line(image, fx, 66, fx, 73, 3, Hex(0xF29A1E));
    Line(image, fx - 4, 74, fx + 4, 74, 2.6, Hex(0xF29A1E));
  }
  const Stop body[] = {{0, Hex(0x7CC8F4)}, {0.7, Hex(0x3A8ED8)}, {1, Hex(0x2464A8)}};
  Paint(image, 0, 0, entry.width, entry.height, [&](double px, double py) {
    const double d = SdEllipse(px, py, 41, 44, 26, 25);
    if (d > 0.5) return Rgba{0};
    // The gradient's centre lies up and left of the body's, which puts the light there; the body's
    // far edge is about 39 pixels away, so 40 spreads the stops over the whole body.
    return WithAlpha(Gradient(body, std::hypot(px - 34, py - 32) / 40), static_cast<int>(255 * Coverage(d)));
  });
  Ellipse(image, 41, 53, 16, 13, Hex(0xFBF3DC));
  Ellipse(image, 19, 48, 8, 12, Hex(0x2B6FB8));
  Ellipse(image, 63, 48, 8, 12, Hex(0x2B6FB8));
  for (double tx : {36.0, 41.0, 46.0}) Ellipse(image, tx, 20, 3, 7, Hex(0x3A8ED8));
  for (double ex : {33.0, 49.0}) {
    // Pupil and glint are shifted to the right by the same amounts in both eyes, so the bird looks
    // one way.
    Ellipse(image, ex, 38, 7, 8, Hex(0xFFFFFF));
    Ellipse(image, ex + 1.5, 39, 3.6, 4.4, Hex(0x1A1A1A));
    Disc(image, ex + 2.8, 37, 1.4, Hex(0xFFFFFF));
  }
  const Pt beak[3] = {{36, 46}, {46, 46}, {41, 53}};
  Convex(image, beak, Hex(0xF29A1E));
  Ellipse(image, 26, 48, 3.5, 2.2, Hex(0xF4A0A8, 170));
  Ellipse(image, 56, 48, 3.5, 2.2, Hex(0xF4A0A8, 170));
  // Uses a darker matte than the button bar's kBarMatte, so its edges are mixed for a different
  // background.
  MatteForGif(image, Hex(0x0B0F14));
  return image;
}

Image TurnMark(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  const double cx = 22, cy = 19;
  if (entry.id == 172) {  // waiting: an hourglass on a silver badge
    const Stop badge[] = {{0, Hex(0x8A98A8)}, {1, Hex(0x3A4450)}};
    RadialDisc(image, cx, cy, 16, badge);
    Ring(image, cx, cy, 16, 2, Hex(0xD8DEE6));
    const Pt top[3] = {{cx - 7, cy - 10}, {cx + 7, cy - 10}, {cx, cy}};
    const Pt bottom[3] = {{cx - 7, cy + 10}, {cx + 7, cy + 10}, {cx, cy}};
    Convex(image, top, Hex(0xF0E6C8));
    Convex(image, bottom, Hex(0xF0E6C8));
    // The sand is laid over the lower glass and stays inside it; the dark caps then cover the
    // outer ends of both triangles.
    const Pt sand[3] = {{cx - 4, cy + 9}, {cx + 4, cy + 9}, {cx, cy + 4}};
    Convex(image, sand, Hex(0xD9AE4E));
    Line(image, cx - 8, cy - 11, cx + 8, cy - 11, 2, Hex(0x2A1A12));
    Line(image, cx - 8, cy + 11, cx + 8, cy + 11, 2, Hex(0x2A1A12));
  } else {  // the turn: a cue pointing at a cue ball on a glowing gold badge
    // All horizontal offsets are multiplied by dir, so the two marks are exact mirror images about
    // cx. Id 173 has the ball on the right and the cue coming from the left.
    const int dir = entry.id == 173 ? 1 : -1;
    const Stop glow[] = {{0, Hex(0xFFE070, 200)}, {1, Hex(0xFFB020, 0)}};
    RadialDisc(image, cx, cy, 19, glow);
    const Stop badge[] = {{0, Hex(0x3F7FC0)}, {1, Hex(0x123456)}};
    RadialDisc(image, cx, cy, 14.5, badge);
    Ring(image, cx, cy, 14.5, 2, palette::kGold);
    const Stop ball[] = {{0, Hex(0xFFFFFF)}, {0.3, Hex(0xF2EEE2)}, {1, Hex(0xA8A498)}};
    RadialDisc(image, cx + dir * 4, cy, 6.5, ball);
    // For dir = 1 the cue runs from x = 17.5 back to 9, leaving 2 pixels to the ball, whose left
    // edge is at 19.5. The next line colours its first 1.5 pixels as the tip.
    Line(image, cx + dir * 4 - dir * 8.5, cy, cx - dir * 13, cy, 2.6, Hex(0xE8C890));
    Line(image, cx + dir * 4 - dir * 8.5, cy, cx + dir * 4 - dir * 10, cy, 2.6, Hex(0x3D74B0));
  }
  MatteForGif(image, kBarMatte);
  return image;
}

Image Pointer(const PictureEntry& entry) {
  // The pointers keep their soft alpha: unlike the GIF pictures they are not flattened over a
  // matte.
  Image image(entry.width, entry.height, 0);
  const double c = 16;
  const Rgba ink = Hex(0xFFFFFF), edge = Hex(0x000000, 200);
  if (entry.id == 150) {  // aiming: a crosshair
    // The whole figure is drawn in the dark colour first and then again, thinner, in white.
    // Outlining stroke by stroke would let a later dark edge cut through white already drawn where
    // the lines cross the ring.
    for (const Rgba colour : {edge, ink}) {
      const double t = colour == edge ? 3.2 : 1.4;
      Ring(image, c, c, 8, t, colour);
      Line(image, c, 1.5, c, 11, t, colour);
      Line(image, c, 21, c, 30.5, t, colour);
      Line(image, 1.5, c, 11, c, t, colour);
      Line(image, 21, c, 30.5, c, t, colour);
    }
    Disc(image, c, c, 1.3, Hex(0xFF3020));
  } else if (entry.id == 151) {  // placing the cue ball: a ball with four arrows
    const Stop ball[] = {{0, Hex(0xFFFFFF)}, {0.3, Hex(0xF2EEE2)}, {1, Hex(0xA8A498)}};
    Disc(image, c, c, 8.5, edge);
    RadialDisc(image, c - 0.5, c - 0.5, 7.5, ball);
    for (int k = 0; k < 4; ++k) {
      const double a = k * kPi / 2, ux = std::cos(a), uy = std::sin(a);
      // (ux, uy) is the arrow's direction and (-uy, ux) the one across it, so one set of numbers
      // serves all four. The dark triangle reaches further on every side and must go first.
      const Pt head[3] = {{c + ux * 11 - uy * 4, c + uy * 11 + ux * 4}, {c + ux * 15.5, c + uy * 15.5},
                          {c + ux * 11 + uy * 4, c + uy * 11 - ux * 4}};
      const Pt rim[3] = {{c + ux * 10 - uy * 5.5, c + uy * 10 + ux * 5.5}, {c + ux * 16.5, c + uy * 16.5},
                         {c + ux * 10 + uy * 5.5, c + uy * 10 - ux * 5.5}};
      Convex(image, rim, edge);
      Convex(image, head, ink);
    }
  } else {  // outside the placement box: no entry
    Disc(image, c, c, 12, edge);
    Ring(image, c, c, 9.5, 3.4, Hex(0xE02A20));
    // The ends lie about 9.2 pixels from the centre, inside the ring's band of 7.8 to 11.2, so the
    // bar joins the ring without sticking out.
    Line(image, c - 6.5, c - 6.5, c + 6.5, c + 6.5, 3.4, Hex(0xE02A20));
  }
  return image;
}

Image BallTextureOf(const PictureEntry& entry) { return BallTexture(entry.id - 100, entry.width); }

Image BallIconOf(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  // Radius 10.5 about 11.5 covers 1 to 22 of the 24 pixels, leaving a free margin on each side.
  BallIcon(image, 11.5, 11.5, 10.5, entry.id - 849);
  MatteForGif(image, kBarMatte);
  return image;
}

Image LevelBadge(const PictureEntry& entry) {
  const int level = entry.id - 869;  // 1..6
  const Rgba metals[6] = {Hex(0xC0803C), Hex(0xC8D0D8), Hex(0xF2C440), Hex(0x9FE0E8), Hex(0x60C8FF), Hex(0xC070F0)};
  // The level is not checked, so an id outside 870 to 875 would read beyond the six colours.
  const Rgba metal = metals[level - 1];
  Image image(entry.width, entry.height, 0);
  // Ribbon, medal, stars.
  const Pt left[4] = {{9, 0}, {15, 0}, {19, 12}, {13, 12}};
  // The ribbons start apart and end on the same lower edge, so they cross; the blue one lies on
  // top, and the medal then covers their ends.
  const Pt right[4] = {{17, 0}, {23, 0}, {19, 12}, {13, 12}};
  Convex(image, left, Hex(0xC82828));
  Convex(image, right, Hex(0x2858C8));
  const Stop body[] = {{0, Scale(metal, 1.25)}, {0.6, metal}, {1, Scale(metal, 0.55)}};
  Disc(image, 16.5, 20.5, 10.5, Hex(0x000000, 130));
  // Set one pixel up and left of the ring's centre, with the dark disc offset the other way, so
  // the medal seems lit from the upper left.
  RadialDisc(image, 15, 19, 10.5, body);
  Ring(image, 16, 20, 10, 1.2, Scale(metal, 0.6));
  // Levels 4 to 6 repeat one to three stars and are told apart by the outer ring and the metal. Id
  // 874 is level 5: two stars, at x = 13 and 19, and the ring.
  const int stars = level <= 3 ? level : level - 3;
  for (int s = 0; s < stars; ++s) {
    const double sx = 16 + (s - (stars - 1) / 2.0) * 6, sy = 20;
    for (int k = 0; k < 5; ++k) {
      const double a = -kPi / 2 + k * 2 * kPi / 5;
      // A star is not convex, so each of its five points is made of two triangles that share the
      // line from the centre to the tip. The first point is at -90 degrees, which is upwards here.
      const Pt tri[3] = {{sx, sy}, {sx + std::cos(a - 0.25) * 1.6, sy + std::sin(a - 0.25) * 1.6},
                         {sx + std::cos(a) * 3.6, sy + std::sin(a) * 3.6}};
      const Pt tri2[3] = {{sx, sy}, {sx + std::cos(a) * 3.6, sy + std::sin(a) * 3.6},
                          {sx + std::cos(a + 0.25) * 1.6, sy + std::sin(a + 0.25) * 1.6}};
      Convex(image, tri, Hex(0xFFFFFF));
      Convex(image, tri2, Hex(0xFFFFFF));
    }
  }
  if (level >= 4) Ring(image, 16, 20, 12.5, 1.2, Hex(0xFFFFFF, 200));
  MatteForGif(image, kBarMatte);
  return image;
}

}  // namespace resgen
