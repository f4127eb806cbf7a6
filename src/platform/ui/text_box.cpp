// The single-line text box: caret editing and the Change event.
#include <algorithm>

#include "platform/text/utf8.h"
#include "platform/ui/controls.h"
#include "platform/ui/key_codes.h"

namespace platform {

// Edits the text by characters, with SelStart as the caret. ApplyKey and InsertText build a new
// string and assign it to Text, whose change notice brings OnPropertyChanged to limit the caret
// and run Change. Both edits move the caret quietly before that assignment, so the handler already
// sees its final place.
TextBox::TextBox(Control* parent) : Control(ControlKind::TextBox, parent) {}

void TextBox::OnPropertyChanged(const void* property) {
  Control::OnPropertyChanged(property);
  if (property == &Text) {
    // The caret stays inside the text.
    const int length = static_cast<int>(CharCount(Text.get()));
    if (SelStart > length) SelStart.SetQuietly(length);
    if (Change) {
      // Runs a copy, so a handler may replace Change while it is running.
      auto handler = Change;
      handler();
    }
  } else if (property == &SelStart) {
    const int length = static_cast<int>(CharCount(Text.get()));
    SelStart.SetQuietly(std::clamp(SelStart.get(), 0, length));
  }
}

void TextBox::ApplyKey(int keyCode) {
  const std::string text = Text;
  const int length = static_cast<int>(CharCount(text));
  const int caret = std::clamp(SelStart.get(), 0, length);
  switch (keyCode) {
    case vbKeyBack:
      if (caret > 0 && !Locked) {
        SelStart.SetQuietly(caret - 1);
        // With "abc" and the caret at 2, this joins "a" and "c" and leaves the caret at 1.
        Text = CharLeft(text, caret - 1) + CharMid(text, caret);
      }
      break;
    case vbKeyDelete:
      if (caret < length && !Locked) Text = CharLeft(text, caret) + CharMid(text, caret + 1);
      break;
    // May ask for -1 at the start; OnPropertyChanged brings it back to 0.
    case vbKeyLeft: SelStart = caret - 1; break;
    case vbKeyRight: SelStart = caret + 1; break;
    case vbKeyHome: SelStart = 0; break;
    case vbKeyEnd: SelStart = length; break;
    default: break;
  }
}

void TextBox::InsertText(const std::string& utf8) {
  if (Locked || utf8.empty()) return;
  const std::string text = Text;
  const int length = static_cast<int>(CharCount(text));
  std::string insert = utf8;
  if (MaxLength > 0) {
    // With MaxLength 5 and three characters present, inserting "abcd" adds only "ab".
    const int room = std::max(0, MaxLength - length);
    insert = CharLeft(insert, room);
    if (insert.empty()) return;
  }
  const int caret = std::clamp(SelStart.get(), 0, length);
  SelStart.SetQuietly(caret + static_cast<int>(CharCount(insert)));
  Text = CharLeft(text, caret) + insert + CharMid(text, caret);
}

}  // namespace platform
