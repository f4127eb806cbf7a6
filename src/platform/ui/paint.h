// Painting on RGBA images: stretched picture painting with raster operations, fills.
//
// Contract:
// - Rectangles are fractional pixels. A destination pixel is painted when its centre lies inside
//   the destination rectangle; it takes the source pixel under the matching point of the source
//   rectangle (nearest neighbour), so a stretch of a fractional rectangle covers exactly the
//   pixels whose centres it covers. A negative width or height mirrors the picture.
// - Copy draws the source over the destination with the source's alpha (a fully transparent
//   source pixel leaves the destination as it was). And and Or combine the colour channels bit
//   by bit with the destination (masking: AND with the mask, then OR with the image) and leave
//   an opaque pixel.
#pragma once

#include "platform/ui/picture.h"

namespace platform {

// Raster operations of PaintPicture (the classic raster-operation codes).
constexpr int vbSrcCopy = 0xCC0020;
constexpr int vbSrcAnd = 0x8800C6;
constexpr int vbSrcPaint = 0xEE0086;

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
};

// A whole-pixel clip rectangle.
struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Paints the part `source` of src over the part `dest` of dst (both in pixels), only inside the
// clip rectangle when one is given.
void PaintImage(Image& dst, const Image& src, RectF dest, RectF source, int opcode = vbSrcCopy,
                const ClipRect* clip = nullptr);

// Fills the whole-pixel rectangle (clipped to the image) with a colour, replacing what is there.
void FillRect(Image& dst, int x, int y, int w, int h, Rgba color);

// Draws src over dst at (x, y) unscaled, blending by the source alpha; clipped to the clip rectangle.
void BlendImage(Image& dst, const Image& src, int x, int y, int clipX, int clipY, int clipW, int clipH);

// One pixel drawn over another with its alpha ("over" of straight, not premultiplied, alpha): over
// an opaque pixel the colours mix by the source's alpha; over a transparent one the source keeps
// its colour and alpha, so a surface composed over a hole for a GL view shows the same when the
// view is blended under it.
Rgba BlendOver(Rgba dst, Rgba src);

// Rounds a pixel edge position for drawing: to the nearest pixel, halves to even.
int RoundEdge(float v);

}  // namespace platform
