// Driving the window toolkit from tests: input injected at window coordinates (pixels of the
// form's client area) and the composed window read back.
//
// Post* functions queue a window-system event; the others queue it and run one DoEvents(), as
// the event would be handled in the program.
#pragma once

#include <string>

#include "platform/ui/form.h"

namespace uitest {

// Starts the toolkit on SDL's offscreen driver (once per process).
void StartOffscreen();

void PostMouseMove(platform::Form& form, int x, int y);
void PostPress(platform::Form& form, int x, int y, int button = platform::vbLeftButton);
void PostRelease(platform::Form& form, int x, int y, int button = platform::vbLeftButton);
void PostKeyDown(platform::Form& form, int virtualKey, int shift = 0);
void PostKeyUp(platform::Form& form, int virtualKey, int shift = 0);
void PostText(platform::Form& form, const std::string& utf8);

void MouseMove(platform::Form& form, int x, int y);
void Press(platform::Form& form, int x, int y, int button = platform::vbLeftButton);
void Release(platform::Form& form, int x, int y, int button = platform::vbLeftButton);
void ClickAt(platform::Form& form, int x, int y, int button = platform::vbLeftButton);
// Key down, its text (for printable keys) and key up, as typing one key does.
void TypeKey(platform::Form& form, int virtualKey, int shift = 0);
void TypeText(platform::Form& form, const std::string& utf8);

platform::Image ReadPixels(platform::Form& form);
bool SaveWindowPng(platform::Form& form, const std::string& path);

}  // namespace uitest
