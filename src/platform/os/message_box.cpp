// The message box form: a caption, the wrapped prompt and an OK button, centred on the screen.
#include "platform/os/message_box.h"

#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

// A message is answered by the hook when one is set, otherwise by a form built on the stack for
// that call alone. The form's constructor does the whole layout, working down from the wrapped
// prompt's height, and wires the clicks and keys that unload it. MsgBox then shows it modally, so
// its caller goes on only after the box has closed.
std::function<int(const std::string&, const std::string&)> g_hook;

constexpr float kBoxWidthPx = 320.0f;
constexpr float kButtonWidthPx = 80.0f;
constexpr float kButtonHeightPx = 26.0f;
constexpr float kMarginPx = 16.0f;

// The box itself: its OK button is a label drawn as a button.
struct MessageBoxForm : Form {
  Label Prompt{this};
  PictureBox Button{this};
  Label ButtonCaption{&Button};

  MessageBoxForm(const std::string& prompt, const std::string& title) {
    ScaleMode = vbPixels;
    Caption = title;
    BorderStyle = 3;
    Topmost = true;
    Prompt.BackStyle = 0;
    Prompt.FontSize = 10.0f;
    Prompt.Caption = prompt;
    // Wrapped at the same width the label gets below, so the measured line count fits the drawn
    // text.
    const int lines =
        static_cast<int>(WrapText(Prompt.CurrentFont(), prompt, static_cast<int>(kBoxWidthPx - 2 * kMarginPx)).size());
    const float textHeight = static_cast<float>(std::max(1, lines) * LineHeight(Prompt.CurrentFont()));
    Prompt.Move(kMarginPx, kMarginPx, kBoxWidthPx - 2 * kMarginPx, textHeight);
    // Three margins: above the prompt, between prompt and button, and below the button. A text
    // height of 20 gives a form 94 pixels high with the button at 52.
    const float height = kMarginPx * 3 + textHeight + kButtonHeightPx;
    Button.ScaleMode = vbPixels;
    Button.BackColor = RGB(0xE1, 0xE1, 0xE1);
    Button.Move((kBoxWidthPx - kButtonWidthPx) / 2, height - kMarginPx - kButtonHeightPx, kButtonWidthPx,
                kButtonHeightPx);
    ButtonCaption.BackStyle = 0;
    ButtonCaption.Alignment = vbCenter;
    ButtonCaption.Caption = "确定";
    ButtonCaption.Move(0, 5, kButtonWidthPx, kButtonHeightPx - 5);
    Width = kBoxWidthPx * kTwipsPerPixel;
    Height = height * kTwipsPerPixel;
    // A box larger than the screen starts at the edge instead of a negative position.
    Left = std::max(0.0f, (ScreenWidthTwips() - Width) / 2);
    Top = std::max(0.0f, (ScreenHeightTwips() - Height) / 2);
    Button.Click = [this] { Unload(); };
    // The caption lies over most of the button, so it needs the same click handler.
    ButtonCaption.Click = [this] { Unload(); };
    Button.KeyDown = [this](int& key, int) {
      if (key == vbKeyReturn || key == vbKeyEscape || key == vbKeySpace) Unload();
    };
    KeyDown = Button.KeyDown;
    OnLoad = [this] { Button.SetFocus(); };
  }
};

}  // namespace

int MsgBox(const std::string& prompt, int, const std::string& title) {
  if (g_hook) {
    // The copy keeps the running hook alive if it sets another one.
    auto hook = g_hook;
    return hook(prompt, title);
  }
  MessageBoxForm box(prompt, title);
  box.Show(vbModal);
  return vbOK;
}

void SetMessageBoxHook(std::function<int(const std::string& prompt, const std::string& title)> hook) {
  g_hook = std::move(hook);
}

}  // namespace platform
