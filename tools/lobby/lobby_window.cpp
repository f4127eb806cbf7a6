// The lobby window over Xlib.
#include "lobby_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Keeps one X window with the lobby's text and turns X events into LobbyEvents. Open must succeed
// before the other calls that use the display, as they do not check display_. The caller waits on
// Fd and then calls Events, which drains the queue: repaints are done inside, while notices,
// commands and closing go back to the caller. closed_ is set when the server reports the window
// destroyed, and from then on painting, restoring and minimising do nothing.
constexpr int kWidth = 420;
constexpr int kHeight = 150;
constexpr int kLineHeight = 18;

}  // namespace

LobbyWindow::~LobbyWindow() {
  if (display_ == nullptr) return;
  // Destroying a window that is already gone would raise an X error, hence the test of closed_.
  if (window_ != 0 && !closed_) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

bool LobbyWindow::Open(std::string& error) {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    error = "cannot open the X display";
    return false;
  }
  const int screen = DefaultScreen(display_);
  window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 40, 40, kWidth, kHeight, 1,
                                BlackPixel(display_, screen), WhitePixel(display_, screen));
  // The title, both as the legacy name and as the UTF-8 name window managers prefer.
  XStoreName(display_, window_, kTitle);
  XSetIconName(display_, window_, kTitle);
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False),
                  XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(kTitle), static_cast<int>(std::strlen(kTitle)));
  XClassHint classHint;
  char name[] = "zekal8-lobby", className[] = "Zekal8Lobby";
  classHint.res_name = name;
  classHint.res_class = className;
  XSetClassHint(display_, window_, &classHint);
  // Whose window it is: with two lobbies on one display, each client finds the one that
  // started it by the process id, which names a process on the machine the window says.
  char host[HOST_NAME_MAX + 1] = {};
  // The buffer starts zeroed and its last byte is held back, so the name stays terminated even
  // when it is cut.
  if (gethostname(host, sizeof host - 1) == 0) {
    XTextProperty machine;
    char* hostName = host;
    if (XStringListToTextProperty(&hostName, 1, &machine) != 0) {
      XSetWMClientMachine(display_, window_, &machine);
      XFree(machine.value);
    }
  }
  // Xlib reads format 32 data as an array of long, even where long has 64 bits, so the pid is
  // widened before its address is passed.
  const long pid = static_cast<long>(getpid());
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);

  syscommandAtom_ = XInternAtom(display_, "LOBBY_SYSCOMMAND", False);
  noticeAtom_ = XInternAtom(display_, "LOBBY_NOTICE", False);
  protocolsAtom_ = XInternAtom(display_, "WM_PROTOCOLS", False);
  deleteAtom_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  Atom deleteAtom = deleteAtom_;
  // With this protocol set, a window manager asks for the close by a ClientMessage instead of
  // ending the connection.
  XSetWMProtocols(display_, window_, &deleteAtom, 1);

  // StructureNotifyMask brings the DestroyNotify that Events looks for; ClientMessages need no
  // mask.
  XSelectInput(display_, window_, ExposureMask | StructureNotifyMask);
  XMapRaised(display_, window_);
  // Waits until the server has handled the requests, so the window exists before the caller
  // announces its id.
  XSync(display_, False);
  return true;
}

int LobbyWindow::Fd() const { return ConnectionNumber(display_); }

std::vector<LobbyEvent> LobbyWindow::Events() {
  std::vector<LobbyEvent> events;
  bool paint = false;
  // Events may already sit in Xlib's own queue, where poll on the descriptor cannot see them, so
  // the queue is emptied before the caller waits again.
  while (!closed_ && XPending(display_) > 0) {
    XEvent ev;
    XNextEvent(display_, &ev);
    // count is the number of Expose events still to follow; waiting for 0 and painting after the
    // loop merges them into one repaint.
    if (ev.type == Expose && ev.xexpose.count == 0) {
      paint = true;
    } else if (ev.type == DestroyNotify && ev.xdestroywindow.window == window_) {
      closed_ = true;
      events.push_back({LobbyEvent::Kind::Closed});
    } else if (ev.type == ClientMessage && ev.xclient.format == 32) {
      const long* data = ev.xclient.data.l;
      // This is only a request: the window still exists, so closed_ stays false and the destructor
      // destroys it.
      if (ev.xclient.message_type == protocolsAtom_ && static_cast<Atom>(data[0]) == deleteAtom_) {
        events.push_back({LobbyEvent::Kind::Closed});
      } else if (ev.xclient.message_type == syscommandAtom_) {
        events.push_back({LobbyEvent::Kind::SysCommand, data[0], data[1], data[2]});
      } else if (ev.xclient.message_type == noticeAtom_) {
        events.push_back({LobbyEvent::Kind::Notice, data[0], data[1], data[2]});
      }
    }
  }
  if (paint) Paint();
  return events;
}

void LobbyWindow::SetLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  Paint();
}

void LobbyWindow::Paint() {
  if (closed_) return;
  XClearWindow(display_, window_);
  GC gc = DefaultGC(display_, DefaultScreen(display_));
  XSetForeground(display_, gc, BlackPixel(display_, DefaultScreen(display_)));
  // y is the text's baseline: 22, 40, 58 and so on, so the fifth line sits at 94 of the 150
  // pixels.
  int y = kLineHeight + 4;
  for (const std::string& line : lines_) {
    XDrawString(display_, window_, gc, 12, y, line.data(), static_cast<int>(line.size()));
    y += kLineHeight;
  }
  XFlush(display_);
}

bool LobbyWindow::HasWindowManager() const {
  char name[32];
  std::snprintf(name, sizeof name, "WM_S%d", DefaultScreen(display_));
  // By X convention a window manager owns the selection WM_S<screen>; on screen 0, no owner for
  // WM_S0 means that none is running.
  return XGetSelectionOwner(display_, XInternAtom(display_, name, False)) != None;
}

void LobbyWindow::Restore() {
  if (closed_) return;
  // Mapping undoes both forms of Minimise, the iconified and the unmapped one.
  XMapRaised(display_, window_);
  XSync(display_, False);
}

void LobbyWindow::Minimise() {
  if (closed_) return;
  // A window manager iconifies the window; with none, hiding it is what is left.
  if (HasWindowManager())
    XIconifyWindow(display_, window_, DefaultScreen(display_));
  else
    XUnmapWindow(display_, window_);
  XSync(display_, False);
}
