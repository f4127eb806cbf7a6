// Picture boxes with persistent surfaces, image controls and labels.
#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gl_view.h"
#include "platform/ui/ui_internal.h"

namespace platform {

// Gives picture boxes a surface that keeps what was painted, and sizes image controls to their
// picture. Painting goes through Surface(), which first fits the surface to the drawn rectangle.
// PaintPicture then only marks a paint as pending and notes it with the form; TakePaints later
// compares a hash of the pixels with the last one to tell whether anything changed. Resizing and
// Cls forget that hash, so the next pending paint counts as a change.
void PaintPictureInUnits(Image& surface, const Picture& picture, float upp, float x1, float y1, float w1, float h1,
                         float x2, float y2, float w2, float h2, int opcode) {
  if (!picture) return;
  const float pw = static_cast<float>(picture.Width()), ph = static_cast<float>(picture.Height());
  // NaN stands for an argument left out. A missing size is the picture's own in pixels and is not
  // divided by upp: at 15 units per pixel, w1 = 300 gives 20 pixels, while NaN gives the full
  // picture width even if w2 is set.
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
  // Only the overlap from the top left is kept: going from 100x50 to 80x60 copies 80x50 and leaves
  // ten rows of fill.
  for (int y = 0; y < std::min(height, surface.height); ++y) {
    for (int x = 0; x < std::min(width, surface.width); ++x) resized.At(x, y) = surface.At(x, y);
  }
  surface = std::move(resized);
}

PictureBox::PictureBox(Control* parent) : Control(ControlKind::PictureBox, parent) {}

PictureBox::~PictureBox() = default;

Image& PictureBox::Surface() {
  const PixelRect r = DrawnRect();
  // Tested before the surface is resized, as afterwards the sizes match. The old hash says nothing
  // about the new size.
  if (surface_.width != std::max(r.w, 0) || surface_.height != std::max(r.h, 0)) {
    shownKnown_ = false;
    ++paintCount_;
  }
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
  // Does the resizing when there is no picture; after the branch above the size already fits and
  // this returns at once.
  FitSurface(surface_, r.w, r.h, RgbaOf(BackColor));
  return surface_;
}

namespace {

// Multiplying after each pixel makes the order count, and mixing in the size tells a 2x3 image
// from a 3x2 one with the same pixels.
std::uint64_t HashPixels(const Image& image) {
  std::uint64_t h = 14695981039346656037ULL;
  for (Rgba p : image.pixels) {
    h ^= p;
    h *= 1099511628211ULL;
  }
  return h ^ (static_cast<std::uint64_t>(image.width) << 32 | static_cast<std::uint32_t>(image.height));
}

}  // namespace

void PictureBox::PaintPicture(const platform::Picture& picture, float x1, float y1, float width1, float height1,
                              float x2, float y2, float width2, float height2, int opcode) {
  PaintPictureInUnits(Surface(), picture, UnitsPerPixel(), x1, y1, width1, height1, x2, y2, width2, height2, opcode);
  ++paintCount_;
  // Whether the window must be composed again is settled when it would be (TakePaints).
  paintsPending_ = true;
  if (Form* form = OwnerForm()) form->NotePaint();
}

// Painting the same content again yields the same hash and returns false, which spares a new
// composition. Without a pending paint nothing is hashed.
bool PictureBox::TakePaints() {
  if (!paintsPending_) return false;
  paintsPending_ = false;
  const std::uint64_t hash = HashPixels(Surface());
  const bool changed = !shownKnown_ || hash != shownHash_;
  shownHash_ = hash;
  shownKnown_ = true;
  return changed;
}

// Clears to BackColor alone; the background picture is not redrawn here.
void PictureBox::Cls() {
  Image& s = Surface();
  std::fill(s.pixels.begin(), s.pixels.end(), RgbaOf(BackColor));
  shownKnown_ = false;
  ++paintCount_;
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
    // Cls must come first, as it would wipe the picture. Changing either property therefore
    // discards everything painted so far.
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
    // The size is set in the parent's units: 32 pixels at 15 units each make 480. Without a parent
    // there is no scale, so the size is left alone.
    const float upp = Parent()->UnitsPerPixel();
    Width = static_cast<float>(p.Width()) * upp;
    Height = static_cast<float>(p.Height()) * upp;
  }
}

Label::Label(Control* parent) : Control(ControlKind::Label, parent) {
  BackColor.SetQuietly(RGB(0xF0, 0xF0, 0xF0));
}

}  // namespace platform
