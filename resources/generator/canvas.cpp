// Drawing primitives: colours, signed-distance shapes, gradients, captions, blur and noise.
#include "canvas.h"

#include "platform/ui/font.h"

namespace resgen {
namespace {

using platform::AlphaOf;
using platform::BlueOf;
using platform::GreenOf;
using platform::MakeRgba;
using platform::RedOf;

// Paints anti-aliased shapes and captions into RGBA images by measuring how far a pixel's centre
// lies from a shape's edge. The shape painters hand Paint a bounding box and a function that turns
// this distance, negative inside, into a share of the colour's alpha. Captions take another path:
// the font renders a mask, Text builds shadow, outline and fill on a separate layer, and Draw lays
// that layer over the picture. Pixels hold colours not multiplied by alpha, so Over and Blur
// weight them by alpha while computing and divide it out again. Nothing is remembered between
// calls, and the noise depends purely on coordinates and seed.
int Clamp255(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }

// The text rendered as a coverage mask (alpha), with the bounds of its ink.
struct TextMask {
  Image mask;  // alpha carries the coverage
  // A width of 0 means that no ink was found; Text and TextIn then draw nothing.
  int inkX = 0, inkY = 0, inkW = 0, inkH = 0;
};

TextMask RenderText(const std::string& text, const TextStyle& style) {
  platform::Font font;
  font.Size = style.points;
  font.Bold = style.bold;
  TextMask out;
  // The 4 extra pixels leave a margin of 2 on each side, matching the offset 2, 2 at which the
  // text is drawn, for glyphs that reach past their measured box.
  const int w = platform::TextWidth(font, text) + 4, h = platform::LineHeight(font) + 4;
  out.mask = Image(w, h, 0);
  platform::DrawTextLine(out.mask, font, text, 2, 2, Hex(0xFFFFFF), 0, 0, w, h);
  // The bounds start inside out, so the first inked pixel sets all four. If none is found, x1
  // stays -1 and the ink size stays 0.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Fainter pixels don't widen the bounds, so soft glyph edges don't upset placement. They
      // stay in the mask and are still drawn.
      if (AlphaOf(out.mask.At(x, y)) > 24) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
  }
  if (x1 >= 0) {
    out.inkX = x0;
    out.inkY = y0;
    out.inkW = x1 - x0 + 1;
    out.inkH = y1 - y0 + 1;
  }
  return out;
}

double MaskAt(const Image& mask, int x, int y) {
  if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) return 0;
  return AlphaOf(mask.At(x, y)) / 255.0;
}

}  // namespace

Rgba Mix(Rgba a, Rgba b, double t) {
  // Callers rely on this clamp: caption rows above and below the ink give shares outside 0..1 and
  // must keep the end colours.
  t = std::clamp(t, 0.0, 1.0);
  const auto m = [t](int x, int y) { return Clamp255(x + (y - x) * t); };
  return MakeRgba(m(RedOf(a), RedOf(b)), m(GreenOf(a), GreenOf(b)), m(BlueOf(a), BlueOf(b)), m(AlphaOf(a), AlphaOf(b)));
}

// A factor above 1 lightens and saturates: 200 * 1.4 = 280 becomes 255. Alpha is kept.
Rgba Scale(Rgba c, double f) {
  return MakeRgba(Clamp255(RedOf(c) * f), Clamp255(GreenOf(c) * f), Clamp255(BlueOf(c) * f), AlphaOf(c));
}

// The Rec. 601 weights add up to 1, so a grey keeps its own value.
double Luma(Rgba c) { return 0.299 * RedOf(c) + 0.587 * GreenOf(c) + 0.114 * BlueOf(c); }

Rgba Desaturate(Rgba c, double amount) {
  const int g = Clamp255(Luma(c));
  return Mix(c, MakeRgba(g, g, g, AlphaOf(c)), amount);
}

// Source-over compositing for colours not multiplied by alpha. White at coverage 0.5 over opaque
// black gives 128 and stays opaque; over a fully transparent pixel the source colour is kept
// unchanged.
void Over(Rgba& dst, Rgba src, double coverage) {
  const double sa = AlphaOf(src) / 255.0 * std::clamp(coverage, 0.0, 1.0);
  // Also keeps oa above zero, since two transparent pixels would otherwise lead to a division by
  // zero.
  if (sa <= 0) return;
  const double da = AlphaOf(dst) / 255.0;
  const double oa = sa + da * (1 - sa);
  const auto ch = [&](int s, int d) { return Clamp255((s * sa + d * da * (1 - sa)) / oa); };
  dst = MakeRgba(ch(RedOf(src), RedOf(dst)), ch(GreenOf(src), GreenOf(dst)), ch(BlueOf(src), BlueOf(dst)),
                 Clamp255(oa * 255));
}

void Blend(Image& image, int x, int y, Rgba c, double coverage) {
  // Clipping here lets Draw place a picture partly outside the target.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  Over(image.At(x, y), c, coverage);
}

double SdCircle(double x, double y, double cx, double cy, double r) { return std::hypot(x - cx, y - cy) - r; }

double SdEllipse(double x, double y, double cx, double cy, double rx, double ry) {
  // Scaled distance, corrected by the local stretch: close enough for soft edges.
  const double nx = (x - cx) / rx, ny = (y - cy) / ry;
  // k is 1 on the outline, below 1 inside and above it outside.
  const double k = std::hypot(nx, ny);
  // At the centre the correction below would be 0 / 0, so the shorter radius serves as the depth.
  if (k == 0) return -std::min(rx, ry);
  const double gx = nx / rx, gy = ny / ry;
  // Divides k - 1 by the slope of k at this point, giving roughly pixels. With radii 10 and 5, the
  // point 12 to the right has k = 1.2 and gives 0.2 * 1.2 / 0.12 = 2.
  return (k - 1) * k / std::hypot(gx, gy);
}

double SdRoundBox(double x, double y, double bx, double by, double bw, double bh, double radius) {
  // Corners can't be larger than half a side: a box 4 wide with radius 3 gets radius 2.
  radius = std::min({radius, bw / 2, bh / 2});
  const double cx = bx + bw / 2, cy = by + bh / 2;
  // Offsets from an inner box shrunk by the radius; positive means beyond it on that axis.
  const double qx = std::abs(x - cx) - (bw / 2 - radius), qy = std::abs(y - cy) - (bh / 2 - radius);
  // Outside the inner box the first term measures the way to it, inside it the second gives the
  // depth. For a 10 by 10 box at the origin with radius 2, the point (12, 5) has qx = 4 and gives
  // 4 - 2 = 2.
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

double SdSegment(double x, double y, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay;
  const double len2 = vx * vx + vy * vy;
  // The nearest point is kept between the ends, which gives lines round caps. A segment of zero
  // length counts as a point, so no division by zero occurs.
  const double t = len2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(x - (ax + t * vx), y - (ay + t * vy));
}

double SdConvex(double x, double y, std::span<const Pt> pts) {
  // Orientation from the signed area, so either winding works.
  double area = 0;
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Pt& a = pts[i];
    const Pt& b = pts[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  const double sense = area >= 0 ? 1.0 : -1.0;
  // The largest distance to an edge line wins, which describes the area inside all the edges. The
  // points must therefore form a convex outline in order; a dent would be filled in wrongly.
  double d = -1e9;
  for (std::size_t i = 0; i < n; ++i) {
    const Pt& a = pts[i];
    const Pt& b = pts[(i + 1) % n];
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double len = std::hypot(ex, ey);
    // A repeated point gives an edge without a direction, so it is skipped.
    if (len == 0) continue;
    // Outward normal of a counter-clockwise (in y-down pixels: area > 0) edge is (ey, -ex).
    const double nx = sense * ey / len, ny = -sense * ex / len;
    d = std::max(d, (x - a.x) * nx + (y - a.y) * ny);
  }
  return d;
}

// Stops must be in rising order of t. Before the first and after the last the end colour holds,
// and an empty list gives transparent. Two stops at the same t make a hard change: that exact t
// takes the earlier colour, larger values continue from the later one.
Rgba Gradient(std::span<const Stop> stops, double t) {
  if (stops.empty()) return 0;
  if (t <= stops.front().t) return stops.front().c;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].t) {
      const double span = stops[i].t - stops[i - 1].t;
      return Mix(stops[i - 1].c, stops[i].c, span > 0 ? (t - stops[i - 1].t) / span : 1.0);
    }
  }
  return stops.back().c;
}

void FillRect(Image& image, double x, double y, double w, double h, Rgba c) {
  Paint(image, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), static_cast<int>(std::ceil(x + w)),
        static_cast<int>(std::ceil(y + h)), [&](double px, double py) {
          // The exact overlap of the pixel with the rectangle on one axis. With the left edge at
          // 2.25, the pixel from 2 to 3 gets 0.75. Multiplying both axes gives the covered area,
          // so edges on whole pixels stay sharp.
          const double cx = std::clamp(std::min(px + 0.5, x + w) - std::max(px - 0.5, x), 0.0, 1.0);
          const double cy = std::clamp(std::min(py + 0.5, y + h) - std::max(py - 0.5, y), 0.0, 1.0);
          return WithAlpha(c, Clamp255(AlphaOf(c) * cx * cy));
        });
}

void RoundedRect(Image& image, double x, double y, double w, double h, double radius, Rgba c) {
  // The box is a little larger than the shape, because the cast drops fractions and the soft edge
  // lies partly outside the outline.
  Paint(image, static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(x + w) + 2,
        static_cast<int>(y + h) + 2, [&](double px, double py) {
          return WithAlpha(c, Clamp255(AlphaOf(c) * Coverage(SdRoundBox(px, py, x, y, w, h, radius))));
        });
}

void RoundedRectV(Image& image, double x, double y, double w, double h, double radius, std::span<const Stop> stops) {
  Paint(image, static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(x + w) + 2,
        static_cast<int>(y + h) + 2, [&](double px, double py) {
          // The share runs from 0 at the top to 1 at the bottom; the lower limit of 1 avoids
          // dividing by a zero height.
          const Rgba c = Gradient(stops, (py - y) / std::max(1.0, h));
          return WithAlpha(c, Clamp255(AlphaOf(c) * Coverage(SdRoundBox(px, py, x, y, w, h, radius))));
        });
}

void RoundedFrame(Image& image, double x, double y, double w, double h, double radius, double thickness, Rgba c) {
  Paint(image, static_cast<int>(x - thickness) - 1, static_cast<int>(y - thickness) - 1,
        static_cast<int>(x + w + thickness) + 2, static_cast<int>(y + h + thickness) + 2, [&](double px, double py) {
          // The absolute value measures from the outline itself, so the line is centred on it:
          // thickness 2 reaches 1 inside and 1 outside.
          const double d = std::abs(SdRoundBox(px, py, x, y, w, h, radius)) - thickness / 2;
          return WithAlpha(c, Clamp255(AlphaOf(c) * Coverage(d)));
        });
}

void Disc(Image& image, double cx, double cy, double r, Rgba c) {
  Paint(image, static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1, static_cast<int>(cx + r) + 2,
        static_cast<int>(cy + r) + 2, [&](double px, double py) {
          return WithAlpha(c, Clamp255(AlphaOf(c) * Coverage(SdCircle(px, py, cx, cy, r))));
        });
}

void Ellipse(Image& image, double cx, double cy, double rx, double ry, Rgba c) {
  Paint(image, static_cast<int>(cx - rx) - 1, static_cast<int>(cy - ry) - 1, static_cast<int>(cx + rx) + 2,
        static_cast<int>(cy + ry) + 2, [&](double px, double py) {
          return WithAlpha(c, Clamp255(AlphaOf(c) * Coverage(SdEllipse(px, py, cx, cy, rx, ry))));
        });
}

void Ring(Image& image, double cx, double cy, double r, double thickness, Rgba c) {
  const double outer = r + thickness;
  Paint(image, static_cast<int>(cx - outer) - 1, static_cast<int>(cy - outer) - 1, static_cast<int>(cx + outer) + 2,
        static_cast<int>(cy + outer) + 2, [&](double px, double py) {
          // r is the middle of the ring: radius 20 with thickness 4 covers 18 to 22.
          const double d = std::abs(std::hypot(px - cx, py - cy) - r) - thickness / 2;
          return WithAlpha(c, Clamp255(AlphaOf(c) * Coverage(d)));
        });
}

void Line(Image& image, double x0, double y0, double x1, double y1, double thickness, Rgba c) {
  // Half the thickness plus 2 pixels of room for the soft edge, so that the box doesn't clip it.
  const double m = thickness / 2 + 2;
  Paint(image, static_cast<int>(std::min(x0, x1) - m), static_cast<int>(std::min(y0, y1) - m),
        static_cast<int>(std::max(x0, x1) + m) + 1, static_cast<int>(std::max(y0, y1) + m) + 1,
        [&](double px, double py) {
          const double d = SdSegment(px, py, x0, y0, x1, y1) - thickness / 2;
          return WithAlpha(c, Clamp255(AlphaOf(c) * Coverage(d)));
        });
}

void Convex(Image& image, std::span<const Pt> pts, Rgba c) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Pt& p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  Paint(image, static_cast<int>(x0) - 1, static_cast<int>(y0) - 1, static_cast<int>(x1) + 2, static_cast<int>(y1) + 2,
        [&](double px, double py) { return WithAlpha(c, Clamp255(AlphaOf(c) * Coverage(SdConvex(px, py, pts)))); });
}

void RadialDisc(Image& image, double cx, double cy, double r, std::span<const Stop> stops) {
  Paint(image, static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1, static_cast<int>(cx + r) + 2,
        static_cast<int>(cy + r) + 2, [&](double px, double py) {
          const double d = std::hypot(px - cx, py - cy);
          // r must be above zero. Pixels on the soft rim just beyond r take the last stop's
          // colour.
          const Rgba c = Gradient(stops, d / r);
          return WithAlpha(c, Clamp255(AlphaOf(c) * Coverage(d - r)));
        });
}

void Panel(Image& image, double x, double y, double w, double h, const PanelStyle& s) {
  const Stop body[] = {{0, s.top}, {1, s.bottom}};
  RoundedRectV(image, x, y, w, h, s.radius, body);
  if (AlphaOf(s.innerLight) != 0) {
    // Puts a one-pixel line directly inside the border: with border width 2 the border covers 0 to
    // 2 and this line, centred on 2.5, covers 2 to 3.
    const double inset = s.borderWidth + 0.5;
    RoundedFrame(image, x + inset, y + inset, w - 2 * inset, h - 2 * inset, std::max(0.0, s.radius - inset), 1.0,
                 s.innerLight);
  }
  // A frame is centred on its outline, so moving it in by half its width keeps the outer edge on
  // the panel's edge. The radius shrinks by the same amount to keep the corners parallel.
  const double b = s.borderWidth / 2;
  RoundedFrame(image, x + b, y + b, w - 2 * b, h - 2 * b, std::max(0.0, s.radius - b), s.borderWidth, s.border);
}

// Measures by rendering the text, so it costs as much as making the mask. Outline and shadow are
// not included.
int TextInkWidth(const std::string& text, const TextStyle& style) { return RenderText(text, style).inkW; }
int TextInkHeight(const std::string& text, const TextStyle& style) { return RenderText(text, style).inkH; }

void Text(Image& image, const std::string& text, double x, double y, const TextStyle& style) {
  const TextMask tm = RenderText(text, style);
  if (tm.inkW == 0) return;
  // Whole-pixel placement keeps the glyphs as crisp as the font rasterised them.
  const int ox = static_cast<int>(std::lround(x)) - tm.inkX, oy = static_cast<int>(std::lround(y)) - tm.inkY;
  // Gives the effects room around the mask; the final Draw subtracts it again.
  const int pad = static_cast<int>(std::ceil(style.outlineWidth)) + style.shadowBlur + 4;
  const int w = tm.mask.width + 2 * pad, h = tm.mask.height + 2 * pad;
  // Ink coverage on a padded grid.
  std::vector<double> ink(static_cast<std::size_t>(w) * h, 0.0);
  for (int py = 0; py < tm.mask.height; ++py)
    for (int px = 0; px < tm.mask.width; ++px)
      ink[static_cast<std::size_t>(py + pad) * w + px + pad] = MaskAt(tm.mask, px, py);
  // Reads outside the grid give 0, so the loops over neighbours below need no checks of their own.
  const auto inkAt = [&](int px, int py) {
    return px < 0 || py < 0 || px >= w || py >= h ? 0.0 : ink[static_cast<std::size_t>(py) * w + px];
  };

  Image layer(w, h, 0);
  if (AlphaOf(style.shadow) != 0) {
    Image shape(w, h, 0);
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px) {
        double a = inkAt(px - static_cast<int>(style.shadowDx), py - static_cast<int>(style.shadowDy));
        // With an outline the shadow takes the outline's wider shape too; otherwise the outline
        // would cover much of it.
        if (AlphaOf(style.outline) != 0) {
          const int r = static_cast<int>(std::ceil(style.outlineWidth));
          for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
              a = std::max(a, inkAt(px - dx - static_cast<int>(style.shadowDx), py - dy - static_cast<int>(style.shadowDy)) *
                                  std::clamp(style.outlineWidth + 0.5 - std::hypot(dx, dy), 0.0, 1.0));
        }
        shape.At(px, py) = WithAlpha(style.shadow, Clamp255(AlphaOf(style.shadow) * a));
      }
    Draw(layer, style.shadowBlur > 0 ? Blur(shape, style.shadowBlur) : shape, 0, 0);
  }
  if (AlphaOf(style.outline) != 0) {
    const int r = static_cast<int>(std::ceil(style.outlineWidth));
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px) {
        double a = 0;
        // Spreads the ink by taking the strongest neighbour, weighted by distance. With outline
        // width 1.5, a neighbour 1 pixel away counts fully, a diagonal one about 0.59 and one 2
        // away not at all.
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx)
            a = std::max(a, inkAt(px + dx, py + dy) * std::clamp(style.outlineWidth + 0.5 - std::hypot(dx, dy), 0.0, 1.0));
        Over(layer.At(px, py), style.outline, a);
      }
  }
  // One less than the ink height, so the last inked row gets exactly share 1: 11 rows run from
  // 0/10 to 10/10. The minimum of 1 covers ink one row high.
  const double top = tm.inkY + pad, height = std::max(1, tm.inkH - 1);
  for (int py = 0; py < h; ++py) {
    // A transparent fillBottom means a plain fill instead of a gradient.
    const Rgba fill = AlphaOf(style.fillBottom) != 0 ? Mix(style.fill, style.fillBottom, (py - top) / height) : style.fill;
    for (int px = 0; px < w; ++px) {
      const double a = inkAt(px, py);
      if (a > 0) Over(layer.At(px, py), fill, a);
    }
  }
  Draw(image, layer, ox - pad, oy - pad);
}

void TextIn(Image& image, const std::string& text, double x, double y, double w, double h, const TextStyle& style,
            int align) {
  const TextMask tm = RenderText(text, style);
  if (tm.inkW == 0) return;
  double left = x + (w - tm.inkW) / 2;
  // Negative align sets the ink against the left edge, positive against the right, and zero
  // centres it.
  if (align < 0) left = x;
  if (align > 0) left = x + w - tm.inkW;
  // Text with Chinese characters is centred by the box of a full character, so that captions of
  // different characters stand on one line; numbers and Latin text by their own ink.
  double top = y + (h - tm.inkH) / 2;
  // Bytes from 0x80 up occur in UTF-8 for characters outside ASCII. The cast is needed because
  // char may be signed, which would make them negative.
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    const TextMask ref = RenderText("国", style);
    // Centres the reference box and keeps the text's own offset from it. With h 30, reference ink
    // 20 high starting at 4 and text ink starting at 6, top is y + 5 + 2.
    top = y + (h - ref.inkH) / 2 + (tm.inkY - ref.inkY);
  }
  Text(image, text, std::floor(left + 0.5), std::floor(top + 0.5), style);
}

Image Crop(const Image& image, int x, int y, int w, int h) {
  Image out(w, h, 0);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const int sx = x + px, sy = y + py;
      // The rectangle may reach outside the source; that part stays transparent.
      if (sx >= 0 && sy >= 0 && sx < image.width && sy < image.height) out.At(px, py) = image.At(sx, sy);
    }
  return out;
}

void Draw(Image& dst, const Image& src, int x, int y, double opacity) {
  // Opacity multiplies the source's own alpha, and Blend drops pixels outside the target.
  for (int py = 0; py < src.height; ++py)
    for (int px = 0; px < src.width; ++px) Blend(dst, x + px, y + py, src.At(px, py), opacity);
}

Image Blur(const Image& image, int radius) {
  if (radius <= 0) return image;
  const int w = image.width, h = image.height;
  // Premultiplied channels, so transparent pixels do not darken the colours.
  std::vector<double> buf(static_cast<std::size_t>(w) * h * 4), tmp(buf.size());
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgba p = image.pixels[i];
    const double a = AlphaOf(p) / 255.0;
    buf[4 * i] = RedOf(p) * a;
    buf[4 * i + 1] = GreenOf(p) * a;
    buf[4 * i + 2] = BlueOf(p) * a;
    buf[4 * i + 3] = a;
  }
  const auto pass = [&](std::vector<double>& from, std::vector<double>& to, bool horizontal) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c) {
          double sum = 0;
          for (int k = -radius; k <= radius; ++k) {
            // The clamp just keeps the index valid; samples outside are left out of the sum below.
            const int sx = horizontal ? std::clamp(x + k, 0, w - 1) : x, sy = horizontal ? y : std::clamp(y + k, 0, h - 1);
            const bool inside = horizontal ? (x + k >= 0 && x + k < w) : (y + k >= 0 && y + k < h);
            if (inside) sum += from[(static_cast<std::size_t>(sy) * w + sx) * 4 + c];
          }
          // Divides by the full window even at the border, so outside counts as transparent and
          // shapes fade there. At x = 0 with radius 2, three samples are divided by 5.
          to[(static_cast<std::size_t>(y) * w + x) * 4 + c] = sum / (2 * radius + 1);
        }
  };
  // Two rounds of a box average give a smoother, tent-like falloff and reach 2 * radius pixels.
  // Each round ends back in buf, where the loop below reads the result.
  for (int round = 0; round < 2; ++round) {
    pass(buf, tmp, true);
    pass(tmp, buf, false);
  }
  Image out(w, h, 0);
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    const double a = buf[4 * i + 3];
    // Divides the alpha out again to restore plain colours; zero alpha has no colour to restore.
    out.pixels[i] = a > 0 ? MakeRgba(Clamp255(buf[4 * i] / a), Clamp255(buf[4 * i + 1] / a), Clamp255(buf[4 * i + 2] / a),
                                     Clamp255(a * 255))
                          : 0;
  }
  return out;
}

void Shadow(Image& dst, const Image& shape, int dx, int dy, int blur, Rgba colour) {
  // Blur reaches twice its radius, so this margin holds the whole soft edge.
  const int pad = blur * 2 + 2;
  Image tinted(shape.width + 2 * pad, shape.height + 2 * pad, 0);
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x)
      tinted.At(x + pad, y + pad) = WithAlpha(colour, AlphaOf(colour) * AlphaOf(shape.At(x, y)) / 255);
  Draw(dst, Blur(tinted, blur), dx - pad, dy - pad);
}

void MatteForGif(Image& image, Rgba matte) {
  for (Rgba& p : image.pixels) {
    // GIF pixels are either opaque or transparent, so alpha is split at 128: lower values are
    // cleared, the rest are blended onto the matte and become opaque.
    if (AlphaOf(p) < 128) {
      p = 0;
      continue;
    }
    Rgba base = WithAlpha(matte, 255);
    Over(base, p);
    p = base;
  }
}

double Hash01(int x, int y, unsigned seed) {
  // Unsigned arithmetic wraps around by definition, so negative coordinates work too and equal
  // input gives an equal result.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // 24 bits divided by 2 to the 24th give a value from 0 up to but not including 1.
  return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

double ValueNoise(double x, double y, unsigned seed) {
  // floor, unlike a plain cast, keeps cells equal in size below zero: -0.5 belongs to cell -1 with
  // fraction 0.5.
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const double fx = x - ix, fy = y - iy;
  // Smoothstep weights are flat at both ends, so neighbouring cells join without visible creases.
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
  const double c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

double Fbm(double x, double y, unsigned seed, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // A different seed per octave keeps the layers from repeating one another's pattern.
    sum += amp * ValueNoise(x, y, seed + static_cast<unsigned>(o) * 101u);
    norm += amp;
    // Slightly more than doubling the frequency keeps the octaves' grids from lining up.
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  // Dividing by the summed weights keeps the result in the range of one octave; four octaves add
  // up to 0.9375. At least one octave is needed, or this is 0 / 0.
  return sum / norm;
}

void Grain(Image& image, int x0, int y0, int x1, int y1, int amplitude, unsigned seed) {
  // Callers may pass a rectangle that reaches past the picture. The end coordinates are exclusive.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, image.width);
  y1 = std::min(y1, image.height);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgba& p = image.At(x, y);
      // One offset serves all three channels, so the grain changes brightness rather than tint,
      // apart from clamping. A hash of 0.25 with amplitude 6 gives -3. It depends on picture
      // coordinates, so adjoining rectangles with the same seed continue one pattern.
      const int d = static_cast<int>(std::lround((Hash01(x, y, seed) * 2 - 1) * amplitude));
      p = MakeRgba(std::clamp(RedOf(p) + d, 0, 255), std::clamp(GreenOf(p) + d, 0, 255), std::clamp(BlueOf(p) + d, 0, 255),
                   AlphaOf(p));
    }
}

}  // namespace resgen
