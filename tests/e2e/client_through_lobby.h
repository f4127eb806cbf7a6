// The real client started the way a player starts it, on a display of its own: a private Xvfb
// screen, zekal8-server on a free port and zekal8-lobby, whose window starts zekal8 with a
// command line for that server. With the screen helpers that the end-to-end tests of the
// client's window share.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "common/x11_screen.h"
#include "tools/child_process.h"

// A window with that title among the root's children, with its geometry.
struct FoundWindow {
  bool found = false;
  int x = 0, y = 0, width = 0, height = 0;
};
inline FoundWindow FindTopLevel(const std::string& display, const std::string& title) {
  FoundWindow result;
  ::Display* d = XOpenDisplay(display.c_str());
  if (d == nullptr) return result;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count && !result.found; ++i) {
      char* name = nullptr;
      if (XFetchName(d, children[i], &name) != 0 && name != nullptr) {
        XWindowAttributes a;
        if (title == name && XGetWindowAttributes(d, children[i], &a) != 0 && a.map_state == IsViewable) {
          result = {true, a.x, a.y, a.width, a.height};
        }
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
  }
  XCloseDisplay(d);
  return result;
}

// Closes a window as the window system's close box would take it away.
inline void DestroyWindow(const std::string& display, unsigned long id) {
  ::Display* d = XOpenDisplay(display.c_str());
  if (d == nullptr) return;
  XDestroyWindow(d, id);
  XCloseDisplay(d);
}

// A process that has ended (gone, or a zombie nobody has reaped yet).
inline bool Ended(pid_t pid) {
  if (kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

inline bool EndsWithin(pid_t pid, int limitMs) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!Ended(pid)) {
    if (std::chrono::steady_clock::now() >= limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The display, the server and the lobby with the client it started. Whatever still runs when the
// object goes is ended: the client (the lobby's child) first, then the lobby, the server and the
// display.
class ClientThroughTheLobby {
 public:
  ClientThroughTheLobby() = default;
  ClientThroughTheLobby(const ClientThroughTheLobby&) = delete;
  ClientThroughTheLobby& operator=(const ClientThroughTheLobby&) = delete;
  ~ClientThroughTheLobby() {
    if (client_ > 0 && !Ended(client_)) kill(client_, SIGKILL);
  }

  // Starts a display of that size with the server and the lobby for "player1", and reads the
  // lobby's lines until the login is accepted (its second "notice 771 0 0"). Empty when that
  // happened within the limit; otherwise what went wrong, with the programs' output.
  // `serverOptions` are added to the server's command line.
  std::string Start(int screenWidth, int screenHeight, int limitMs, std::vector<std::string> serverOptions = {}) {
    if (!xvfb_.Start(screenWidth, screenHeight)) return "Xvfb did not start";
    setenv("DISPLAY", xvfb_.Display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    serverOptions.insert(serverOptions.begin(), {"--port", "0"});
    if (!server_.Start(ZK_SERVER_PROGRAM, serverOptions)) return "zekal8-server did not start";
    const auto port = server_.ReadLine(10000);
    if (!port) return "zekal8-server named no port:\n" + server_.Errors();
    if (!lobby_.Start(ZK_LOBBY_PROGRAM, {"--client", ZK_CLIENT_PROGRAM, "--account", "player1", "--key", "Key-4t2w",
                                         "--port", *port, "--location", "北京", "--signal-on-close",
                                         std::to_string(server_.pid())})) {
      return "zekal8-lobby did not start";
    }
    int accepted = 0;
    while (accepted < 2) {
      const auto line = lobby_.ReadLine(limitMs);
      if (!line) return "no login within " + std::to_string(limitMs / 1000) + " s:\n" + Log();
      lines_.push_back(*line);
      if (line->rfind("client started ", 0) == 0) client_ = std::stoi(line->substr(15));
      if (line->rfind("lobby window 0x", 0) == 0) window_ = std::stoul(line->substr(13), nullptr, 16);
      if (*line == "notice 771 0 0") ++accepted;
    }
    return client_ > 0 && window_ != 0 ? "" : "the lobby named no client or no window:\n" + Log();
  }

  const std::string& Display() const { return xvfb_.Display(); }
  // The lobby's lines up to the accepted login.
  const std::vector<std::string>& LobbyLines() const { return lines_; }
  pid_t Client() const { return client_; }
  // The lobby's output and its standard error, which the client shares.
  std::string Log() const { return lobby_.Output() + lobby_.Errors(); }
  ChildProcess& Lobby() { return lobby_; }
  ChildProcess& Server() { return server_; }
  // Closes the lobby window as the player does: the lobby ends the server, and the client goes
  // with them.
  void CloseLobby() { DestroyWindow(xvfb_.Display(), window_); }

 private:
  PrivateXvfb xvfb_;
  ChildProcess server_;
  ChildProcess lobby_;
  std::vector<std::string> lines_;
  pid_t client_ = 0;
  unsigned long window_ = 0;
};
