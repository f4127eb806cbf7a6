// The table view's sprites: the cue, the banners, the combo and sparkle sheets, the aiming guide,
// the ghost ball and the small marks.
#include <numbers>

#include "ball_art.h"
#include "canvas.h"
#include "palette.h"
#include "pictures.h"

namespace resgen {

// Each drawing function here takes a PictureEntry, starts from an image of the entry's size filled
// with 0, paints back to front and returns it. Later calls cover earlier ones, so shadows and
// glows come first, and gloss, text and cores last. The sheet functions pair a running number with
// entry.cells and, for banners and combos, with a palette table, so those need an element for
// every number the loop reaches. CylinderShade and BannerText serve the cue and the lettering.
// SparkleCore gives SparkleSheet its centre colour: the mix weight is 0 at frame 1 and 1 at frame
// 11, going from white to orange.
Rgba palette::SparkleCore(int frame) { return Mix(Hex(0xFFFFFF), Hex(0xFF8A1E), (frame - 1) / 10.0); }

namespace {

constexpr double kPi = std::numbers::pi;

// Brightness across a lit cylinder at t (-1 top edge .. 1 bottom edge), light from above.
double CylinderShade(double t) {
  // The height of a unit circle at t: 1 on the axis, 0 at both edges. The max keeps the root real
  // if t strays past 1.
  const double n = std::sqrt(std::max(0.0, 1 - t * t));
  // The narrow Gaussian puts a highlight above the middle, at t = -0.42. Worked values: about 1.45
  // at the highlight, 1.06 on the axis, 0.50 at the top edge and 0.35 at the bottom, so the result
  // can exceed 1.
  return 0.50 + 0.55 * n + 0.45 * std::exp(-std::pow((t + 0.42) / 0.2, 2)) - 0.15 * std::max(0.0, t);
}

// Returns the shared lettering style by value, so callers can change the fills or outline width of
// their own copy without touching other banners.
TextStyle BannerText(float points) {
  TextStyle t;
  t.points = points;
  t.bold = true;
  t.fill = Hex(0xFFFFFF);
  t.fillBottom = Hex(0xFFE7A0);
  t.outline = Hex(0x1A0E04, 230);
  t.outlineWidth = 1.6;
  t.shadow = Hex(0x000000, 150);
  t.shadowDx = 1;
  t.shadowDy = 2;
  t.shadowBlur = 1;
  return t;
}

}  // namespace

Image CueStick(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  // The axis lies on the middle of the 30 rows the sprite shows.
  const double axis = 15.0, length = entry.width;
  // Half the cue's thickness at x: 7.0 at the butt, falling linearly to 3.4 at length - 5 and
  // constant from there to the tip.
  const auto radius = [&](double x) { return 7.0 - 3.6 * std::clamp(x / (length - 5), 0.0, 1.0); };
  // Picks the material by the first upper bound x falls under, so the order of the tests matters.
  // The bounds are fixed pixels while the taper follows the entry's width; a different width moves
  // the taper but not the bands. Clamping t lets edge pixels just outside the radius take the
  // edge's colour.
  const auto wood = [&](double x, double y) -> Rgba {
    const double t = std::clamp((y - axis) / radius(x), -1.0, 1.0);
    Rgba base;
    if (x < 5) base = Hex(0x101010);                                    // rubber bumper
    else if (x < 9) base = Hex(0xE8E2D2);                               // ivory ring
    else if (x < 150) {                                                 // ebony butt sleeve
      // The noise runs slowly along x and quickly across t: one noise unit is 12.5 pixels
      // lengthwise but only about 3 across, which stretches the grain along the cue.
      base = Mix(Hex(0x1B1311), Hex(0x2E201A), Fbm(x * 0.08, t * 2, 41u, 2));
      for (double ring : {28.0, 142.0})
        if (std::abs(x - ring) < 2) base = Hex(0xC9CCD2);
      for (double d : {48.0, 84.0, 120.0}) {
        // The sum of the two scaled distances is below 1 inside a diamond 9 pixels long each way
        // and 0.55 of the radius high. It doubles as the mix weight: at x = 52.5 on the axis u is
        // 0.5, halfway between the two pearl colours. Measuring height in t makes the inlay shrink
        // with the taper.
        const double u = std::abs(x - d) / 9 + std::abs(t) / 0.55;
        if (u < 1) base = Mix(Hex(0xF2EEE6), Hex(0xA8C4D8), u);         // pearl diamonds
      }
    } else if (x < 255) {                                               // linen wrap
      // One hash value per pixel column and per sixteenth of the thickness gives the thread
      // texture. Because t is clamped to -1 or more, the row index never goes negative.
      const double st = Hash01(static_cast<int>(x), static_cast<int>((t + 1) * 8), 43u);
      base = Mix(Hex(0x22303F), Hex(0x3E5064), 0.35 + 0.4 * st);
      if (static_cast<int>(x) % 6 == 0) base = Scale(base, 0.8);
    } else if (x < 262) base = Hex(0xD8DCE2);                           // joint collar
    else if (x < 350) {                                                 // rosewood forearm with inlays
      base = Mix(Hex(0x4A1C12), Hex(0x6A2C1C), Fbm(x * 0.06, t * 2, 47u, 3));
      if (std::abs(x - 346) < 2) base = Hex(0xC8A050);                  // brass ring
      for (double d : {285.0, 318.0}) {
        const double u = std::abs(x - d) / 10 + std::abs(t) / 0.5;
        if (u < 1) base = Mix(Hex(0xF2EEE6), Hex(0xA8C4D8), u);
      }
    } else if (x < 512) base = Mix(Hex(0xE4C98F), Hex(0xF0DDB2), (x - 350) / 162);  // maple shaft
    else if (x < 521) base = Hex(0xF4F0E6);                             // ferrule
    else base = Hex(0x3D74B0);                                          // chalked tip
    // Shading comes after the material is chosen, so all bands share one light and the highlight
    // runs unbroken along the cue.
    return Scale(base, CylinderShade(t));
  };
  PaintAll(image, [&](double x, double y) {
    // Signed distance to the cue's side: negative inside the wood, positive outside.
    const double d = std::abs(y - axis) - radius(x);
    const double edge = x > length - 0.5 ? 1.0 : 0.0;
    // The margin of 1.5 leaves room for the outline, which reaches 0.9 pixels beyond the wood; a
    // tighter cut would clip its soft edge.
    if (d > 1.5 || edge > 0) return Rgba{0};
    // A thin dark outline keeps the cue clear on the cloth.
    Rgba c = Hex(0x000000, static_cast<int>(110 * Coverage(d - 0.9)));
    // The wood goes over the outline by its own coverage, so the dark colour shows only at and
    // beyond the cue's side.
    Over(c, wood(x, y), Coverage(d));
    return c;
  });
  return image;
}

Image BannerSheet(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  const char* texts[7][2] = {{"普通击球", "交换选手"}, {"进球连杆", "继续击球"}, {"击球犯规", "交换选手"},
                             {"连杆机会", "继续击球"}, {"开局失败", "重新开局"}, {"验证错误", "返回上杆"},
                             {"断线重连", "返回上杆"}};
  for (int n = 1; n <= 7; ++n) {
    const Area& row = entry.cells[static_cast<std::size_t>(n - 1)];
    const Rgba colour = palette::kBannerRow[static_cast<std::size_t>(n - 1)];
    // The row is painted on its own image from 0, 0 and then drawn at the row's place, so the
    // coordinates below are relative to the row.
    Image plaque(row.w, row.h, 0);
    const Stop body[] = {{0, WithAlpha(Scale(colour, 0.85), 235)}, {0.5, WithAlpha(Scale(colour, 0.55), 235)},
                         {1, WithAlpha(Scale(colour, 0.35), 235)}};
    // The shadow has the body's size but sits 2 pixels lower, so just its lower rim stays visible.
    RoundedRect(plaque, 3, 6, row.w - 6, 40, 20, Hex(0x000000, 110));
    RoundedRectV(plaque, 3, 4, row.w - 6, 40, 20, body);
    const Stop gloss[] = {{0, Hex(0xFFFFFF, 90)}, {1, Hex(0xFFFFFF, 0)}};
    RoundedRectV(plaque, 10, 5.5, row.w - 20, 17, 9, gloss);
    RoundedFrame(plaque, 3.5, 4.5, row.w - 7, 39, 19.5, 1.6, palette::kGold);
    const TextStyle t = BannerText(12.5f);
    TextIn(plaque, texts[n - 1][0], 14, 4, 96, 40, t);
    // The text boxes span 14 to 110 and 130 to 226, fixed, while the emblem follows row.w. They
    // balance at a width of 240, where the emblem's centre is 120 and its 16 pixels fit the gap of
    // 20.
    TextIn(plaque, texts[n - 1][1], 130, 4, 96, 40, t);
    // The row's emblem between the two halves.
    const double cx = row.w / 2.0, cy = 24;
    const Pt outer[4] = {{cx - 8, cy}, {cx, cy - 8}, {cx + 8, cy}, {cx, cy + 8}};
    const Pt inner[4] = {{cx - 6, cy}, {cx, cy - 6}, {cx + 6, cy}, {cx, cy + 6}};
    Convex(plaque, outer, Hex(0xFFFFFF));
    Convex(plaque, inner, colour);
    Draw(image, plaque, row.x, row.y);
  }
  return image;
}

Image GameStartBanner(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  const double w = entry.width, h = entry.height;
  const Stop ribbon[] = {{0, Hex(0x2B5C8E, 235)}, {0.5, Hex(0x163658, 235)}, {1, Hex(0x0B1E33, 235)}};
  RoundedRect(image, 6, 14, w - 12, h - 22, 24, Hex(0x000000, 110));
  RoundedRectV(image, 6, 10, w - 12, h - 22, 24, ribbon);
  RoundedFrame(image, 6.5, 10.5, w - 13, h - 23, 23.5, 2, palette::kGold);
  const Stop gloss[] = {{0, Hex(0xFFFFFF, 80)}, {1, Hex(0xFFFFFF, 0)}};
  RoundedRectV(image, 16, 12, w - 32, (h - 22) / 2, 14, gloss);
  TextStyle t = BannerText(24);
  t.fill = Hex(0xFFF6D0);
  t.fillBottom = Hex(0xF2B53C);
  t.outlineWidth = 2;
  // This box runs from 8 to h - 10 and the ribbon from 10 to h - 12. Both have their middle at h /
  // 2 - 1, which is also the height of the ball icons; change them together.
  TextIn(image, "游戏开始", 40, 8, w - 80, h - 18, t);
  // A ball at each end of the ribbon.
  BallIcon(image, 30, h / 2 - 1, 14, 1);
  BallIcon(image, w - 30, h / 2 - 1, 14, 8);
  return image;
}

Image ComboSheet(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  for (int n = 1; n <= 8; ++n) {
    const Area& cell = entry.cells[static_cast<std::size_t>(n - 1)];
    const Rgba colour = palette::kComboCell[static_cast<std::size_t>(n - 1)];
    const double cx = cell.x + 70, cy = cell.y + 58, r = 52;
    // A star burst behind a round badge of the cell's colour.
    for (int k = 0; k < 12; ++k) {
      // The rays stand 30 degrees apart, turned a little further in each cell. With r = 52 the
      // reach is min(64, 58) = 58, equal to the centre's distance from the cell's top, so no ray
      // enters the cell above.
      const double a = k * kPi / 6 + n * 0.2, reach = std::min(r + 12, 58.0);
      const Pt ray[3] = {{cx + std::cos(a - 0.16) * (r - 8), cy + std::sin(a - 0.16) * (r - 8)},
                         {cx + std::cos(a) * reach, cy + std::sin(a) * reach},
                         {cx + std::cos(a + 0.16) * (r - 8), cy + std::sin(a + 0.16) * (r - 8)}};
      Convex(image, ray, WithAlpha(palette::kGold, 220));
    }
    // The badge must follow the rays: their bases start at r - 8, inside the disc, and are hidden
    // by it.
    Disc(image, cx + 1, cy + 2, r, Hex(0x000000, 110));
    Disc(image, cx, cy, r, colour);
    // The gloss covers just the part above cy - 6. Its alpha grows from 0 there to 85 some 42
    // pixels higher, and the circle's coverage keeps it 3 pixels inside the badge.
    Paint(image, cell.x, cell.y, cell.Right(), static_cast<int>(cy - 6), [&](double px, double py) {
      const double a = 85 * std::clamp((cy - 6 - py) / (r * 0.8), 0.0, 1.0);
      return Hex(0xFFFFFF, static_cast<int>(a * Coverage(SdCircle(px, py, cx, cy, r - 3))));
    });
    Ring(image, cx, cy, r - 1, 2.5, palette::kGold);
    TextStyle number = BannerText(40);
    number.outlineWidth = 2.2;
    TextIn(image, std::to_string(n), cell.x, cell.y + 6, cell.w, 66, number);
    TextStyle word = BannerText(15);
    word.fill = Hex(0xFFF2B0);
    word.fillBottom = Hex(0xF4B43C);
    TextIn(image, "连击", cell.x, cell.y + 72, cell.w, 24, word);
  }
  return image;
}

Image SparkleSheet(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  for (int f = 1; f <= layout::kSparkleFrames; ++f) {
    const Area& cell = entry.cells[static_cast<std::size_t>(f - 1)];
    // Progress t is 0 at frame 1 and 1 at frame 11; the sizes and fades below derive from it.
    const double cx = cell.CentreX(), cy = cell.CentreY(), t = (f - 1) / 10.0;
    const double fade = 1 - 0.75 * t;
    // Glow, the expanding ring, rays and flying sparks, then the core.
    const Stop glow[] = {{0, Hex(0xFFE9A0, static_cast<int>(200 * fade))}, {1, Hex(0xFFB030, 0)}};
    // The glow's radius swells from 14 to 32 near t = 0.31 and is back at 14 from t = 0.625, where
    // the min holds the sine at its end.
    RadialDisc(image, cx, cy, 14 + 18 * std::sin(kPi * std::min(1.0, t * 1.6)), glow);
    Ring(image, cx, cy, 8 + 26 * t, 3.2 * (1 - t) + 0.8, Hex(0xFFD060, static_cast<int>(230 * (1 - t * 0.85))));
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4 + f * 0.14;
      // Even rays are longer than odd ones. Both gain up to 22 pixels near t = 0.38, then draw
      // back to their starting length.
      const double len = (k % 2 ? 9 : 15) + 22 * std::sin(kPi * std::min(1.0, t * 1.3));
      const double x1 = cx + std::cos(a) * len, y1 = cy + std::sin(a) * len;
      Line(image, cx, cy, x1, y1, k % 2 ? 1.2 : 2.0, Hex(0xFFF4D0, static_cast<int>(220 * fade)));
    }
    for (int s = 0; s < 10; ++s) {
      // The hashes depend on the spark alone, not on the frame, so a spark keeps its direction and
      // speed and flies straight through the sheet.
      const double a = Hash01(s, 7, 61u) * 2 * kPi, speed = 0.6 + 0.4 * Hash01(s, 9, 61u);
      const double d = 6 + 32 * t * speed;
      Disc(image, cx + std::cos(a) * d, cy + std::sin(a) * d, 1.6 * (1 - 0.5 * t), Hex(0xFFFFFF, static_cast<int>(255 * fade)));
    }
    // Starting the sine at a quarter makes the core begin at about 6.7, peak at 8 when t = 0.25
    // and rest at 3.5 from t = 0.75.
    const double core = 3.5 + 4.5 * std::sin(kPi * std::min(1.0, 0.25 + t));
    Disc(image, cx, cy, core + 1.5, Hex(0xFFFFFF, static_cast<int>(160 * fade)));
    Disc(image, cx, cy, core, palette::SparkleCore(f));
  }
  return image;
}

Image GuideLine(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  for (int b = 0; b < layout::kGuideBands; ++b) {
    const Area& band = entry.cells[static_cast<std::size_t>(b)];
    for (int x = layout::GuideDotOffset(b); x < entry.width; x += layout::kGuideDotPeriod) {
      // Pixels are set directly, so a dot that starts near the right edge is cut here. The left
      // side has no such test: the band's offset must not be negative.
      for (int i = 0; i < layout::kGuideDotLength && x + i < entry.width; ++i) {
        // The first and last columns and the outer two rows get lower alpha, which rounds the
        // three-pixel-high dash.
        const bool end = i == 0 || i == layout::kGuideDotLength - 1;
        image.At(x + i, band.y) = WithAlpha(palette::kGuideDot, end ? 40 : 110);
        image.At(x + i, band.y + 1) = WithAlpha(palette::kGuideDot, end ? 150 : 240);
        image.At(x + i, band.y + 2) = WithAlpha(palette::kGuideDot, end ? 40 : 110);
      }
    }
  }
  return image;
}

Image GhostBall(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  const double c = entry.width / 2.0;
  Disc(image, c, c, 14.6, Hex(0xFFFFFF, 38));
  // The wider dark ring lies under the white one and shows around it, keeping the outline readable
  // on light and dark ground.
  Ring(image, c, c, 15.0, 2.2, Hex(0x000000, 90));
  Ring(image, c, c, 14.6, 1.4, Hex(0xFFFFFF, 225));
  Disc(image, c, c, 1.6, Hex(0xFFFFFF, 200));
  return image;
}

Image SmallMarks(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  // Half the width serves as the centre in both directions, so the round marks expect a square
  // picture.
  const double c = entry.width / 2.0;
  switch (entry.id) {
    case 116: {  // ball in hand: a ring with four arrows
      Ring(image, c, c, 9, 2.4, Hex(0x000000, 110));
      Ring(image, c, c, 9, 1.5, Hex(0xFFFFFF, 230));
      for (int k = 0; k < 4; ++k) {
        const double a = k * kPi / 2, ux = std::cos(a), uy = std::sin(a);
        // (ux, uy) points outward and (-uy, ux) sideways. For k = 0 the arrow has its base at c +
        // 12, 4 pixels to either side, and its point at c + 16.
        const Pt tip[3] = {{c + ux * 12 - uy * 4, c + uy * 12 + ux * 4}, {c + ux * 16, c + uy * 16},
                           {c + ux * 12 + uy * 4, c + uy * 12 - ux * 4}};
        Convex(image, tip, palette::kGold);
      }
      break;
    }
    case 117:  // a spot on the cloth
      Disc(image, c + 0.5, c + 0.5, 3.5, Hex(0x000000, 80));
      Disc(image, c, c, 3, Hex(0xFFFFFF, 220));
      break;
    case 118: {  // a gold arrow pointing down into a pocket
      const Pt shaft[4] = {{c - 5, 3}, {c + 5, 3}, {c + 5, 20}, {c - 5, 20}};
      // The head starts at 18 while the shaft ends at 20; the overlap prevents a seam between
      // them. Vertical positions are fixed and reach 37, or 39 with the shadow, whatever the
      // entry's height.
      const Pt head[3] = {{c - 14, 18}, {c + 14, 18}, {c, 37}};
      const Pt shaftShadow[4] = {{c - 4, 5}, {c + 7, 5}, {c + 7, 22}, {c - 4, 22}};
      const Pt headShadow[3] = {{c - 12, 20}, {c + 16, 20}, {c + 2, 39}};
      Convex(image, shaftShadow, Hex(0x000000, 100));
      Convex(image, headShadow, Hex(0x000000, 100));
      Convex(image, shaft, palette::kGold);
      Convex(image, head, palette::kGold);
      Line(image, c - 3, 5, c - 3, 18, 1.5, Hex(0xFFF0C0, 200));
      break;
    }
    case 137:  // the end of the aiming line
      Disc(image, c, c, 4.2, Hex(0x000000, 110));
      Disc(image, c, c, 3.2, Hex(0xFFFFFF, 235));
      break;
    default: {  // 128, 160: the 6 x 6 option dots
      const Stop dot[] = {{0, Hex(0xFFE9A0)}, {0.6, entry.id == 128 ? Hex(0xF2A51C) : Hex(0x4FD06A)},
                          {1, entry.id == 128 ? Hex(0xA0600A) : Hex(0x1C7A30)}};
      // Any id without its own case lands here and gets the green dot unless it is 128. Moving the
      // centre 0.6 up and left puts the bright middle towards the light.
      RadialDisc(image, c - 0.6, c - 0.6, 3.4, dot);
      break;
    }
  }
  return image;
}

}  // namespace resgen
