// The GL view region: a framebuffer of its own in the window's context, shown at its box; and the
// frame pacing where no display retrace paces the frames.
#include "platform/ui/gl_view.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/ui_internal.h"

namespace platform {
namespace {

// Gives a picture box an off-screen colour texture and depth buffer in its form's GL context, and
// paces frames when the display does not. MakeCurrent comes first: it builds the framebuffer when
// needed and binds it for drawing. Present then shows the form, while SaveFrame and RestoreFrame
// copy colour to and from kept slots. GL names belong to the context that made them, so the stored
// context id is compared with the window's before a frame is restored, read or deleted.
constexpr Millis kRefreshHz = 60;

}  // namespace

Millis NextRefreshTime(Millis now) {
  // k is the first refresh strictly after now, and its time is rounded up to a whole millisecond.
  // At 100, k is 7 and the result 7059 / 60 = 117; at 117 it is 134, so the wait is at least 1.
  const Millis k = now * kRefreshHz / 1000 + 1;
  return (k * 1000 + kRefreshHz - 1) / kRefreshHz;
}

void WaitForNextRefresh() {
  const Millis now = NowMs();
  const Millis wait = NextRefreshTime(now) - now;
  if (IsVirtualClock()) {
    // Under the virtual clock time is moved forward instead of slept through.
    AdvanceVirtualClock(wait);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
  }
}

GlView::GlView(PictureBox& box) : box_(box) {}

GlView::~GlView() { Release(); }

int GlView::PixelWidth() const { return box_.DrawnRect().w; }
int GlView::PixelHeight() const { return box_.DrawnRect().h; }

std::uint64_t GlView::ContextId() const {
  const Form* form = box_.OwnerForm();
  const NativeWindow* native = form != nullptr ? form->Native() : nullptr;
  return native != nullptr ? native->contextId : 0;
}

// The framebuffer test is needed as well: after Release, and with no window, both ids are 0 and
// would match.
bool GlView::HasFrame() const { return framebuffer_ != 0 && contextId_ == ContextId(); }

void GlView::Release() {
  Form* form = box_.OwnerForm();
  // Names of a context that has gone went with it; deleting them now would hit the new
  // context's own objects.
  if (framebuffer_ != 0 && form != nullptr && contextId_ == ContextId() && MakeFormContextCurrent(*form)) {
    Gl().DeleteFramebuffers(1, &framebuffer_);
    Gl().DeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &texture_);
    for (KeptCopy& kept : kept_) {
      if (kept.framebuffer == 0) continue;
      Gl().DeleteFramebuffers(1, &kept.framebuffer);
      glDeleteTextures(1, &kept.texture);
    }
  }
  // Cleared even when nothing could be deleted, so that the next MakeCurrent builds new objects
  // instead of using stale names.
  framebuffer_ = texture_ = depth_ = 0;
  kept_ = {};
  contextId_ = 0;
}

bool GlView::MakeCurrent() {
  Form* form = box_.OwnerForm();
  if (form == nullptr) return false;
  form->EnsureNative();
  if (!MakeFormContextCurrent(*form) || Gl().GenFramebuffers == nullptr) return false;
  // A box of zero size still gets one pixel, since a framebuffer with an empty attachment is
  // incomplete.
  const int w = std::max(1, PixelWidth()), h = std::max(1, PixelHeight());
  if (framebuffer_ == 0 || contextId_ != ContextId() || w != width_ || h != height_) {
    // This drops the kept copies too, so a change of size or context loses every saved frame.
    Release();
    MakeFormContextCurrent(*form);
    contextId_ = ContextId();
    width_ = w;
    height_ = h;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // GL's default minifying filter expects mipmaps; with a single level the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    Gl().GenRenderbuffers(1, &depth_);
    Gl().BindRenderbuffer(GL_RENDERBUFFER, depth_);
    Gl().RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    Gl().GenFramebuffers(1, &framebuffer_);
    Gl().BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    Gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    Gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glClearColor(0, 0, 0, 1);
    // New storage has undefined contents, so it starts as opaque black.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Bound on every call, because presenting and copying may leave another framebuffer bound.
  Gl().BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
  return true;
}

void GlView::Present() {
  Form* form = box_.OwnerForm();
  lastPresentMs_ = NowMs();
  const bool retraceWaited = form != nullptr && form->Present(true);
  // Also reached when the form is hidden, minimised or missing, so a render loop does not spin at
  // full speed.
  if (!retraceWaited) WaitForNextRefresh();
}

namespace {

// Copies the colour of the pixels x0..x1-1, y0..y1-1 (bottom row 0) of one framebuffer onto the
// same pixels of another of the same size, pixel for pixel.
void CopyColour(std::uint32_t from, std::uint32_t to, int x0, int y0, int x1, int y1) {
  Gl().BindFramebuffer(GL_READ_FRAMEBUFFER, from);
  Gl().BindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glPushAttrib(GL_SCISSOR_BIT);
  // A blit is cut by the scissor rectangle; pushing the state first lets the caller's scissor come
  // back unchanged.
  glDisable(GL_SCISSOR_TEST);
  Gl().BlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glPopAttrib();
}

}  // namespace

void GlView::SaveFrame(int slot) {
  if (framebuffer_ == 0 || Gl().BlitFramebuffer == nullptr || slot < 0 || slot >= kKeptFrames) return;
  KeptCopy& kept = kept_[static_cast<std::size_t>(slot)];
  // A slot gets its texture at its first save. Only colour is kept, so a restore leaves the depth
  // buffer as it is.
  if (kept.framebuffer == 0) {
    glGenTextures(1, &kept.texture);
    glBindTexture(GL_TEXTURE_2D, kept.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    Gl().GenFramebuffers(1, &kept.framebuffer);
    Gl().BindFramebuffer(GL_FRAMEBUFFER, kept.framebuffer);
    Gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, kept.texture, 0);
  }
  CopyColour(framebuffer_, kept.framebuffer, 0, 0, width_, height_);
  // The copy leaves separate read and draw bindings; this puts both back on the view.
  Gl().BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

bool GlView::RestoreFrame(int slot) { return RestoreFrame(slot, 0, 0, width_, height_); }

bool GlView::RestoreFrame(int slot, int left, int top, int right, int bottom) {
  if (slot < 0 || slot >= kKeptFrames || !HasFrame()) return false;
  const KeptCopy& kept = kept_[static_cast<std::size_t>(slot)];
  if (kept.framebuffer == 0) return false;
  // right is clamped against the new left, so a reversed rectangle becomes empty: nothing is
  // copied and the call still returns true.
  left = std::clamp(left, 0, width_), right = std::clamp(right, left, width_);
  top = std::clamp(top, 0, height_), bottom = std::clamp(bottom, top, height_);
  if (left < right && top < bottom) {
    // Callers count rows from the top, GL from the bottom: in a height of 100, rows 10 to 30
    // become 70 to 90.
    CopyColour(kept.framebuffer, framebuffer_, left, height_ - bottom, right, height_ - top);
  }
  Gl().BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

Image GlView::ReadPixels() {
  Form* form = box_.OwnerForm();
  Image out(width_, height_, MakeRgba(0, 0, 0));
  if (!HasFrame() || form == nullptr || !MakeFormContextCurrent(*form)) return out;
  GLint previous = 0;
  // The binding is put back afterwards, so reading in the middle of a frame does not redirect
  // later drawing.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  Gl().BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  Image raw(width_, height_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.pixels.data());
  Gl().BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  for (int y = 0; y < height_; ++y) {
    // GL delivers the bottom row first, so the rows are reversed.
    for (int x = 0; x < width_; ++x) out.At(x, y) = raw.At(x, height_ - 1 - y);
  }
  return out;
}

}  // namespace platform
