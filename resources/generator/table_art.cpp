// The window background with the table (JPEG 201..203): the window's frame around a table whose
// rails, cushions, jaws and pockets lie exactly where the simulation has them.
//
// The 3D view shows rows 107..664 of this picture over its 1024 x 558 pixels, stretched from the
// 800 x 436 table: a table point (X, Y) lies at pixel ((X + 400) * 1024 / 800,
// 107 + (218 - Y) * 558 / 436). The window paints the same picture around the view, whose top
// edge stands at row 104 of the window, so the rows on either side of the view's edges are kept
// uniform down each column: the three rows that the view skips or repeats cannot be told apart.
#include "pictures.h"

#include <array>

#include "canvas.h"
#include "engine/table_geometry.h"
#include "palette.h"

namespace resgen {
namespace {

namespace tg = table_geometry;

constexpr double kScaleX = 1024.0 / 800.0, kScaleY = 558.0 / 436.0;
constexpr double kViewTop = 107;
// The cushion rectangle's back edges (the rails begin there) and the outer moulding's width.
constexpr double kRailInnerX = 378, kRailInnerY = 195, kMoulding = 6;
// First and last rows of the table picture, with the moulding run out beyond the view.
constexpr int kTableTop = 101, kTableBottom = 672;

double PicX(double x) { return (x + 400) * kScaleX; }
double PicY(double y) { return kViewTop + (218 - y) * kScaleY; }
double TableX(double px) { return px / kScaleX - 400; }
double TableY(double py) { return 218 - (py - kViewTop) / kScaleY; }

// Distances in table units are turned into pixels with the mean scale (the two differ by 0.01 %).
constexpr double kUnit = (kScaleX + kScaleY) / 2;

struct Cloth {
  Rgba cloth;
  Rgba cushion;
};

Cloth ClothOf(int style) {
  const Rgba c = palette::kCloth[static_cast<std::size_t>(style)];
  return {c, Scale(c, 1.28)};
}

// The wood of the rails: rosewood with a grain running along each rail, mitred at the corners.
Rgba RailWood(double x, double y) {
  const double ax = std::abs(x), ay = std::abs(y);
  // Depth into the rail from its inner edge, and the position along it.
  const double dx = ax - kRailInnerX, dy = ay - kRailInnerY;
  const bool endRail = dx > dy;
  const double along = endRail ? y : x, across = endRail ? ax : ay;
  const unsigned seed = endRail ? (x > 0 ? 11u : 13u) : (y > 0 ? 17u : 19u);
  const double warp = Fbm(along * 0.012, across * 0.09, seed, 3) * 6;
  const double ring = 0.5 + 0.5 * std::sin((across + warp) * 1.9 + Fbm(along * 0.004, 0, seed + 5, 2) * 9);
  const double fleck = Fbm(along * 0.15, across * 0.6, seed + 7, 2);
  Rgba wood = Mix(Hex(0x4A1E10), Hex(0x7A3A1E), 0.35 + 0.4 * ring + 0.25 * (fleck - 0.5));
  // The rail's rounded top: light along the middle, darker towards both edges.
  const double depth = endRail ? dx : dy, width = endRail ? (400 - kRailInnerX) : (218 - kRailInnerY);
  const double t = std::clamp(depth / (width - kMoulding), 0.0, 1.0);
  wood = Scale(wood, 0.72 + 0.5 * std::sin(3.14159 * (0.15 + 0.75 * t)));
  // A dark lip where the rail meets the cushions.
  if (depth < 1.6) wood = Scale(wood, 0.55 + 0.28 * depth);
  return wood;
}

// The outer moulding: flat down each column (see the file comment), darker than the rail.
Rgba Moulding(double px) { return Scale(Hex(0x3A160B), 0.92 + 0.16 * Fbm(px * 0.05, 0.5, 23u, 2)); }

// Diamonds (sights) on the rails: every eighth of the cushion-face length on the long rails and
// every quarter on the end rails.
void Diamonds(Image& image) {
  std::vector<Pt> centres;
  const double faceX = 358, faceY = 179, step = 2 * faceX / 8;
  const double railY = (kRailInnerY + 218 - kMoulding) / 2, railX = (kRailInnerX + 400 - kMoulding) / 2;
  for (int k = 1; k <= 7; ++k) {
    if (k == 4) continue;
    for (double sy : {1.0, -1.0}) centres.push_back({-faceX + k * step, sy * railY});
  }
  for (int k = 1; k <= 3; ++k)
    for (double sx : {1.0, -1.0}) centres.push_back({sx * railX, -faceY + k * step});
  for (const Pt& c : centres) {
    const bool endRail = std::abs(c.x) > 380;
    const double px = PicX(c.x), py = PicY(c.y);
    const double l = 4.6, w = 2.4;
    const Pt shape[4] = {{px - (endRail ? w : l), py}, {px, py - (endRail ? l : w)}, {px + (endRail ? w : l), py},
                         {px, py + (endRail ? l : w)}};
    const Pt shade[4] = {{shape[0].x + 0.8, shape[0].y + 0.8}, {shape[1].x + 0.8, shape[1].y + 0.8},
                         {shape[2].x + 0.8, shape[2].y + 0.8}, {shape[3].x + 0.8, shape[3].y + 0.8}};
    Convex(image, shade, Hex(0x1A0A04, 150));
    Convex(image, shape, Hex(0xEDE6D6));
    Disc(image, px - 0.8, py - 0.8, 1.2, Hex(0xFFFFFF, 200));
  }
}

// The flat colour inside the system message lists' recess, RGB(13, 19, 27): lists given it as
// their background colour blend with the frame.
constexpr Rgba kListWell = Hex(0x0D131B);

// A recess in the frame for a control that paints itself (lists, strips, bars); flat inside
// when a flat colour is given.
void Well(Image& image, double x, double y, double w, double h, double radius, Rgba flat = 0) {
  RoundedRect(image, x - 1, y - 1, w + 2, h + 2, radius + 1, Hex(0x000000, 120));
  const Stop body[] = {{0, platform::AlphaOf(flat) ? flat : Hex(0x070A0E)}, {1, platform::AlphaOf(flat) ? flat : Hex(0x141B24)}};
  RoundedRectV(image, x, y, w, h, radius, body);
  RoundedFrame(image, x + 0.5, y + 0.5, w - 1, h - 1, radius, 1, Hex(0x5C6B7C, 90));
}

// A gold-rimmed frame around a picture of the given area.
void GoldFrame(Image& image, double x, double y, double w, double h) {
  RoundedRect(image, x - 4, y - 4, w + 8, h + 8, 7, Hex(0x000000, 110));
  const Stop rim[] = {{0, Hex(0xF3D58A)}, {0.5, palette::kGold}, {1, palette::kGoldDark}};
  RoundedRectV(image, x - 3, y - 3, w + 6, h + 6, 6, rim);
  RoundedRect(image, x - 1, y - 1, w + 2, h + 2, 4, Hex(0x0B0F14));
}

// The window's frame around the table: the two players' places at the top, the chat, buttons
// and mascot places at the bottom. The controls are laid over these places.
void WindowChrome(Image& image) {
  // Avatars (Tou) and the name, gold and level labels beside them.
  GoldFrame(image, 9, 11, 70, 65);
  GoldFrame(image, 947, 11, 70, 65);
  // The seat labels write white text: dark plates with a gold rim.
  for (double x : {160.0, 697.0}) {
    const Stop plate[] = {{0, Hex(0x22354C)}, {1, Hex(0x0E1824)}};
    RoundedRect(image, x - 1, 4, 182, 68, 7, Hex(0x000000, 130));
    RoundedRectV(image, x, 5, 180, 66, 6, plate);
    RoundedFrame(image, x + 0.5, 5.5, 179, 65, 6, 1.2, palette::kGoldDark);
    Line(image, x + 8, 30.5, x + 172, 30.5, 1, Hex(0x5C7088, 150));
    Line(image, x + 8, 50.5, x + 172, 50.5, 1, Hex(0x5C7088, 150));
  }
  // The ball-group strips (PicSampleBall) and the shot-clock bar (PicTime).
  Well(image, 123, 71, 216, 30, 4);
  Well(image, 686, 70, 216, 31, 4);
  Well(image, 342, 87, 340, 14, 3);
  // The title banner (imgAd).
  GoldFrame(image, 360, 5, 301, 78);

  // The system message lists and the chat input, the quick-phrase tabs' place, the button bar,
  // the mascot.
  Well(image, 238, 680, 362, 50, 5, kListWell);
  Well(image, 236, 726, 344, 35, 5);
  const Stop tray[] = {{0, Hex(0x26313F)}, {1, Hex(0x141A22)}};
  RoundedRect(image, 649, 690, 270, 74, 8, Hex(0x000000, 120));
  RoundedRectV(image, 650, 691, 268, 72, 7, tray);
  RoundedFrame(image, 650.5, 691.5, 267, 71, 7, 1, Hex(0x6C7C90, 110));
  GoldFrame(image, 932, 678, 82, 80);
}

// The hole of pocket p: its radius in table units.
double HoleRadius(int p) { return (p == 1 || p == 4) ? 20.5 : 22.0; }

}  // namespace

Image WindowBackground(int style) {
  Image image(1024, 768);
  const Cloth cloth = ClothOf(style);

  // The window's frame: dark slate with a brushed finish.
  PaintAll(image, [&](double x, double y) {
    const double brush = Fbm(x * 0.004, y * 0.6, 3u, 3);
    const double v = y < 384 ? y / 101 : (768 - y) / 96;
    return Scale(Mix(palette::kChromeDark, palette::kChrome, std::clamp(v, 0.0, 1.0)), 0.9 + 0.2 * brush);
  });

  // The table: rails everywhere first, then cloth, cushions and pockets over them.
  const auto cushions = tg::kCushionPolygon;
  const auto pockets = tg::kPocketCentres;
  Paint(image, 0, kTableTop, 1024, kTableBottom + 1, [&](double px, double py) {
    const double x = TableX(px), y = TableY(py);
    const double ax = std::abs(x), ay = std::abs(y);
    // Rails, with the outer moulding flat down each column above and below the view.
    Rgba c = (py < kViewTop + kMoulding * kScaleY || py > PicY(-218) - kMoulding * kScaleY) ? Moulding(px)
             : (ax > 400 - kMoulding)                                                      ? Moulding(py + 400)
                                                                                           : RailWood(x, y);
    if (py < kTableTop + 1.5 || py > kTableBottom - 0.5) c = palette::kGold;
    // Cloth inside the cushion rectangle's back edges.
    const double inside = std::max(ax - kRailInnerX, ay - kRailInnerY) * kUnit;
    if (inside < 0.5) {
      const double faceDist = std::min(358 - ax, 179 - ay);  // units from the nearest face line
      const double light = 1.04 - 0.10 * std::hypot(x / 400, y / 218) - 0.16 * std::clamp(1 - faceDist / 5.0, 0.0, 1.0);
      const double felt = Fbm(px * 0.02, py * 0.02, 29u, 3) - 0.5;
      Over(c, Scale(cloth.cloth, light + 0.05 * felt), Coverage(inside));
    }
    // Cushions: brighter along the nose and the jaws' edges, darker towards the back.
    for (int k = 0; k < tg::kCushionCount; ++k) {
      Pt q[4];
      for (int i = 0; i < 4; ++i) q[i] = {PicX(cushions[k][i].x), PicY(cushions[k][i].y)};
      const double d = SdConvex(px, py, q);
      if (d > 0.5) continue;
      // Distance behind the face (segment 1) in units, and from the jaw segments 0 and 2.
      const double face = SdSegment(px, py, q[1].x, q[1].y, q[2].x, q[2].y) / kUnit;
      const double jaw = std::min(SdSegment(px, py, q[0].x, q[0].y, q[1].x, q[1].y),
                                  SdSegment(px, py, q[2].x, q[2].y, q[3].x, q[3].y)) / kUnit;
      double shade = 1.06 - 0.011 * face;
      if (face < 1.3) shade = 1.3 - 0.1 * face;
      if (jaw < 1.0 && jaw < face) shade = 1.18;
      Over(c, Scale(cloth.cushion, shade), Coverage(d));
    }
    // Pockets: a leather cup on the rail around a black hole.
    for (int p = 0; p < tg::kPocketCount; ++p) {
      const double hx = PicX(pockets[p].x), hy = PicY(pockets[p].y);
      const double r = HoleRadius(p) * kUnit;
      const double dist = std::hypot(px - hx, py - hy);
      if (dist > r + 7 * kUnit) continue;
      const bool moulding = ay > 218 - kMoulding || ax > 400 - kMoulding;
      if (inside > 0 && !moulding && dist < r + 6.5 * kUnit) {
        const double t = (dist - r) / (6.5 * kUnit);
        const double rim = 0.5 + 0.5 * std::cos(3.14159 * std::clamp(t, 0.0, 1.0));
        Over(c, Mix(Hex(0x2A1A12), Hex(0x6B4A32), rim * 0.8), Coverage(dist - r - 6.5 * kUnit));
      }
      const double depth = std::clamp(dist / r, 0.0, 1.0);
      Over(c, Mix(Hex(0x000000), Hex(0x1E1B19), depth * depth), Coverage(dist - r));
    }
    return c;
  });
  Diamonds(image);
  WindowChrome(image);
  // Spots where the rack's apex stands and its mirror image.
  for (double sx : {1.0, -1.0}) Disc(image, PicX(sx * 182), PicY(0), 1.9, Hex(0xFFFFFF, 120));
  Grain(image, 0, kTableTop, 1024, kTableBottom, 2, 31u);
  return image;
}

}  // namespace resgen
