// Drawing primitives for the generated pictures.
#pragma once

#include <string>

#include "platform/ui/picture.h"

namespace resgen {

using platform::Image;
using platform::Rgba;

// Vertical gradient from top to bottom colour over the whole image.
void VerticalGradient(Image& image, Rgba top, Rgba bottom);
// Filled rectangle with rounded corners (radius in pixels), blended over the image.
void RoundedRect(Image& image, int x, int y, int w, int h, int radius, Rgba color);
// Filled disc, blended over the image.
void Disc(Image& image, float cx, float cy, float r, Rgba color);
// A circle outline of the given thickness, blended over the image.
void Ring(Image& image, float cx, float cy, float r, float thickness, Rgba color);
// A one-pixel line of the given thickness between two points.
void Line(Image& image, float x0, float y0, float x1, float y1, float thickness, Rgba color);
// A caption centred in the rectangle, in the CJK font.
void Caption(Image& image, const std::string& text, int x, int y, int w, int h, float points, bool bold, Rgba color);
// Random-looking but fixed noise, so the cloth is not flat; amplitude in colour steps.
void Grain(Image& image, int amplitude, unsigned seed);

}  // namespace resgen
