// The X display connection beneath SDL's windows, where the video driver is x11: the descriptor
// that an idle wait watches for window-system input, and the events Xlib already holds in memory.
#pragma once

#include <SDL.h>

namespace platform {

struct DisplayConnection {
  void* display = nullptr;  // the Xlib Display; nullptr when the window is not an X11 window
  int fd = -1;              // the connection's socket; -1 when there is none
};

// The connection of the display the window lives on.
DisplayConnection DisplayConnectionOf(SDL_Window* window);

// The X window id of an SDL window on the x11 driver; 0 otherwise.
unsigned long X11WindowOf(SDL_Window* window);

// True when Xlib has events read from the connection that nobody has taken yet.
bool DisplayHoldsEvents(const DisplayConnection& connection);

}  // namespace platform
