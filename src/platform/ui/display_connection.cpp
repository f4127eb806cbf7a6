// SDL's window-manager information for the x11 driver.
#include "platform/ui/display_connection.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform {

// Asks SDL for a window's X11 handles, giving empty values for a null window or another video
// driver, and tests the display found this way for events already in memory.
DisplayConnection DisplayConnectionOf(SDL_Window* window) {
  if (window == nullptr) return {};
  SDL_SysWMinfo info;
  // SDL checks this version before filling the structure and fails the query without it.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
  Display* display = info.info.x11.display;
  if (display == nullptr) return {};
  return DisplayConnection{display, ConnectionNumber(display)};
}

unsigned long X11WindowOf(SDL_Window* window) {
  if (window == nullptr) return 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return 0;
  return static_cast<unsigned long>(info.info.x11.window);
}

bool DisplayHoldsEvents(const DisplayConnection& connection) {
  if (connection.display == nullptr) return false;
  // QueuedAlready counts without reading the socket or flushing output, so the test does not
  // block.
  return XEventsQueued(static_cast<Display*>(connection.display), QueuedAlready) > 0;
}

}  // namespace platform
