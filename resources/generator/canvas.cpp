// Drawing primitives: gradients, shapes with soft edges, captions, grain.
#include "canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/font.h"
#include "platform/ui/paint.h"

namespace resgen {
namespace {

Rgba WithCoverage(Rgba color, double coverage) {
  const int a = static_cast<int>(std::lround(platform::AlphaOf(color) * std::clamp(coverage, 0.0, 1.0)));
  return (color & 0x00FFFFFFu) | static_cast<Rgba>(a) << 24;
}

void BlendPixel(Image& image, int x, int y, Rgba color) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  image.At(x, y) = platform::BlendOver(image.At(x, y), color);
}

int Mix(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); }

}  // namespace

void VerticalGradient(Image& image, Rgba top, Rgba bottom) {
  for (int y = 0; y < image.height; ++y) {
    const double t = image.height > 1 ? static_cast<double>(y) / (image.height - 1) : 0.0;
    const Rgba c = platform::MakeRgba(Mix(platform::RedOf(top), platform::RedOf(bottom), t),
                                      Mix(platform::GreenOf(top), platform::GreenOf(bottom), t),
                                      Mix(platform::BlueOf(top), platform::BlueOf(bottom), t),
                                      Mix(platform::AlphaOf(top), platform::AlphaOf(bottom), t));
    for (int x = 0; x < image.width; ++x) image.At(x, y) = c;
  }
}

void RoundedRect(Image& image, int x, int y, int w, int h, int radius, Rgba color) {
  for (int py = y; py < y + h; ++py) {
    for (int px = x; px < x + w; ++px) {
      // Distance outside the rounded shape, measured from the corner circles.
      const double cx = std::clamp(px + 0.5, x + radius + 0.0, x + w - radius + 0.0);
      const double cy = std::clamp(py + 0.5, y + radius + 0.0, y + h - radius + 0.0);
      const double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy) - radius;
      BlendPixel(image, px, py, WithCoverage(color, 0.5 - d));
    }
  }
}

void Disc(Image& image, float cx, float cy, float r, Rgba color) {
  for (int py = static_cast<int>(cy - r - 1); py <= static_cast<int>(cy + r + 1); ++py) {
    for (int px = static_cast<int>(cx - r - 1); px <= static_cast<int>(cx + r + 1); ++px) {
      const double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy) - r;
      if (d < 0.5) BlendPixel(image, px, py, WithCoverage(color, 0.5 - d));
    }
  }
}

void Ring(Image& image, float cx, float cy, float r, float thickness, Rgba color) {
  const float outer = r + thickness;
  for (int py = static_cast<int>(cy - outer - 1); py <= static_cast<int>(cy + outer + 1); ++py) {
    for (int px = static_cast<int>(cx - outer - 1); px <= static_cast<int>(cx + outer + 1); ++px) {
      const double d = std::abs(std::hypot(px + 0.5 - cx, py + 0.5 - cy) - r) - thickness / 2;
      if (d < 0.5) BlendPixel(image, px, py, WithCoverage(color, 0.5 - d));
    }
  }
}

void Line(Image& image, float x0, float y0, float x1, float y1, float thickness, Rgba color) {
  const double len = std::max(1e-6, static_cast<double>(std::hypot(x1 - x0, y1 - y0)));
  const int minX = static_cast<int>(std::min(x0, x1) - thickness - 1), maxX = static_cast<int>(std::max(x0, x1) + thickness + 1);
  const int minY = static_cast<int>(std::min(y0, y1) - thickness - 1), maxY = static_cast<int>(std::max(y0, y1) + thickness + 1);
  for (int py = minY; py <= maxY; ++py) {
    for (int px = minX; px <= maxX; ++px) {
      const double t = std::clamp(((px + 0.5 - x0) * (x1 - x0) + (py + 0.5 - y0) * (y1 - y0)) / (len * len), 0.0, 1.0);
      const double d = std::hypot(px + 0.5 - (x0 + t * (x1 - x0)), py + 0.5 - (y0 + t * (y1 - y0))) - thickness / 2;
      if (d < 0.5) BlendPixel(image, px, py, WithCoverage(color, 0.5 - d));
    }
  }
}

void Caption(Image& image, const std::string& text, int x, int y, int w, int h, float points, bool bold, Rgba color) {
  platform::Font font;
  font.Size = points;
  font.Bold = bold;
  const int top = y + (h - platform::LineHeight(font)) / 2;
  platform::DrawCaption(image, font, text, x, top, w, h - (top - y), color, platform::vbCenter, false, 0, 0,
                        image.width, image.height);
}

void Grain(Image& image, int amplitude, unsigned seed) {
  unsigned state = seed;
  for (Rgba& p : image.pixels) {
    state = state * 1103515245u + 12345u;
    const int d = static_cast<int>((state >> 16) % static_cast<unsigned>(2 * amplitude + 1)) - amplitude;
    p = platform::MakeRgba(std::clamp(platform::RedOf(p) + d, 0, 255), std::clamp(platform::GreenOf(p) + d, 0, 255),
                           std::clamp(platform::BlueOf(p) + d, 0, 255), platform::AlphaOf(p));
  }
}

}  // namespace resgen
