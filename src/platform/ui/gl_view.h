// The OpenGL view region of a picture box.
//
// The 3D renderer draws into the view with the window's OpenGL context: MakeCurrent() binds the
// view's own framebuffer, sized to the picture box in pixels, with the viewport covering it;
// Present() shows the frame: the toolkit draws the view at the box's place and composes its
// surfaces around and over it, then swaps the window's buffers. While the view presents frames
// the toolkit leaves presenting that window to it.
//
// Contract:
// - Who waits for the display: only Present(). It swaps at the display's vertical retrace where
//   the window system gives one; where there is none (SDL's offscreen driver, a virtual display
//   such as Xvfb, a hidden or minimised window) it waits, without running events, until the next
//   refresh of a 60 Hz display instead (on the virtual clock the clock moves on). So a loop that
//   draws frame after frame runs at the display's rate. DoEvents() never waits for the display:
//   the windows that the pump presents are swapped at once.
// - Any DoEvents() may present other windows and so make their contexts current: a GL caller
//   makes its context current again (MakeCurrent()) after every pump before it draws.
// - A form that is unloaded loses its window and with it its OpenGL context; shown again it
//   gets a new one. ContextId() then changes: the view re-creates its own framebuffer and
//   texture in the new context, and everything a caller made in the old one (textures, lists) is
//   gone and must be made again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/events/clock.h"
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
  // Shows the drawn frame with the toolkit's surfaces over it, at the display's refresh.
  void Present();
  // Size of the view in pixels.
  int PixelWidth() const;
  int PixelHeight() const;
  // The view's last drawn pixels (top row first).
  Image ReadPixels();
  // Keeps a copy of what the view's framebuffer holds now (the colour) in one of kKeptFrames
  // slots, in the current context, to be put back by RestoreFrame; a frame that draws the same
  // first part as one before starts from the copy instead of drawing it again. Call after
  // MakeCurrent.
  static constexpr int kKeptFrames = 2;
  void SaveFrame(int slot);
  // Puts the slot's kept copy back into the view's framebuffer and binds it; false (and nothing
  // done) when it holds none (copies go with the context and with a change of size). Call after
  // MakeCurrent.
  bool RestoreFrame(int slot);
  // RestoreFrame of only the pixels left..right-1, top..bottom-1 (top row 0), clipped to the view.
  bool RestoreFrame(int slot, int left, int top, int right, int bottom);
  // The OpenGL context the view draws with now: a number that no other context had, or 0 while
  // its form has no window.
  std::uint64_t ContextId() const;

  // Expires when the view is destroyed (with its picture box): lets an object that refers to the
  // view tell whether it still exists.
  std::weak_ptr<const char> Alive() const { return alive_; }

  // Used by the toolkit.
  std::uint32_t Texture() const { return texture_; }
  std::uint32_t Framebuffer() const { return framebuffer_; }
  const PictureBox& Box() const { return box_; }
  bool HasFrame() const;
  std::int64_t LastPresentMs() const { return lastPresentMs_; }

 private:
  void Release();
  PictureBox& box_;
  std::uint32_t framebuffer_ = 0, texture_ = 0, depth_ = 0;
  // The kept copies, of the same context and size as the framebuffer.
  struct KeptCopy {
    std::uint32_t framebuffer = 0, texture = 0;
  };
  std::array<KeptCopy, kKeptFrames> kept_{};
  std::uint64_t contextId_ = 0;  // the context the three names belong to
  int width_ = 0, height_ = 0;
  std::int64_t lastPresentMs_ = -1000000;
  std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};

// The moment of the next refresh of a 60 Hz display strictly after now: refresh k falls at
// ceil(1000 k / 60) ms.
Millis NextRefreshTime(Millis now);
// Waits without running events until NextRefreshTime(now); on the virtual clock the clock moves
// on instead. The pacing of frames where no display retrace paces them.
void WaitForNextRefresh();

}  // namespace platform
