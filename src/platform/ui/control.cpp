// The common part of controls: the tree of containers, units, z-order, drawn rectangles.
#include "platform/ui/control.h"

#include <algorithm>

#include "platform/ui/form.h"
#include "platform/ui/ui_system.h"

namespace platform {

Control::Control(ControlKind kind, Control* parent) : kind_(kind), parent_(parent) {
  // A control without a container, which is a form, joins no list and keeps the default font.
  if (parent_ == nullptr) return;
  // New controls start at the front of their layer.
  parent_->children_.push_back(this);
  // Controls inherit the container's font, as at design time.
  FontName.SetQuietly(parent_->FontName);
  FontSize.SetQuietly(parent_->FontSize);
  MarkDirty();
}

Control::~Control() {
  ForgetControl(this);
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
    // parent_ is still set at this point, so MarkDirty can climb to the form and have the vacated
    // area redrawn.
    MarkDirty();
  }
  // The list does not own the children. Clearing their parent_ keeps their later destructors from
  // reaching into this destroyed object.
  for (Control* child : children_) child->parent_ = nullptr;
}

Form* Control::OwnerForm() const {
  const Control* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  // The topmost control need not be a form: a child whose container was destroyed is its own root,
  // and the result is then nullptr.
  return c->kind_ == ControlKind::Form ? static_cast<Form*>(const_cast<Control*>(c)) : nullptr;
}

bool Control::IsWindowed() const {
  return kind_ == ControlKind::PictureBox || kind_ == ControlKind::TextBox || kind_ == ControlKind::ListBox ||
         kind_ == ControlKind::WebPanel;
}

bool Control::CanTakeFocus() const {
  return kind_ == ControlKind::PictureBox || kind_ == ControlKind::TextBox || kind_ == ControlKind::ListBox;
}

// Any position other than 0 means the back. On a form, the call moves the window itself.
void Control::ZOrder(int position) {
  if (parent_ == nullptr) {
    if (Form* form = OwnerForm()) form->BringWindowToFront(position == 0);
    return;
  }
  auto& siblings = parent_->children_;
  std::erase(siblings, this);
  if (position == 0) {
    siblings.push_back(this);
  } else {
    // children_ runs back to front, so the back is the beginning of the list. Both layers share
    // this list, and DrawChildren separates them.
    siblings.insert(siblings.begin(), this);
  }
  MarkDirty();
}

void Control::Move(float left, float top, float width, float height) {
  Left = left;
  Top = top;
  // An omitted size arrives as NaN, which equals nothing, itself included, so it takes isnan to
  // detect it.
  if (!std::isnan(width)) Width = width;
  if (!std::isnan(height)) Height = height;
}

void Control::SetFocus() {
  if (Form* form = OwnerForm()) {
    if (this == form) {
      // Focusing the form means that no control is active. A control that cannot take focus, such
      // as a label, leaves the focus where it was.
      form->SetActiveControl(nullptr);
    } else if (CanTakeFocus()) {
      form->SetActiveControl(this);
    }
  }
}

float Control::ScaleWidth() const {
  // Width is in the container's units and goes through pixels into this control's own: 1500 twips
  // are 100 pixels, so the result is 100 with vbPixels and 1500 with twips.
  const float pixels = kind_ == ControlKind::Form ? Width / kTwipsPerPixel
                                                  : Width / (parent_ ? parent_->UnitsPerPixel() : 1.0f);
  return pixels * UnitsPerPixel();
}

float Control::ScaleHeight() const {
  const float pixels = kind_ == ControlKind::Form ? Height / kTwipsPerPixel
                                                  : Height / (parent_ ? parent_->UnitsPerPixel() : 1.0f);
  return pixels * UnitsPerPixel();
}

void Control::AbsoluteOrigin(double& x, double& y) const {
  if (parent_ == nullptr) {
    // The form is the origin; its own Left and Top are screen positions and must not be added.
    x = y = 0.0;
    return;
  }
  parent_->AbsoluteOrigin(x, y);
  x += static_cast<double>(Left) / parent_->UnitsPerPixel();
  y += static_cast<double>(Top) / parent_->UnitsPerPixel();
}

PixelRect Control::DrawnRect() const {
  if (parent_ == nullptr) {
    return PixelRect{0, 0, RoundEdge(Width / kTwipsPerPixel), RoundEdge(Height / kTwipsPerPixel)};
  }
  double x = 0, y = 0;
  AbsoluteOrigin(x, y);
  const double w = static_cast<double>(Width) / parent_->UnitsPerPixel();
  const double h = static_cast<double>(Height) / parent_->UnitsPerPixel();
  // Edges are rounded, not sizes, so neighbours meet without a gap. Two controls 20 twips wide at
  // 0 and 20 have edges at 0, 1.33 and 2.67 pixels, drawn as 0, 1 and 3.
  const int x0 = RoundEdge(static_cast<float>(x)), y0 = RoundEdge(static_cast<float>(y));
  const int x1 = RoundEdge(static_cast<float>(x + w)), y1 = RoundEdge(static_cast<float>(y + h));
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Control::IsShown() const {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->Visible) return false;
  }
  return true;
}

Font Control::CurrentFont() const {
  Font f;
  f.Name = FontName;
  f.Size = FontSize;
  f.Bold = FontBold;
  f.Italic = FontItalic;
  f.Underline = FontUnderline;
  return f;
}

float Control::EventUnitsPerPixel() const {
  if (IsContainer()) return UnitsPerPixel();
  return parent_ != nullptr ? parent_->UnitsPerPixel() : 1.0f;
}

void Control::PropertyChanged(const void* property) { OnPropertyChanged(property); }

void Control::OnPropertyChanged(const void* property) {
  MarkDirty();
  // A property is recognised by the address of its member, so the caller must pass the Property
  // object's own address.
  if (property == &MousePointer || property == &MouseIcon) PointerMayHaveChanged();
}

void Control::MarkDirty() const {
  if (Form* form = OwnerForm()) form->MarkDirty();
}

void DestroyControl(std::unique_ptr<Control> control) {
  if (!control) return;
  Form* form = control->OwnerForm();
  // Ownership passes to the form only while one of its handlers runs. Otherwise the control is
  // destroyed when this function's argument goes away. A form is never handed to itself.
  if (form != nullptr && form != control.get() && form->InDispatch()) form->DestroyAfterDispatch(std::move(control));
}

}  // namespace platform
