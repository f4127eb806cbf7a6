// Drawing primitives for the generated pictures: colours, shapes with soft edges (signed
// distances), gradients, captions with outline and shadow, blur, noise.
//
// Coordinates are pixels with the pixel centres at +0.5; shapes are blended over what is there
// with a correct "over" also on transparent pictures, so sprites keep clean alpha edges.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/picture.h"

namespace resgen {

using platform::Image;
using platform::Rgba;

// 0xRRGGBB as an opaque pixel (or with the given alpha).
constexpr Rgba Hex(std::uint32_t rgb, int alpha = 255) {
  return platform::MakeRgba(static_cast<int>(rgb >> 16 & 255), static_cast<int>(rgb >> 8 & 255),
                            static_cast<int>(rgb & 255), alpha);
}
constexpr Rgba WithAlpha(Rgba c, int alpha) { return (c & 0x00FFFFFFu) | static_cast<Rgba>(alpha & 255) << 24; }

// Linear mix of all four channels, t in 0..1.
Rgba Mix(Rgba a, Rgba b, double t);
// Colour channels times f (above 1 lightens), clamped; alpha kept.
Rgba Scale(Rgba c, double f);
// The colour moved towards its own grey by amount (1: fully grey).
Rgba Desaturate(Rgba c, double amount);
// Perceived brightness 0..255.
double Luma(Rgba c);

// dst := src over dst, with coverage (0..1) multiplying the source alpha.
void Over(Rgba& dst, Rgba src, double coverage = 1.0);
void Blend(Image& image, int x, int y, Rgba c, double coverage = 1.0);

// Coverage of a pixel by a shape whose signed distance (negative inside) at the pixel centre is d.
inline double Coverage(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

// Signed distances, in pixels.
double SdCircle(double x, double y, double cx, double cy, double r);
double SdEllipse(double x, double y, double cx, double cy, double rx, double ry);
double SdRoundBox(double x, double y, double bx, double by, double bw, double bh, double radius);
double SdSegment(double x, double y, double ax, double ay, double bx, double by);  // >= 0
struct Pt {
  double x, y;
};
// Convex polygon, either winding (exact inside and along the edges, rounded-off outside corners).
double SdConvex(double x, double y, std::span<const Pt> pts);

// Paints every pixel of the box [x0, x1) x [y0, y1) with shader(px + 0.5, py + 0.5), which
// returns the colour to blend over (its alpha carries the coverage).
template <class Shader>
void Paint(Image& image, int x0, int y0, int x1, int y1, Shader shader) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, image.width);
  y1 = std::min(y1, image.height);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const Rgba c = shader(px + 0.5, py + 0.5);
      if (platform::AlphaOf(c) != 0) Over(image.At(px, py), c);
    }
  }
}
// The same over the whole picture.
template <class Shader>
void PaintAll(Image& image, Shader shader) {
  Paint(image, 0, 0, image.width, image.height, shader);
}

// Colour stops of a gradient, t ascending.
struct Stop {
  double t;
  Rgba c;
};
Rgba Gradient(std::span<const Stop> stops, double t);

// Shapes, blended over the picture.
void FillRect(Image& image, double x, double y, double w, double h, Rgba c);
void RoundedRect(Image& image, double x, double y, double w, double h, double radius, Rgba c);
// Rounded rectangle with a vertical gradient from top to bottom.
void RoundedRectV(Image& image, double x, double y, double w, double h, double radius, std::span<const Stop> stops);
// Outline of a rounded rectangle, thickness centred on the edge.
void RoundedFrame(Image& image, double x, double y, double w, double h, double radius, double thickness, Rgba c);
void Disc(Image& image, double cx, double cy, double r, Rgba c);
void Ellipse(Image& image, double cx, double cy, double rx, double ry, Rgba c);
void Ring(Image& image, double cx, double cy, double r, double thickness, Rgba c);
void Line(Image& image, double x0, double y0, double x1, double y1, double thickness, Rgba c);
void Convex(Image& image, std::span<const Pt> pts, Rgba c);
// Disc with a radial gradient from the centre (t 0) to the rim (t 1).
void RadialDisc(Image& image, double cx, double cy, double r, std::span<const Stop> stops);

// A glossy panel: rounded body with a vertical gradient, a light rim on top, a dark one below.
struct PanelStyle {
  Rgba top, bottom;      // body gradient
  Rgba border;           // outer border line
  double borderWidth = 1.5;
  Rgba innerLight = 0;   // thin highlight just inside the border (0: none)
  double radius = 6;
};
void Panel(Image& image, double x, double y, double w, double h, const PanelStyle& style);

// Text in the program's CJK font.
struct TextStyle {
  float points = 10;
  bool bold = false;
  Rgba fill = Hex(0xFFFFFF);
  Rgba fillBottom = 0;      // with alpha: a vertical gradient from fill (top of the ink) to this
  Rgba outline = 0;         // with alpha: an outline of outlineWidth pixels
  double outlineWidth = 1;
  Rgba shadow = 0;          // with alpha: a shadow offset by (shadowDx, shadowDy), blurred by shadowBlur
  double shadowDx = 1, shadowDy = 1;
  int shadowBlur = 0;
};
// Width and height of the text's ink in pixels.
int TextInkWidth(const std::string& text, const TextStyle& style);
int TextInkHeight(const std::string& text, const TextStyle& style);
// Draws the text with the top-left corner of its ink at (x, y).
void Text(Image& image, const std::string& text, double x, double y, const TextStyle& style);
// Draws the text with its ink centred in the box; align -1 left, 0 centre, 1 right (horizontally).
void TextIn(Image& image, const std::string& text, double x, double y, double w, double h, const TextStyle& style,
            int align = 0);

// Pictures.
Image Crop(const Image& image, int x, int y, int w, int h);
// src over dst at (x, y), with an opacity.
void Draw(Image& dst, const Image& src, int x, int y, double opacity = 1.0);
// Box blur of colour and alpha (premultiplied), radius in pixels, two passes.
Image Blur(const Image& image, int radius);
// A soft shadow of shape's alpha, tinted, offset and blurred, drawn under nothing: blended over dst.
void Shadow(Image& dst, const Image& shape, int dx, int dy, int blur, Rgba colour);
// Every pixel flattened over the matte colour; pixels less than half covered become fully
// transparent. GIF pictures keep one bit of transparency; this gives them clean edges over the
// background they are shown on.
void MatteForGif(Image& image, Rgba matte);

// Fixed noise: the same arguments give the same values on every run.
double Hash01(int x, int y, unsigned seed);                       // 0..1 per lattice point
double ValueNoise(double x, double y, unsigned seed);             // smooth, 0..1
double Fbm(double x, double y, unsigned seed, int octaves);       // smooth, about 0..1
// Adds +-amplitude of fixed per-pixel noise to the colour channels inside the box.
void Grain(Image& image, int x0, int y0, int x1, int y1, int amplitude, unsigned seed);

}  // namespace resgen
