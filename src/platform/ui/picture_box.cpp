// Picture boxes with persistent surfaces, image controls and labels.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gl_view.h"
#include "platform/ui/ui_internal.h"

namespace platform {

void PaintPictureInUnits(Image& surface, const Picture& picture, float upp, float x1, float y1, float w1, float h1,
                         float x2, float y2, float w2, float h2, int opcode) {
  if (!picture) return;
  const float pw = static_cast<float>(picture.Width()), ph = static_cast<float>(picture.Height());
  RectF dest{x1 / upp, y1 / upp, std::isnan(w1) ? pw : w1 / upp, std::isnan(h1) ? ph : h1 / upp};
  RectF source{std::isnan(x2) ? 0.0f : x2 / upp, std::isnan(y2) ? 0.0f : y2 / upp, std::isnan(w2) ? pw : w2 / upp,
               std::isnan(h2) ? ph : h2 / upp};
  PaintImage(surface, picture.Pixels(), dest, source, opcode);
}

void FitSurface(Image& surface, int width, int height, Rgba fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (surface.width == width && surface.height == height) return;
  Image resized(width, height, fill);
  for (int y = 0; y < std::min(height, surface.height); ++y) {
    for (int x = 0; x < std::min(width, surface.width); ++x) resized.At(x, y) = surface.At(x, y);
  }
  surface = std::move(resized);
}

PictureBox::PictureBox(Control* parent) : Control(ControlKind::PictureBox, parent) {}

PictureBox::~PictureBox() = default;

Image& PictureBox::Surface() {
  const PixelRect r = DrawnRect();
  const platform::Picture& p = Picture;
  if (p && (surface_.width != std::max(r.w, 0) || surface_.height != std::max(r.h, 0))) {
    // The background picture shows wherever a new size exposes area; what was painted stays.
    Image resized(std::max(r.w, 0), std::max(r.h, 0), RgbaOf(BackColor));
    PaintImage(resized, p.Pixels(), RectF{0, 0, float(p.Width()), float(p.Height())},
               RectF{0, 0, float(p.Width()), float(p.Height())});
    for (int y = 0; y < std::min(resized.height, surface_.height); ++y) {
      for (int x = 0; x < std::min(resized.width, surface_.width); ++x) resized.At(x, y) = surface_.At(x, y);
    }
    surface_ = std::move(resized);
  }
  FitSurface(surface_, r.w, r.h, RgbaOf(BackColor));
  return surface_;
}

namespace {

// The surface's pixels inside the rectangle (whole pixels covering it, clipped), row by row.
struct Region {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::vector<Rgba> Pixels(const Image& surface) const {
    std::vector<Rgba> out;
    out.reserve(static_cast<std::size_t>(std::max(0, x1 - x0)) * static_cast<std::size_t>(std::max(0, y1 - y0)));
    for (int y = y0; y < y1; ++y) {
      const Rgba* row = surface.pixels.data() + static_cast<std::size_t>(y) * surface.width;
      out.insert(out.end(), row + x0, row + x1);
    }
    return out;
  }
};

Region Covering(const Image& surface, float x, float y, float w, float h) {
  const auto clip = [](float v, int limit) { return std::clamp(static_cast<int>(v), 0, limit); };
  Region r;
  r.x0 = clip(std::floor(std::min(x, x + w)), surface.width);
  r.x1 = clip(std::ceil(std::max(x, x + w)), surface.width);
  r.y0 = clip(std::floor(std::min(y, y + h)), surface.height);
  r.y1 = clip(std::ceil(std::max(y, y + h)), surface.height);
  return r;
}

}  // namespace

void PictureBox::PaintPicture(const platform::Picture& picture, float x1, float y1, float width1, float height1,
                              float x2, float y2, float width2, float height2, int opcode) {
  if (!picture) return;
  Image& surface = Surface();
  // A paint that leaves every pixel as it was (a panel repainted as it stands) changes nothing on
  // the screen, so the window is not composed again for it.
  const float upp = UnitsPerPixel();
  const Region region = Covering(surface, x1 / upp, y1 / upp,
                                 std::isnan(width1) ? static_cast<float>(picture.Width()) : width1 / upp,
                                 std::isnan(height1) ? static_cast<float>(picture.Height()) : height1 / upp);
  const std::vector<Rgba> before = region.Pixels(surface);
  PaintPictureInUnits(surface, picture, upp, x1, y1, width1, height1, x2, y2, width2, height2, opcode);
  if (region.Pixels(surface) != before) MarkDirty();
}

void PictureBox::Cls() {
  Image& s = Surface();
  std::fill(s.pixels.begin(), s.pixels.end(), RgbaOf(BackColor));
  MarkDirty();
}

GlView& PictureBox::HostGlView() {
  if (!view_) view_ = std::make_unique<GlView>(*this);
  MarkDirty();
  return *view_;
}

void PictureBox::OnPropertyChanged(const void* property) {
  Control::OnPropertyChanged(property);
  if (property == &Picture || property == &BackColor) {
    Cls();
    const platform::Picture& p = Picture;
    if (p) PaintImage(Surface(), p.Pixels(), RectF{0, 0, float(p.Width()), float(p.Height())},
                      RectF{0, 0, float(p.Width()), float(p.Height())});
  }
}

ImageBox::ImageBox(Control* parent) : Control(ControlKind::Image, parent) {}

void ImageBox::OnPropertyChanged(const void* property) {
  Control::OnPropertyChanged(property);
  const platform::Picture& p = Picture;
  if (property == &Picture && !Stretch && p && Parent() != nullptr) {
    const float upp = Parent()->UnitsPerPixel();
    Width = static_cast<float>(p.Width()) * upp;
    Height = static_cast<float>(p.Height()) * upp;
  }
}

Label::Label(Control* parent) : Control(ControlKind::Label, parent) {
  BackColor.SetQuietly(RGB(0xF0, 0xF0, 0xF0));
}

}  // namespace platform
