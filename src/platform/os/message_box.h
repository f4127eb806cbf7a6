// The message box: the program's own modal form, so timers and sockets keep running while it
// is open.
#pragma once

#include <functional>
#include <string>

namespace platform {

constexpr int vbOKOnly = 0;
constexpr int vbOK = 1;

// Shows the prompt with an OK button and waits, in a modal loop, until the player closes it
// (OK, Enter, Esc or the window's close box). Returns vbOK.
int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "");

// Tests answer message boxes here instead of waiting for a click: the hook receives the prompt
// and the title and returns the answer. An empty hook restores the real box.
void SetMessageBoxHook(std::function<int(const std::string& prompt, const std::string& title)> hook);

}  // namespace platform
