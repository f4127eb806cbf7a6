// Error texts of the game flow.
#include "game/error_box.h"

#include <cstdio>

namespace {

// Holds the handler in a function-local static, so it exists at its first use, even during another
// file's static initialisation.
ErrorBoxHandler& Handler() {
  static ErrorBoxHandler handler;
  return handler;
}

}  // namespace

void SetErrorBoxHandler(ErrorBoxHandler handler) { Handler() = std::move(handler); }

void ShowErrorBox(const std::string& text) {
  if (Handler()) {
    Handler()(text);
  } else {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}
