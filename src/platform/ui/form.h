// Forms: top-level windows holding controls.
//
// Contract:
// - A form's Left, Top, Width and Height are twips of the screen (15 per pixel); its children are
//   in twips until ScaleMode is set to vbPixels.
// - Load() runs OnLoad once until the form is unloaded; Show() loads it when needed and shows it;
//   Show(vbModal) runs a modal loop until the form is hidden or unloaded: input to every other
//   form is blocked meanwhile, timers and sockets keep running. A press held on another form
//   when the loop starts ends there: its control gets no MouseUp or Click for it.
// - Unload() runs OnUnload (a handler may set Cancel), then hides the form and releases its
//   window. A form may unload itself from its own handler: the release is deferred until the
//   handler returns. The form object and its controls stay; a later Load() runs OnLoad again.
// - WindowState: vbNormal, vbMinimized, vbMaximized; a change fires OnResize, as does a change of
//   the window's size, from code or by the window system (the window has no resizing frame, but
//   a window manager may still size it, as when it maximizes it): Width and Height follow the
//   window first. Topmost keeps the window above the others.
// - The form's own surface keeps what is painted on it; controls draw above it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace platform {

constexpr int vbModeless = 0;
constexpr int vbModal = 1;
constexpr int vbNormal = 0;
constexpr int vbMinimized = 1;
constexpr int vbMaximized = 2;

struct NativeWindow;

class Form : public Control {
 public:
  Form();
  ~Form() override;

  Property<std::string> Caption{this, ""};
  // 0 no border or title bar; anything else a normal frame.
  Property<int> BorderStyle{this, 2};
  Property<int> WindowState{this, vbNormal};
  Property<bool> Topmost{this, false};
  // The window's icon; Handle() 0 when none is set.
  Property<platform::Picture> Icon{this, platform::Picture()};
  // The form sees keys before its focused control.
  Property<bool> KeyPreview{this, false};

  std::function<void()> OnLoad, OnResize, OnActivate;
  std::function<void(int& Cancel)> OnUnload;

  void Load();
  void Show(int modal = vbModeless);
  void Hide();
  void Unload();
  bool Loaded() const { return loaded_; }

  // Painting on the form's own surface (see PictureBox::PaintPicture).
  void PaintPicture(const Picture& picture, float x1, float y1, float width1 = kOmitted, float height1 = kOmitted,
                    float x2 = kOmitted, float y2 = kOmitted, float width2 = kOmitted, float height2 = kOmitted,
                    int opcode = vbSrcCopy);
  void Cls();
  Image& Surface();

  // Called from a MouseDown handler: releases the mouse capture and moves the window with the
  // pointer until the button is released, as dragging a caption does. The release is taken by the
  // move and reaches no control.
  void DragMove();

  // The control with the keyboard focus, or nullptr.
  Control* ActiveControl() const { return activeControl_; }
  void SetActiveControl(Control* control);

  // The whole window as it is shown: surfaces, controls and the GL views under them, composed in
  // software.
  Image ComposedPixels();
  // The whole window as the GL present path puts it on the screen: the window is presented once
  // more and its framebuffer read back. Empty when the form has no window.
  Image PresentedPixels();
  // The pointer shown over the window: a MousePointer value and, for vbCustom, its picture.
  int ShownPointer() const { return shownPointer_; }
  const platform::Picture& ShownPointerPicture() const { return shownPointerPicture_; }

  // Used by the toolkit.
  void MarkDirty() { dirty_ = true; }
  // The window must be composed again: something changed, or a picture box was painted and
  // shows other pixels now.
  bool Dirty();
  // A picture box of this form was painted; Dirty settles whether that changed anything.
  void NotePaint() { paintsPending_ = true; }
  void BringWindowToFront(bool front);
  NativeWindow* Native() const { return native_.get(); }
  NativeWindow& EnsureNative();
  // Presents the window when it is shown; with waitForRetrace at the display's retrace where
  // there is one (the GL view's frames), else at once (the pump). True when it waited.
  bool Present(bool waitForRetrace = false);
  // A handler of the form, or of one of its controls, runs between these two calls.
  void BeginDispatch() { ++dispatchDepth_; }
  void EndDispatch();
  bool InDispatch() const { return dispatchDepth_ > 0; }
  // Takes a control of this form out of it now and destroys it when the handlers have returned.
  void DestroyAfterDispatch(std::unique_ptr<Control> control);
  void SetShownPointer(int pointer, const platform::Picture& picture);
  // Fires OnResize after the window system changed the state or size; a size the window
  // already has (the echo of setting Width or Height) changes nothing.
  void WindowSystemState(int state);
  void WindowSystemSize(int widthPixels, int heightPixels);

 protected:
  void OnPropertyChanged(const void* property) override;

 private:
  void ReleaseNative();
  void FireResize();
  Image surface_;
  std::unique_ptr<NativeWindow> native_;
  Control* activeControl_ = nullptr;
  bool loaded_ = false;
  bool dirty_ = true;
  bool paintsPending_ = false;
  bool releasePending_ = false;
  int dispatchDepth_ = 0;
  std::vector<std::unique_ptr<Control>> unloadedControls_;  // destroyed when dispatchDepth_ returns to 0
  int shownPointer_ = vbDefault;
  platform::Picture shownPointerPicture_;
};

}  // namespace platform
