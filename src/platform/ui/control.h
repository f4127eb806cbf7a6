// Controls: the common part of every form and control of the window toolkit.
//
// Contract (the rules the window code relies on):
// - Kinds: form, picture box (own surface, takes focus, holds children), image (picture,
//   stretch, no focus), label, single-line text box, list box, web panel. Timers are
//   platform::Timer.
// - Units: a control's Left, Top, Width and Height are in its container's units: twips (15 per
//   pixel) until the container's ScaleMode is set to vbPixels. A form's own geometry is always in
//   twips of the screen. Values are floats and are rounded only when drawn: each edge to the
//   nearest pixel, halves to even.
// - Z-order: among siblings, windowless controls (images, labels) always draw below the controls
//   with their own surface (picture boxes, lists, text boxes, web panel); ZOrder(0) brings a
//   control to the front of its layer, ZOrder(1) sends it to the back. New controls start at
//   the front of their layer.
// - Mouse: events go to the topmost visible, enabled control under the pointer; its container
//   gets them only over its bare area. There are no enter or leave events. A press captures the
//   mouse for that control until every button is released: moves and releases outside it still
//   reach it. Order: MouseDown, MouseUp, then Click when the release is over the pressed control
//   (left or right button; a list box's Click is its selection change). Button masks: 1 left,
//   2 right, 4 middle; Shift masks: 1 shift, 2 control, 4 alt. X and Y are in the control's own
//   units for a container, else in its container's units, relative to the control.
// - Keys: virtual-key codes (Esc 27, Enter 13, F1 112 ...). The focused control gets them, else
//   the form (a form with KeyPreview gets them first). A press focuses picture boxes, text boxes
//   and list boxes. KeyPress follows KeyDown for Backspace (8), Enter (13) and Esc (27), and comes
//   for every committed character of text input; a handler may change KeyAscii, 0 cancels it.
// - Pointers: MousePointer 0 default, 1 arrow, 15 size-all, 99 custom from MouseIcon with the
//   picture's hot spot. The pointer shown is that of the control under the pointer (or of the
//   control holding the capture).
// - Control arrays (ControlArray) pass Index to their handlers; members are created at run time
//   from member 0. A member may be unloaded from inside any handler, its own events included:
//   it leaves the form at once (no more drawing, input, focus or capture) and is destroyed once
//   the handlers of its form have returned, as a form's own unloading is deferred.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/paint.h"
#include "platform/ui/picture.h"
#include "platform/ui/property.h"

namespace platform {

class Form;

enum class ControlKind { Form, PictureBox, Image, Label, TextBox, ListBox, WebPanel };

// Scale modes.
constexpr int vbTwips = 1;
constexpr int vbPixels = 3;
constexpr float kTwipsPerPixel = 15.0f;

// Mouse buttons and shift states.
constexpr int vbLeftButton = 1;
constexpr int vbRightButton = 2;
constexpr int vbMiddleButton = 4;
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;

// Mouse pointers.
constexpr int vbDefault = 0;
constexpr int vbArrow = 1;
constexpr int vbCrosshair = 2;
constexpr int vbIbeam = 3;
constexpr int vbHourglass = 11;
constexpr int vbSizeAll = 15;
constexpr int vbCustom = 99;

// "Not given" for optional float arguments.
constexpr float kOmitted = std::numeric_limits<float>::quiet_NaN();

// A whole-pixel rectangle in the form's client area.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

class Control : public PropertyOwner {
 public:
  // parent: the container (a form or a picture box); nullptr only for a form.
  Control(ControlKind kind, Control* parent);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  std::string Name;
  // Member index in a control array; -1 for a control of its own.
  int Index = -1;

  Property<float> Left{this, 0.0f};
  Property<float> Top{this, 0.0f};
  Property<float> Width{this, 0.0f};
  Property<float> Height{this, 0.0f};
  Property<bool> Visible{this, true};
  Property<bool> Enabled{this, true};
  Property<int> MousePointer{this, vbDefault};
  Property<Picture> MouseIcon{this, Picture()};
  Property<std::string> FontName{this, "宋体"};
  Property<float> FontSize{this, 9.0f};
  Property<bool> FontBold{this, false};
  Property<bool> FontItalic{this, false};
  Property<bool> FontUnderline{this, false};
  Property<OleColor> ForeColor{this, RGB(0, 0, 0)};
  Property<OleColor> BackColor{this, RGB(255, 255, 255)};

  // Event handlers.
  std::function<void(int Button, int Shift, float X, float Y)> MouseDown, MouseMove, MouseUp;
  std::function<void()> Click;
  std::function<void(int& KeyCode, int Shift)> KeyDown, KeyUp;
  std::function<void(int& KeyAscii)> KeyPress;

  ControlKind Kind() const { return kind_; }
  Control* Parent() const { return parent_; }
  Form* OwnerForm() const;
  const std::vector<Control*>& Children() const { return children_; }

  // Windowed controls draw above windowless ones among their siblings.
  bool IsWindowed() const;
  bool IsContainer() const { return kind_ == ControlKind::Form || kind_ == ControlKind::PictureBox; }
  bool CanTakeFocus() const;

  // ZOrder(0): front of its layer; ZOrder(1): back.
  void ZOrder(int position = 0);
  // Sets position and, when given, size.
  void Move(float left, float top, float width = kOmitted, float height = kOmitted);
  // Gives the control the keyboard focus (when it can take it).
  void SetFocus();

  // Containers: the units of the children, and the inner size in those units.
  Property<int> ScaleMode{this, vbTwips};
  float ScaleWidth() const;
  float ScaleHeight() const;
  // Pixels per unit of this container's children.
  float UnitsPerPixel() const { return ScaleMode == vbPixels ? 1.0f : kTwipsPerPixel; }

  // Where the control is drawn, in pixels of its form's client area.
  PixelRect DrawnRect() const;
  // Whether it and all its containers are visible.
  bool IsShown() const;
  // The font of its text.
  Font CurrentFont() const;

  void PropertyChanged(const void* property) override;

  // Units of the mouse coordinates this control reports.
  float EventUnitsPerPixel() const;

 protected:
  // Unrounded left/top of this control in form pixels.
  void AbsoluteOrigin(double& x, double& y) const;
  virtual void OnPropertyChanged(const void* property);
  void MarkDirty() const;

 private:
  friend class Form;
  ControlKind kind_;
  Control* parent_;
  std::vector<Control*> children_;  // back to front
};

// Destroys a control made at run time: at once, or, while a handler of its form runs, once the
// form's handlers have returned (the control leaves the form at once).
void DestroyControl(std::unique_ptr<Control> control);

}  // namespace platform
