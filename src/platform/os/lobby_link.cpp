// Lobby window link over Xlib: one display connection, opened on first use.
#include "platform/os/lobby_link.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "platform/os/display_loss.h"

namespace platform {
namespace {

// The most clients read from the window manager's list.
constexpr long kMaxListedClients = 65536;

Display* g_display = nullptr;
bool g_tried = false;
bool g_sendFailed = false;
LobbyLinkStandIn g_standIn;

int IgnoreXError(Display*, XErrorEvent*) {
  g_sendFailed = true;
  return 0;
}

Display* LinkDisplay() {
  if (!g_tried) {
    g_tried = true;
    const char* name = std::getenv("DISPLAY");
    if (name != nullptr && *name != '\0') g_display = XOpenDisplay(nullptr);
    if (g_display != nullptr) EndProgramWhenDisplayIsLost();
  }
  return g_display;
}

// The window's title: _NET_WM_NAME (UTF-8) when set, else WM_NAME.
bool HasTitle(Display* d, Window w, const std::string& title) {
  const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    const bool same = type == utf8 && format == 8 && std::string(reinterpret_cast<char*>(data), count) == title;
    XFree(data);
    if (type == utf8) return same;
  }
  char* name = nullptr;
  if (XFetchName(d, w, &name) == 0 || name == nullptr) return false;
  const bool same = title == name;
  XFree(name);
  return same;
}

std::vector<Window> Children(Display* d, Window w) {
  Window root = 0, parent = 0, *list = nullptr;
  unsigned int n = 0;
  std::vector<Window> out;
  if (XQueryTree(d, w, &root, &parent, &list, &n) != 0 && list != nullptr) {
    out.assign(list, list + n);
    XFree(list);
  }
  return out;
}

// The client windows the window manager lists (_NET_CLIENT_LIST); none without such a manager.
std::vector<Window> ManagedClients(Display* d) {
  const Atom clientList = XInternAtom(d, "_NET_CLIENT_LIST", True);
  std::vector<Window> out;
  if (clientList == None) return out;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, DefaultRootWindow(d), clientList, 0, kMaxListedClients, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    if (type == XA_WINDOW && format == 32) {
      const auto* ids = reinterpret_cast<const unsigned long*>(data);  // format 32 comes as longs
      out.assign(ids, ids + count);
    }
    XFree(data);
  }
  return out;
}

// Adds the windows of the tree below the root with the title, nearer the root first (a window
// manager may nest a client window several levels inside its frame), after those already found.
void FindInTree(Display* d, const std::string& title, std::vector<Window>& found) {
  std::deque<Window> queue;
  for (Window top : Children(d, DefaultRootWindow(d))) queue.push_back(top);
  while (!queue.empty()) {
    const Window w = queue.front();
    queue.pop_front();
    if (HasTitle(d, w, title) && std::find(found.begin(), found.end(), w) == found.end()) found.push_back(w);
    for (Window child : Children(d, w)) queue.push_back(child);
  }
}

// The process that owns the window by its _NET_WM_PID, or 0 when it names none.
long OwnerPid(Display* d, Window w) {
  const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
  if (pidAtom == None) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<const long*>(data);
    XFree(data);
  }
  return pid;
}

// Among windows of the same title, the one of the lobby that started this program; else the
// first.
Window ChooseOwnLobby(Display* d, const std::vector<Window>& candidates) {
  if (candidates.empty()) return 0;
  if (candidates.size() > 1) {
    const long parent = static_cast<long>(getppid());
    for (Window w : candidates)
      if (OwnerPid(d, w) == parent) return w;
  }
  return candidates.front();
}

bool SendClientMessage(LobbyWindowId window, const char* atomName, long message, long wParam, long lParam) {
  Display* d = LinkDisplay();
  if (d == nullptr || window == 0) return false;
  XEvent ev;
  std::memset(&ev, 0, sizeof ev);
  ev.xclient.type = ClientMessage;
  ev.xclient.window = static_cast<Window>(window);
  ev.xclient.message_type = XInternAtom(d, atomName, False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = message;
  ev.xclient.data.l[1] = wParam;
  ev.xclient.data.l[2] = lParam;
  g_sendFailed = false;
  auto* previous = XSetErrorHandler(IgnoreXError);
  const Status sent = XSendEvent(d, static_cast<Window>(window), False, NoEventMask, &ev);
  XSync(d, False);
  XSetErrorHandler(previous);
  return sent != 0 && !g_sendFailed;
}

}  // namespace

void SetLobbyLinkStandIn(LobbyLinkStandIn standIn) { g_standIn = std::move(standIn); }

LobbyWindowId FindTopLevelWindow(const std::string& title) {
  if (g_standIn.find) return g_standIn.find(title);
  Display* d = LinkDisplay();
  if (d == nullptr) return 0;
  g_sendFailed = false;
  auto* previous = XSetErrorHandler(IgnoreXError);  // windows may vanish while we look
  std::vector<Window> candidates;
  for (Window client : ManagedClients(d))
    if (HasTitle(d, client, title)) candidates.push_back(client);
  FindInTree(d, title, candidates);
  const LobbyWindowId found = ChooseOwnLobby(d, candidates);
  XSync(d, False);
  XSetErrorHandler(previous);
  return found;
}

bool SendLobbySysCommand(LobbyWindowId window, std::int32_t command) {
  if (g_standIn.sysCommand) return g_standIn.sysCommand(window, command);
  return SendClientMessage(window, "LOBBY_SYSCOMMAND", kWmSysCommand, command, 0);
}

bool PostLobbyNotice(LobbyWindowId window, std::int32_t message, std::int32_t wParam, std::int32_t lParam) {
  if (g_standIn.notice) return g_standIn.notice(window, message, wParam, lParam);
  return SendClientMessage(window, "LOBBY_NOTICE", message, wParam, lParam);
}

}  // namespace platform
