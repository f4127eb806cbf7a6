// Nearest-neighbour stretching with copy, AND and OR; plain fills and blends.
#include "platform/ui/paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

// Works out which destination pixels a picture covers and combines each with its source pixel; no
// state is kept between calls. PaintImage stretches or mirrors by mapping destination pixel
// centres back into the source, while BlendImage draws unscaled and FillRect overwrites. Each of
// the three clips to the destination image before it touches a pixel, so callers may pass
// rectangles that hang over the edges. The copying and blending paths end in BlendOver, which
// takes the cheap exits first: opaque source, invisible source, then opaque destination.
Rgba BlendOver(Rgba dst, Rgba src) {
  const int a = AlphaOf(src);
  if (a == 255) return src;
  if (a == 0) return dst;
  const int da = AlphaOf(dst);
  if (da == 255) {
    // Adding 127 before the division rounds to the nearest value: s = 200 over d = 100 with a =
    // 128 gives 38427 / 255 = 150.
    const auto mix = [a](int d, int s) { return (s * a + d * (255 - a) + 127) / 255; };
    return MakeRgba(mix(RedOf(dst), RedOf(src)), mix(GreenOf(dst), GreenOf(src)), mix(BlueOf(dst), BlueOf(src)));
  }
  // Straight alpha over a destination that is not opaque: the colours are weighted by their
  // coverage and the result divided by the coverage of both, so a colour keeps its value and
  // only its alpha says how much of it shows.
  const int weightD = da * (255 - a);  // the destination's share, scaled by 255
  // Never zero, since a is at least 1 here, so mix can divide by it. With a = 128 and da = 128,
  // weightD is 16256 and total 48896, which makes the resulting alpha 192.
  const int total = a * 255 + weightD;
  const auto mix = [a, weightD, total](int d, int s) { return (s * a * 255 + d * weightD + total / 2) / total; };
  return MakeRgba(mix(RedOf(dst), RedOf(src)), mix(GreenOf(dst), GreenOf(src)), mix(BlueOf(dst), BlueOf(src)),
                  (total + 127) / 255);
}

// The halves follow the current floating-point rounding mode, by default to even: 2.5 gives 2 and
// 3.5 gives 4.
int RoundEdge(float v) { return static_cast<int>(std::nearbyint(static_cast<double>(v))); }

void PaintImage(Image& dst, const Image& src, RectF dest, RectF source, int opcode, const ClipRect* clip) {
  if (src.width <= 0 || src.height <= 0 || dest.w == 0 || dest.h == 0) return;
  // A negative size puts the far edge first, so the ends are sorted here; the sign itself is kept
  // for the mapping below.
  const double x0 = std::min<double>(dest.x, static_cast<double>(dest.x) + dest.w);
  const double x1 = std::max<double>(dest.x, static_cast<double>(dest.x) + dest.w);
  const double y0 = std::min<double>(dest.y, static_cast<double>(dest.y) + dest.h);
  const double y1 = std::max<double>(dest.y, static_cast<double>(dest.y) + dest.h);
  // Pixels whose centre c = p + 0.5 satisfies x0 <= c < x1.
  int px0 = std::max(0, static_cast<int>(std::ceil(x0 - 0.5)));
  // The range is half open, so two rectangles sharing an edge never both paint a pixel. From 1.5
  // to 4.5 it covers pixels 1 to 3.
  int px1 = std::min(dst.width, static_cast<int>(std::ceil(x1 - 0.5)));
  int py0 = std::max(0, static_cast<int>(std::ceil(y0 - 0.5)));
  int py1 = std::min(dst.height, static_cast<int>(std::ceil(y1 - 0.5)));
  if (clip != nullptr) {
    px0 = std::max(px0, clip->x);
    px1 = std::min(px1, clip->x + clip->w);
    py0 = std::max(py0, clip->y);
    py1 = std::min(py1, clip->y + clip->h);
  }
  if (px0 >= px1 || py0 >= py1) return;

  // Source pixels the rectangle touches, clipped to the picture.
  const double sx0 = std::min<double>(source.x, static_cast<double>(source.x) + source.w);
  const double sx1 = std::max<double>(source.x, static_cast<double>(source.x) + source.w);
  const double sy0 = std::min<double>(source.y, static_cast<double>(source.y) + source.h);
  const double sy1 = std::max<double>(source.y, static_cast<double>(source.y) + source.h);
  const int ulo = std::clamp(static_cast<int>(std::floor(sx0)), 0, src.width - 1);
  // The lower bound is ulo, not 0, so the range always holds at least one column, as std::clamp
  // needs. A source from 2.25 to 5 gives columns 2 to 4; one at 3 with no width gives column 3
  // alone.
  const int uhi = std::clamp(static_cast<int>(std::ceil(sx1)) - 1, ulo, src.width - 1);
  const int vlo = std::clamp(static_cast<int>(std::floor(sy0)), 0, src.height - 1);
  const int vhi = std::clamp(static_cast<int>(std::ceil(sy1)) - 1, vlo, src.height - 1);

  // The source column of each destination column, worked out once for all the rows.
  std::vector<int> columns(static_cast<std::size_t>(px1 - px0));
  for (int px = px0; px < px1; ++px) {
    // A negative dest.w mirrors by itself: with dest.x = 4, dest.w = -4 and a source from 0 to 4,
    // pixel 0 maps to 3.5 and pixel 3 to 0.5.
    const double fx = source.x + (px + 0.5 - dest.x) / dest.w * source.w;
    columns[static_cast<std::size_t>(px - px0)] = std::clamp(static_cast<int>(std::floor(fx)), ulo, uhi);
  }
  for (int py = py0; py < py1; ++py) {
    const double fy = source.y + (py + 0.5 - dest.y) / dest.h * source.h;
    const int v = std::clamp(static_cast<int>(std::floor(fy)), vlo, vhi);
    const Rgba* from = src.pixels.data() + static_cast<std::size_t>(v) * static_cast<std::size_t>(src.width);
    Rgba* to = dst.pixels.data() + static_cast<std::size_t>(py) * static_cast<std::size_t>(dst.width) + px0;
    const int* column = columns.data();
    const int n = px1 - px0;
    if (opcode == vbSrcAnd) {
      // A white mask pixel keeps the destination's colour and a black one clears it, ready for the
      // OR. The source's alpha plays no part.
      for (int i = 0; i < n; ++i) to[i] = (to[i] & from[column[i]] & 0x00FFFFFFu) | 0xFF000000u;
    } else if (opcode == vbSrcPaint) {
      for (int i = 0; i < n; ++i) to[i] = ((to[i] | from[column[i]]) & 0x00FFFFFFu) | 0xFF000000u;
    } else {
      // Every opcode other than the two above is drawn as a copy.
      for (int i = 0; i < n; ++i) {
        const Rgba p = from[column[i]];
        to[i] = AlphaOf(p) == 255 ? p : BlendOver(to[i], p);
      }
    }
  }
}

// The colour's alpha is stored as given, without blending, so a transparent colour cuts a hole.
void FillRect(Image& dst, int x, int y, int w, int h, Rgba color) {
  const int xa = std::max(0, x), xb = std::min(dst.width, x + w);
  const int ya = std::max(0, y), yb = std::min(dst.height, y + h);
  for (int py = ya; py < yb; ++py) {
    std::fill_n(dst.pixels.begin() + static_cast<std::ptrdiff_t>(py) * dst.width + xa, std::max(0, xb - xa), color);
  }
}

// The bounds intersect the image, the placed source and the clip, which keeps both At calls in
// range. With x = -3, drawing starts at pixel 0 and reads source column 3.
void BlendImage(Image& dst, const Image& src, int x, int y, int clipX, int clipY, int clipW, int clipH) {
  const int xa = std::max({0, x, clipX}), xb = std::min({dst.width, x + src.width, clipX + clipW});
  const int ya = std::max({0, y, clipY}), yb = std::min({dst.height, y + src.height, clipY + clipH});
  for (int py = ya; py < yb; ++py) {
    for (int px = xa; px < xb; ++px) {
      Rgba& d = dst.At(px, py);
      d = BlendOver(d, src.At(px - x, py - y));
    }
  }
}

}  // namespace platform
