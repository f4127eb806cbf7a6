// Forms: loading, showing, modal loops, deferred unloading and the form's own surface.
#include "platform/ui/form.h"

#include <algorithm>

#include "platform/events/clock.h"
#include "platform/events/modal_loop.h"
#include "platform/ui/controls.h"
#include "platform/ui/gl_view.h"
#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_system.h"

namespace platform {

// Takes a top-level window through loading, showing, hiding and unloading, and tracks whether it
// must be composed again. Property changes arrive in OnPropertyChanged, which loads the form,
// creates its native window and passes the change on to it. The form's own handlers run between
// BeginDispatch and EndDispatch; controls removed and a window released meanwhile are destroyed
// when the outermost dispatch ends. Changes set a dirty flag, which Present clears once a
// composition has been presented.
Form::Form() : Control(ControlKind::Form, nullptr) {
  Visible.SetQuietly(false);
  Width.SetQuietly(4800.0f);
  Height.SetQuietly(3600.0f);
  BackColor.SetQuietly(RGB(0xF0, 0xF0, 0xF0));
  RegisterForm(this);
}

Form::~Form() {
  UnregisterForm(this);
  ReleaseNative();
}

void Form::Load() {
  if (loaded_) return;
  // Set before the handler runs, so that a Load or Show called from within OnLoad does not run it
  // a second time.
  loaded_ = true;
  if (OnLoad) {
    // The copy keeps the running function alive if the handler assigns a new OnLoad or clears it.
    auto handler = OnLoad;
    BeginDispatch();
    handler();
    EndDispatch();
  }
}

void Form::Show(int modal) {
  Load();
  if (!loaded_) return;  // unloaded by its own OnLoad
  Visible = true;
  if (modal != vbModal) return;
  DropCaptureOutside(*this);
  RunModalLoop(this, [this] { return loaded_ && Visible; });
}

void Form::Hide() { Visible = false; }

void Form::Unload() {
  if (!loaded_) return;
  int cancel = 0;
  if (OnUnload) {
    auto handler = OnUnload;
    BeginDispatch();
    handler(cancel);
    EndDispatch();
  }
  // The second test covers a handler that called Unload itself: the nested call has already done
  // the rest.
  if (cancel != 0 || !loaded_) return;
  loaded_ = false;
  Visible = false;
  activeControl_ = nullptr;
  // Handlers further up the call stack may still be using the window, so its release is left to
  // EndDispatch.
  if (dispatchDepth_ > 0) {
    releasePending_ = true;
  } else {
    ReleaseNative();
  }
}

void Form::EndDispatch() {
  // Only the outermost call goes on: with a handler inside a handler, the depth falls from 2 to 1
  // and nothing is destroyed yet.
  if (dispatchDepth_ == 0 || --dispatchDepth_ != 0) return;
  // Destroying may run code that dispatches again: take the list first.
  std::vector<std::unique_ptr<Control>> unloaded = std::move(unloadedControls_);
  unloaded.clear();
  if (releasePending_) {
    releasePending_ = false;
    // A handler may unload the form and load it again before returning; the window is then kept.
    if (!loaded_) ReleaseNative();
  }
}

void Form::DestroyAfterDispatch(std::unique_ptr<Control> control) {
  Control* c = control.get();
  if (c == nullptr || c->OwnerForm() != this) return;
  c->MarkDirty();
  // The control and everything inside it drop out of the routing: capture, pointer, focus.
  std::vector<Control*> stack{c};
  while (!stack.empty()) {
    Control* each = stack.back();
    stack.pop_back();
    ForgetControl(each);
    stack.insert(stack.end(), each->children_.begin(), each->children_.end());
  }
  std::erase(c->parent_->children_, c);
  c->parent_ = nullptr;
  unloadedControls_.push_back(std::move(control));
}

void Form::ReleaseNative() {
  if (!native_) return;
  DestroyNativeWindow(*native_);
  native_.reset();
}

NativeWindow& Form::EnsureNative() {
  if (!native_) {
    InitUi();
    // Built in a local first: if creation throws, native_ stays empty and a later call tries
    // again.
    auto native = std::make_unique<NativeWindow>();
    CreateNativeWindow(*this, *native);
    native_ = std::move(native);
    dirty_ = true;
  }
  return *native_;
}

void Form::PaintPicture(const Picture& picture, float x1, float y1, float width1, float height1, float x2, float y2,
                        float width2, float height2, int opcode) {
  PaintPictureInUnits(Surface(), picture, UnitsPerPixel(), x1, y1, width1, height1, x2, y2, width2, height2, opcode);
  MarkDirty();
}

bool Form::Dirty() {
  if (paintsPending_) {
    paintsPending_ = false;
    // Every painted box is settled, so that each records what the window takes now.
    std::vector<Control*> stack{this};
    while (!stack.empty()) {
      Control* c = stack.back();
      stack.pop_back();
      if (c->Kind() == ControlKind::PictureBox && static_cast<PictureBox*>(c)->TakePaints()) dirty_ = true;
      stack.insert(stack.end(), c->Children().begin(), c->Children().end());
    }
  }
  return dirty_;
}

void Form::Cls() {
  Image& s = Surface();
  std::fill(s.pixels.begin(), s.pixels.end(), RgbaOf(BackColor));
  MarkDirty();
}

Image& Form::Surface() {
  const PixelRect r = DrawnRect();
  FitSurface(surface_, r.w, r.h, RgbaOf(BackColor));
  return surface_;
}

void Form::DragMove() {
  if (native_) StartWindowDrag(*this);
}

void Form::SetActiveControl(Control* control) {
  if (control != nullptr && control->OwnerForm() != this) return;
  activeControl_ = control;
  MarkDirty();
}

void Form::BringWindowToFront(bool front) {
  if (native_ && front) SDL_RaiseWindow(native_->window);
}

bool Form::Present(bool waitForRetrace) {
  // False also tells the GL view that no retrace was waited for, so it paces the frame itself.
  if (!native_ || !Visible || NativeWindowMinimised(*native_)) return false;
  // The form stays changed until a present has composed it: one that could not draw (no
  // current context) leaves the overlay of an older composition, which the next present must
  // not show again.
  bool presented = false;
  const bool waited = PresentNativeWindow(*this, *native_, waitForRetrace, nullptr, &presented);
  if (presented) dirty_ = false;
  return waited;
}

void Form::SetShownPointer(int pointer, const platform::Picture& picture) {
  shownPointer_ = pointer;
  shownPointerPicture_ = picture;
}

void Form::WindowSystemState(int state) {
  if (state != WindowState) WindowState.SetQuietly(state);
  FireResize();
}

void Form::WindowSystemSize(int widthPixels, int heightPixels) {
  if (widthPixels == WindowSizePixels(Width) && heightPixels == WindowSizePixels(Height)) return;
  // At 15 twips per pixel, a width of 320 pixels is stored as 4800.
  Width.SetQuietly(static_cast<float>(widthPixels) * kTwipsPerPixel);
  Height.SetQuietly(static_cast<float>(heightPixels) * kTwipsPerPixel);
  MarkDirty();
  // Fired after both sizes are stored, so the handler does not see a new width beside an old
  // height.
  FireResize();
}

void Form::FireResize() {
  if (!OnResize) return;
  auto handler = OnResize;
  BeginDispatch();
  handler();
  EndDispatch();
}

void Form::OnPropertyChanged(const void* property) {
  Control::OnPropertyChanged(property);
  // Setting Visible directly loads the form too. OnLoad runs before the window is made and may
  // hide the form again, which is why Visible is tested afresh on the next line.
  if (property == &Visible && Visible && !loaded_) Load();
  if (property == &Visible && Visible) EnsureNative();
  if (native_) SyncNativeWindow(*this, *native_, property);
  const bool resized = property == &Width || property == &Height || property == &WindowState;
  // Sizes set before loading fire no OnResize.
  if (resized && loaded_) FireResize();
}

Image Form::PresentedPixels() {
  Image image;
  if (native_) PresentNativeWindow(*this, *native_, false, &image);
  return image;
}

Image Form::ComposedPixels() {
  Image image = ComposeForm(*this);
  // The GL views show through the transparent holes left for them.
  std::vector<const Control*> stack{this};
  while (!stack.empty()) {
    const Control* c = stack.back();
    stack.pop_back();
    for (const Control* child : c->Children()) stack.push_back(child);
    if (c->Kind() != ControlKind::PictureBox || !c->IsShown()) continue;
    GlView* view = static_cast<const PictureBox*>(c)->View();
    if (view == nullptr) continue;
    const Image frame = view->ReadPixels();
    const PixelRect r = c->DrawnRect();
    for (int y = 0; y < r.h; ++y) {
      for (int x = 0; x < r.w; ++x) {
        const int px = r.x + x, py = r.y + y;
        if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
        // The frame keeps the size of the view's last MakeCurrent, so the box may be larger by
        // now: with a 160-pixel frame in a 200-pixel box, columns 160 to 199 are black.
        const Rgba under = (x < frame.width && y < frame.height) ? frame.At(x, y) : MakeRgba(0, 0, 0);
        // The form's pixel goes over the view's: an opaque control hides the frame, and a
        // transparent hole shows it.
        image.At(px, py) = BlendOver(under | 0xFF000000u, image.At(px, py));
      }
    }
  }
  for (Rgba& p : image.pixels) p |= 0xFF000000u;
  return image;
}

}  // namespace platform
