// The OpenGL view region of a picture box.
//
// The 3D renderer draws into the view with the window's OpenGL context: MakeCurrent() binds the
// view's own framebuffer, sized to the picture box in pixels, with the viewport covering it;
// Present() shows the frame: the toolkit draws the view at the box's place and composes its
// surfaces around and over it, then swaps the window's buffers. While the view presents frames
// the toolkit leaves presenting that window to it.
#pragma once

#include <cstdint>

#include "platform/ui/picture.h"

namespace platform {

class PictureBox;

class GlView {
 public:
  explicit GlView(PictureBox& box);
  ~GlView();
  GlView(const GlView&) = delete;

  // Makes the window's context current with the view's framebuffer bound and the viewport set
  // to the whole view. Creates the (hidden) window when the form has none yet. False when no
  // OpenGL context can be had.
  bool MakeCurrent();
  // Shows the drawn frame with the toolkit's surfaces over it.
  void Present();
  // Size of the view in pixels.
  int PixelWidth() const;
  int PixelHeight() const;
  // The view's last drawn pixels (top row first).
  Image ReadPixels();

  // Used by the toolkit.
  std::uint32_t Texture() const { return texture_; }
  bool HasFrame() const { return framebuffer_ != 0; }
  std::int64_t LastPresentMs() const { return lastPresentMs_; }

 private:
  void Release();
  PictureBox& box_;
  std::uint32_t framebuffer_ = 0, texture_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  std::int64_t lastPresentMs_ = -1000000;
};

}  // namespace platform
