// The control kinds of the window toolkit: picture box, image, label, text box, list box.
#pragma once

#include <cstdint>

#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace platform {

class GlView;

// A picture box: its own surface, which keeps what is painted on it; a container of controls.
class PictureBox : public Control {
 public:
  explicit PictureBox(Control* parent);
  ~PictureBox() override;

  // The background picture: assigning it clears the surface to BackColor and draws it at the
  // top-left corner, unscaled.
  Property<platform::Picture> Picture{this, platform::Picture()};

  // Paints (part of) a picture: destination and source in this box's units; an omitted size is
  // the picture's own. Stretches with fractional rectangles; opcode vbSrcCopy, vbSrcAnd or
  // vbSrcPaint. The window is composed again for paints only when they have changed what the box
  // showed: a panel repainted as it stands, in one paint or in several, leaves the screen as it is.
  void PaintPicture(const platform::Picture& picture, float x1, float y1, float width1 = kOmitted,
                    float height1 = kOmitted, float x2 = kOmitted, float y2 = kOmitted, float width2 = kOmitted,
                    float height2 = kOmitted, int opcode = vbSrcCopy);
  // Clears the surface to BackColor.
  void Cls();
  // The persistent surface, sized to the box in pixels.
  Image& Surface();

  // Hosts an OpenGL view in this box's rectangle: the 3D renderer draws into it and the toolkit
  // composes its surfaces around and over it. The view lives as long as the box.
  GlView& HostGlView();
  GlView* View() const { return view_.get(); }

  // Used by the toolkit before it composes the window: true when the box was painted since the
  // window last took its surface and the surface differs from what it took then.
  bool TakePaints();
  // Counts every change made to the surface (paints, clears, a new size or picture), so that a
  // painter can tell that nothing touched the box since its own last paint.
  std::uint64_t PaintCount() const { return paintCount_; }

 protected:
  void OnPropertyChanged(const void* property) override;

 private:
  Image surface_;
  std::unique_ptr<GlView> view_;
  bool paintsPending_ = false;  // PaintPicture ran since TakePaints
  std::uint64_t paintCount_ = 0;
  bool shownKnown_ = false;     // shownHash_ describes the surface the window last took
  std::uint64_t shownHash_ = 0;
};

// An image control: a picture, stretched to its size or drawn at its own size; no focus.
class ImageBox : public Control {
 public:
  explicit ImageBox(Control* parent);
  // Assigning a picture to an image that does not stretch gives it the picture's size.
  Property<platform::Picture> Picture{this, platform::Picture()};
  Property<bool> Stretch{this, false};

 protected:
  void OnPropertyChanged(const void* property) override;
};

// A label: a caption, wrapped inside its rectangle; BackStyle 0 transparent, 1 opaque.
class Label : public Control {
 public:
  explicit Label(Control* parent);
  Property<std::string> Caption{this, ""};
  Property<int> Alignment{this, vbLeftJustify};
  Property<int> BackStyle{this, 1};
};

// A single-line text box.
//
// Key order: KeyDown, KeyPress (before the key is applied; 8 and 13 included), the edit, then
// Change. Setting Text from code fires Change. SelStart is the caret, in characters.
class TextBox : public Control {
 public:
  explicit TextBox(Control* parent);
  Property<std::string> Text{this, ""};
  Property<int> SelStart{this, 0};
  // Maximum length in characters; 0 for none.
  Property<int> MaxLength{this, 0};
  Property<bool> Locked{this, false};
  std::function<void()> Change;

  // Applies an edit key (Backspace, Delete, Left, Right, Home, End) as the user would.
  void ApplyKey(int keyCode);
  // Inserts committed text at the caret as the user would (after its KeyPress).
  void InsertText(const std::string& utf8);

 protected:
  void OnPropertyChanged(const void* property) override;
};

// A list box of text rows.
//
// ListIndex is the selected row (-1 none); a change of ListIndex, by the mouse, the arrow keys or
// code, fires Click. TopIndex is the first row shown.
class ListBox : public Control {
 public:
  explicit ListBox(Control* parent);
  Property<int> ListIndex{this, -1};
  Property<int> TopIndex{this, 0};

  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const { return static_cast<int>(items_.size()); }
  // The row's text; "" outside the list.
  std::string List(int index) const;
  // The selected row's text, "" when none is selected.
  std::string Text() const { return List(ListIndex); }
  // Rows that fit in the box.
  int VisibleRows() const;

 protected:
  void OnPropertyChanged(const void* property) override;

 private:
  std::vector<std::string> items_;
};

}  // namespace platform
