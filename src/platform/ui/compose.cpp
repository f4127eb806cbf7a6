// Composing a form: its surface, then its controls, windowless below windowed, back to front.
#include <algorithm>

#include "platform/text/utf8.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gl_view.h"
#include "platform/ui/ui_internal.h"

namespace platform {
namespace {

constexpr Rgba kBorder = MakeRgba(0x7A, 0x7A, 0x7A);
constexpr Rgba kSelection = MakeRgba(0x00, 0x78, 0xD7);
constexpr Rgba kScrollTrack = MakeRgba(0xE8, 0xE8, 0xE8);
constexpr Rgba kScrollThumb = MakeRgba(0xA8, 0xA8, 0xA8);

// Rectangles that do not meet give size 0, never a negative one: spans 0..10 and 20..30 give x0 =
// 20, x1 = 10 and width 0.
ClipRect Intersect(const ClipRect& a, const PixelRect& r) {
  const int x0 = std::max(a.x, r.x), y0 = std::max(a.y, r.y);
  const int x1 = std::min(a.x + a.w, r.x + r.w), y1 = std::min(a.y + a.h, r.y + r.h);
  return ClipRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Fill(Image& out, const ClipRect& c, Rgba color) { FillRect(out, c.x, c.y, c.w, c.h, color); }

// Each edge is clipped as its own one-pixel strip, so where a container cuts the control off, no
// border is drawn along the cut.
void Frame(Image& out, const PixelRect& r, const ClipRect& clip, Rgba color) {
  const ClipRect top = Intersect(clip, PixelRect{r.x, r.y, r.w, 1});
  const ClipRect bottom = Intersect(clip, PixelRect{r.x, r.y + r.h - 1, r.w, 1});
  const ClipRect left = Intersect(clip, PixelRect{r.x, r.y, 1, r.h});
  const ClipRect right = Intersect(clip, PixelRect{r.x + r.w - 1, r.y, 1, r.h});
  for (const ClipRect& c : {top, bottom, left, right}) Fill(out, c, color);
}

// Copies pixels without blending. The bounds combine the clip, the source and the target; px never
// falls below x nor py below y, so the source index cannot go negative.
void Blit(Image& out, const Image& src, int x, int y, const ClipRect& clip) {
  const int x0 = std::max(clip.x, x), x1 = std::min({clip.x + clip.w, x + src.width, out.width});
  const int y0 = std::max(clip.y, y), y1 = std::min({clip.y + clip.h, y + src.height, out.height});
  for (int py = std::max(0, y0); py < y1; ++py) {
    for (int px = std::max(0, x0); px < x1; ++px) out.At(px, py) = src.At(px - x, py - y);
  }
}

void DrawTextBox(Image& out, TextBox& box, const PixelRect& r, const ClipRect& clip) {
  Fill(out, clip, RgbaOf(box.BackColor));
  Frame(out, r, clip, kBorder);
  const Font font = box.CurrentFont();
  const std::string& text = box.Text;
  // SelStart counts characters, so the text is cut with CharLeft before it is measured; a negative
  // value counts as 0.
  const int caretX = TextWidth(font, CharLeft(text, static_cast<std::size_t>(std::max(0, box.SelStart.get()))));
  const int inner = std::max(1, r.w - 6);
  // With r.w = 106, inner is 100; a caret at 130 gives scroll 30, so the caret is drawn at r.x +
  // 103, the last column of textClip.
  const int scroll = std::max(0, caretX - inner);  // keep the caret in view
  const int top = r.y + (r.h - LineHeight(font)) / 2;
  const ClipRect textClip = Intersect(clip, PixelRect{r.x + 2, r.y + 1, r.w - 4, r.h - 2});
  DrawTextLine(out, font, text, r.x + 3 - scroll, top, RgbaOf(box.ForeColor), textClip.x, textClip.y, textClip.w,
               textClip.h);
  Form* form = box.OwnerForm();
  // Only the form's active control shows a caret.
  if (form != nullptr && form->ActiveControl() == &box) {
    const ClipRect caret = Intersect(textClip, PixelRect{r.x + 3 - scroll + caretX, top, 1, LineHeight(font)});
    Fill(out, caret, RgbaOf(box.ForeColor));
  }
}

void DrawListBox(Image& out, ListBox& list, const PixelRect& r, const ClipRect& clip) {
  Fill(out, clip, RgbaOf(list.BackColor));
  const Font font = list.CurrentFont();
  const int line = std::max(1, LineHeight(font));
  const int rows = list.VisibleRows();
  const bool scrolling = list.ListCount() > rows;
  const int textWidth = r.w - 2 - (scrolling ? kScrollBarWidth : 0);
  const ClipRect rowsClip = Intersect(clip, PixelRect{r.x + 1, r.y + 1, textWidth, r.h - 2});
  // Goes one row past VisibleRows, so that a line which only partly fits is still drawn; rowsClip
  // cuts it at the bottom edge.
  for (int k = 0; k <= rows; ++k) {
    const int i = list.TopIndex + k;
    if (i >= list.ListCount()) break;
    const int y = r.y + 1 + k * line;
    Rgba color = RgbaOf(list.ForeColor);
    if (i == list.ListIndex) {
      Fill(out, Intersect(rowsClip, PixelRect{r.x + 1, y, textWidth, line}), kSelection);
      color = MakeRgba(255, 255, 255);
    }
    DrawTextLine(out, font, list.List(i), r.x + 3, y, color, rowsClip.x, rowsClip.y, rowsClip.w, rowsClip.h);
  }
  if (scrolling) {
    const PixelRect track{r.x + r.w - 1 - kScrollBarWidth, r.y + 1, kScrollBarWidth, r.h - 2};
    Fill(out, Intersect(clip, track), kScrollTrack);
    // With a track of 100, 10 rows and 40 items, the thumb is 25 high and range is 30. TopIndex 30
    // puts it 75 down, so its end meets the end of the track. The minimum of 8 keeps the thumb
    // visible in long lists, and capping TopIndex at range keeps it inside the track.
    const int thumbH = std::max(8, track.h * rows / list.ListCount());
    const int range = std::max(1, list.ListCount() - rows);
    const int thumbY = track.y + (track.h - thumbH) * std::min(list.TopIndex.get(), range) / range;
    Fill(out, Intersect(clip, PixelRect{track.x + 2, thumbY, track.w - 4, thumbH}), kScrollThumb);
  }
  Frame(out, r, clip, kBorder);
}

// Declared ahead because DrawControl and DrawChildren call each other, once per level of the
// control tree.
void DrawControl(Image& out, Control& c, const ClipRect& parentClip);

void DrawChildren(Image& out, Control& container, const ClipRect& clip) {
  // The windowless pass runs first, so a windowed sibling covers images and labels wherever it
  // stands in the list; within a pass, list order is back to front.
  for (bool windowed : {false, true}) {
    // Copy: drawing never changes the tree, but keep the walk safe all the same.
    const std::vector<Control*> children = container.Children();
    for (Control* child : children) {
      if (child->IsWindowed() == windowed) DrawControl(out, *child, clip);
    }
  }
}

void DrawControl(Image& out, Control& c, const ClipRect& parentClip) {
  // Returning here skips the children too, so hiding a container hides all it holds.
  if (!c.Visible) return;
  const PixelRect r = c.DrawnRect();
  // The clip shrinks at each level, so a child cannot paint outside any of its containers. An
  // empty clip ends the walk for the whole subtree.
  const ClipRect clip = Intersect(parentClip, r);
  if (clip.w <= 0 || clip.h <= 0) return;
  switch (c.Kind()) {
    case ControlKind::PictureBox: {
      auto& box = static_cast<PictureBox&>(c);
      if (box.View() != nullptr) {
        Fill(out, clip, 0);  // the GL view shows through
      } else {
        Blit(out, box.Surface(), r.x, r.y, clip);
      }
      // Children are drawn after either branch, so they also appear on top of a GL view.
      DrawChildren(out, c, clip);
      break;
    }
    case ControlKind::Image: {
      auto& image = static_cast<ImageBox&>(c);
      const Picture& p = image.Picture;
      if (!p) break;
      if (image.Stretch) {
        // Stretch scales the whole picture to the control's rectangle; without it the picture
        // keeps its own size from the top left corner and is cut at the control's edges.
        PaintImage(out, p.Pixels(), RectF{float(r.x), float(r.y), float(r.w), float(r.h)},
                   RectF{0, 0, float(p.Width()), float(p.Height())}, vbSrcCopy, &clip);
      } else {
        BlendImage(out, p.Pixels(), r.x, r.y, clip.x, clip.y, clip.w, clip.h);
      }
      break;
    }
    case ControlKind::Label: {
      auto& label = static_cast<Label&>(c);
      // BackStyle 0 leaves whatever was drawn beneath visible behind the caption.
      if (label.BackStyle != 0) Fill(out, clip, RgbaOf(label.BackColor));
      DrawCaption(out, label.CurrentFont(), label.Caption, r.x, r.y, r.w, r.h, RgbaOf(label.ForeColor),
                  label.Alignment, true, clip.x, clip.y, clip.w, clip.h);
      break;
    }
    case ControlKind::TextBox: DrawTextBox(out, static_cast<TextBox&>(c), r, clip); break;
    case ControlKind::ListBox: DrawListBox(out, static_cast<ListBox&>(c), r, clip); break;
    // Only the panel's background is painted here, not any content.
    case ControlKind::WebPanel: Fill(out, clip, RgbaOf(c.BackColor)); break;
    // Nothing to draw: ComposeForm takes the form's surface itself and starts with the form's
    // children.
    case ControlKind::Form: break;
  }
}

}  // namespace

Image ComposeForm(Form& form) {
  Image out = form.Surface();
  // The starting clip is the whole surface. The form's own Visible is not tested on this path,
  // because DrawControl is called for its descendants only.
  DrawChildren(out, form, ClipRect{0, 0, out.width, out.height});
  return out;
}

}  // namespace platform
