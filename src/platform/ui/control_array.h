// Control arrays: members sharing one set of handlers that receive the member's Index.
//
// Members given at design are made with the array; Load(index) creates a member at run time
// from member 0's design properties (geometry, font, colours, pointer, picture, caption ...),
// hidden, at the front of its layer; Unload(index) destroys it, deferred while a handler of its
// form runs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/ui/controls.h"

namespace platform {

// The properties a run-time member takes over from member 0, by kind.
inline void CopyDesign(Control& to, const Control& from) {
  to.Name = from.Name;
  to.Enabled = from.Enabled.get();
  to.MousePointer = from.MousePointer.get();
  to.MouseIcon = from.MouseIcon.get();
  to.FontName = from.FontName.get();
  to.FontSize = from.FontSize.get();
  to.FontBold = from.FontBold.get();
  to.FontItalic = from.FontItalic.get();
  to.FontUnderline = from.FontUnderline.get();
  to.ForeColor = from.ForeColor.get();
  to.BackColor = from.BackColor.get();
  to.ScaleMode = from.ScaleMode.get();
}
inline void CopyDesign(ImageBox& to, const ImageBox& from) {
  CopyDesign(static_cast<Control&>(to), from);
  to.Stretch = from.Stretch.get();
  to.Picture = from.Picture.get();
}
inline void CopyDesign(Label& to, const Label& from) {
  CopyDesign(static_cast<Control&>(to), from);
  to.Caption = from.Caption.get();
  to.Alignment = from.Alignment.get();
  to.BackStyle = from.BackStyle.get();
}
inline void CopyDesign(PictureBox& to, const PictureBox& from) {
  CopyDesign(static_cast<Control&>(to), from);
  to.Picture = from.Picture.get();
}
inline void CopyDesign(TextBox& to, const TextBox& from) {
  CopyDesign(static_cast<Control&>(to), from);
  to.MaxLength = from.MaxLength.get();
  to.Locked = from.Locked.get();
  to.Text = from.Text.get();
}

template <class T>
class ControlArray {
 public:
  // Members 0 .. designCount - 1 exist from the start, inside parent.
  explicit ControlArray(Control* parent, int designCount = 1) : parent_(parent) {
    for (int i = 0; i < designCount; ++i) Add(i);
  }
  ControlArray(const ControlArray&) = delete;

  // The member; UiError when it does not exist.
  T& operator()(int index) const {
    auto it = members_.find(index);
    if (it == members_.end()) throw UiError("control array element " + std::to_string(index) + " does not exist");
    return *it->second;
  }
  bool Exists(int index) const { return members_.count(index) != 0; }
  int Count() const { return static_cast<int>(members_.size()); }
  int LBound() const { return members_.empty() ? 0 : members_.begin()->first; }
  int UBound() const { return members_.empty() ? -1 : members_.rbegin()->first; }

  // Creates member index from member 0 (a member that exists is returned as it is).
  T& Load(int index) {
    if (Exists(index)) return (*this)(index);
    T& member = Add(index);
    if (Exists(0) && index != 0) {
      const T& first = (*this)(0);
      CopyDesign(member, first);
      member.Left = first.Left.get();
      member.Top = first.Top.get();
      member.Width = first.Width.get();
      member.Height = first.Height.get();
    }
    member.Visible = false;
    return member;
  }
  // Destroys a member created at run time; from inside a handler of its form the member leaves
  // the form at once and is destroyed when the handlers have returned (DestroyControl).
  void Unload(int index) {
    auto it = members_.find(index);
    if (it == members_.end()) return;
    std::unique_ptr<Control> member = std::move(it->second);
    members_.erase(it);
    DestroyControl(std::move(member));
  }

  std::function<void(int Index, int Button, int Shift, float X, float Y)> MouseDown, MouseMove, MouseUp;
  std::function<void(int Index)> Click, Change;
  std::function<void(int Index, int& KeyCode, int Shift)> KeyDown, KeyUp;
  std::function<void(int Index, int& KeyAscii)> KeyPress;

 private:
  T& Add(int index) {
    auto member = std::make_unique<T>(parent_);
    member->Index = index;
    T& m = *member;
    m.MouseDown = [this, index](int b, int s, float x, float y) { if (MouseDown) MouseDown(index, b, s, x, y); };
    m.MouseMove = [this, index](int b, int s, float x, float y) { if (MouseMove) MouseMove(index, b, s, x, y); };
    m.MouseUp = [this, index](int b, int s, float x, float y) { if (MouseUp) MouseUp(index, b, s, x, y); };
    m.Click = [this, index] { if (Click) Click(index); };
    m.KeyDown = [this, index](int& k, int s) { if (KeyDown) KeyDown(index, k, s); };
    m.KeyUp = [this, index](int& k, int s) { if (KeyUp) KeyUp(index, k, s); };
    m.KeyPress = [this, index](int& a) { if (KeyPress) KeyPress(index, a); };
    if constexpr (std::is_same_v<T, TextBox>) {
      m.Change = [this, index] { if (Change) Change(index); };
    }
    members_[index] = std::move(member);
    return m;
  }

  Control* parent_;
  std::map<int, std::unique_ptr<T>> members_;
};

}  // namespace platform
