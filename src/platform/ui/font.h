// Fonts and text drawing through SDL2_ttf with the CJK font.
//
// Every face name the game uses ("宋体", "隶书", ...) is drawn with WenQuanYi Micro Hei, the
// one CJK font installed with the program's packages. Sizes are points at 96 dpi (a 9-point
// font is 12 pixels high). A missing font file raises UiError naming the path.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/picture.h"

namespace platform {

// A failure of the window toolkit itself (no video device, no font file, ...).
struct UiError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Font {
  std::string Name = "宋体";
  float Size = 9.0f;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool operator==(const Font&) const = default;
};

// Horizontal alignment of a caption.
constexpr int vbLeftJustify = 0;
constexpr int vbRightJustify = 1;
constexpr int vbCenter = 2;

// The font file used for every face.
std::string FontFilePath();

// Height of one line of text in pixels.
int LineHeight(const Font& font);
// Width of the text in pixels on one line.
int TextWidth(const Font& font, const std::string& utf8);

// Breaks a caption into lines no wider than width: at line breaks, before a word that would not
// fit, and inside a word (or a run of CJK characters) that is wider than the line by itself.
std::vector<std::string> WrapText(const Font& font, const std::string& utf8, int width);

// One line of text as an image of its glyphs: white, their coverage in the alpha channel. Empty
// for an empty text.
Image RenderTextLine(const Font& font, const std::string& utf8);

// Draws one line of text with its top-left corner at (x, y), clipped to the clip rectangle.
void DrawTextLine(Image& dst, const Font& font, const std::string& utf8, int x, int y, Rgba color, int clipX,
                  int clipY, int clipW, int clipH);

// Draws a caption into a rectangle: wrapped when wrap is set, aligned, clipped to the rectangle
// and to the clip rectangle.
void DrawCaption(Image& dst, const Font& font, const std::string& utf8, int x, int y, int w, int h, Rgba color,
                 int alignment, bool wrap, int clipX, int clipY, int clipW, int clipH);

}  // namespace platform
