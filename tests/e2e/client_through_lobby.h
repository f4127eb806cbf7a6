// The real client started the way a player starts it, on a display of its own: a private Xvfb
// screen, zekal8-server on a free port and zekal8-lobby, whose window starts zekal8 with a
// command line for that server. With the screen helpers that the end-to-end tests of the
// client's window share.
#pragma once

#include <dirent.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/loopback_port.h"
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

// Where the shown window with that title stands among the root's children, bottom first (with no
// window manager the later one is drawn over the earlier); -1 when none is shown.
inline int StackPlace(const std::string& display, const std::string& title) {
  int place = -1;
  ::Display* d = XOpenDisplay(display.c_str());
  if (d == nullptr) return place;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count; ++i) {
      char* name = nullptr;
      XWindowAttributes a;
      if (XFetchName(d, children[i], &name) != 0 && name != nullptr) {
        if (title == name && XGetWindowAttributes(d, children[i], &a) != 0 && a.map_state == IsViewable) {
          place = static_cast<int>(i);
        }
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
  }
  XCloseDisplay(d);
  return place;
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

// Watches a process's argument vector as the system shows it (/proc/PID/cmdline), from the
// moment it is started until Stop, for the secrets. A read that shows one counts as a leak once
// the process holds more sockets than at the first read (its display, its connection): by then
// its start-up has begun, and the secrets must have left the vector before anything of it.
class ArgumentWatch {
 public:
  ArgumentWatch(pid_t pid, std::vector<std::string> secrets) : pid_(pid), secrets_(std::move(secrets)) {
    thread_ = std::thread([this] { Run(); });
  }
  ArgumentWatch(const ArgumentWatch&) = delete;
  ArgumentWatch& operator=(const ArgumentWatch&) = delete;
  ~ArgumentWatch() { Stop(); }

  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  // Reads taken, reads that showed a secret once the start-up had begun, and the last vector
  // read, its NULs shown as "|".
  int Reads() const { return reads_; }
  int Leaks() const { return leaks_; }
  std::string Last() {
    std::lock_guard<std::mutex> lock(mutex_);
    return last_;
  }

 private:
  // Sockets among the process's open descriptors.
  int Sockets() const {
    int count = 0;
    const std::string folder = "/proc/" + std::to_string(pid_) + "/fd";
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return 0;
    while (const dirent* entry = readdir(dir)) {
      char target[64] = {};
      const std::string link = folder + "/" + entry->d_name;
      if (readlink(link.c_str(), target, sizeof target - 1) > 0 && std::string(target).rfind("socket:", 0) == 0) ++count;
    }
    closedir(dir);
    return count;
  }
  void Run() {
    int firstSockets = -1;
    while (!stop_) {
      // The descriptors first: a socket seen there was opened before the vector was read.
      const int sockets = Sockets();
      std::ifstream in("/proc/" + std::to_string(pid_) + "/cmdline", std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (text.empty()) break;  // the process has ended
      if (firstSockets < 0) firstSockets = sockets;
      ++reads_;
      bool shown = false;
      for (const std::string& secret : secrets_) shown = shown || text.find(secret) != std::string::npos;
      if (shown && sockets > firstSockets) ++leaks_;
      for (char& c : text) {
        if (c == '\0') c = '|';
      }
      std::lock_guard<std::mutex> lock(mutex_);
      last_ = text;
    }
  }

  pid_t pid_;
  std::vector<std::string> secrets_;
  std::atomic<bool> stop_{false};
  std::atomic<int> reads_{0}, leaks_{0};
  std::mutex mutex_;
  std::string last_;
  std::thread thread_;
};

// A SOCKS5 proxy whose TCP connect never completes: a loopback listener that accepts nobody,
// its one place in the queue taken, so that further handshakes go unanswered.
class SilentProxy {
 public:
  SilentProxy() {
    int port = 0;
    listener_ = BindLoopback(SOCK_STREAM, port);
    if (listen(listener_, 0) != 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    filler_ = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) port_ = port;
  }
  ~SilentProxy() {
    if (filler_ >= 0) close(filler_);
    if (listener_ >= 0) close(listener_);
  }
  SilentProxy(const SilentProxy&) = delete;
  SilentProxy& operator=(const SilentProxy&) = delete;
  int port() const { return port_; }

 private:
  int listener_ = -1, filler_ = -1;
  int port_ = 0;
};

// A loopback port that refuses connections: bound, never listening.
class ClosedPort {
 public:
  ClosedPort() { fd_ = BindLoopback(SOCK_STREAM, port_); }
  ~ClosedPort() { close(fd_); }
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1, port_ = 0;
};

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
    const std::string failure = Launch(screenWidth, screenHeight, {}, std::move(serverOptions));
    if (!failure.empty()) return failure;
    int accepted = 0;
    while (accepted < 2) {
      const auto line = ReadLobbyLine(limitMs);
      if (!line) return "no login within " + std::to_string(limitMs / 1000) + " s:\n" + Log();
      if (*line == "notice 771 0 0") ++accepted;
    }
    return "";
  }

  // Starts the display, the server (with `serverOptions` added) and the lobby, with these lobby
  // options after the account, the key ("Key-4t2w"), the server's port and the location, and
  // reads the lobby's lines until it names its window and the client it started. Empty when it
  // did; otherwise what went wrong.
  std::string Launch(int screenWidth, int screenHeight, const std::vector<std::string>& lobbyOptions = {},
                     std::vector<std::string> serverOptions = {}) {
    if (!xvfb_.Start(screenWidth, screenHeight)) return "Xvfb did not start";
    setenv("DISPLAY", xvfb_.Display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    serverOptions.insert(serverOptions.begin(), {"--port", "0"});
    if (!server_.Start(ZK_SERVER_PROGRAM, serverOptions)) return "zekal8-server did not start";
    const auto port = server_.ReadLine(10000);
    if (!port) return "zekal8-server named no port:\n" + server_.Errors();
    std::vector<std::string> options{"--client", ZK_CLIENT_PROGRAM, "--account", "player1", "--key", "Key-4t2w",
                                     "--port", *port, "--location", "北京", "--signal-on-close",
                                     std::to_string(server_.pid())};
    options.insert(options.end(), lobbyOptions.begin(), lobbyOptions.end());
    if (!lobby_.Start(ZK_LOBBY_PROGRAM, options)) return "zekal8-lobby did not start";
    while (client_ == 0 || window_ == 0) {
      if (!ReadLobbyLine(10000)) return "the lobby named no client or no window:\n" + Log();
    }
    return "";
  }

  // The lobby's next line, kept among its lines.
  std::optional<std::string> ReadLobbyLine(int limitMs) {
    const auto line = lobby_.ReadLine(limitMs);
    if (!line) return line;
    lines_.push_back(*line);
    if (line->rfind("client started ", 0) == 0) client_ = std::stoi(line->substr(15));
    if (line->rfind("lobby window 0x", 0) == 0) window_ = std::stoul(line->substr(13), nullptr, 16);
    return line;
  }

  const std::string& Display() const { return xvfb_.Display(); }
  // The lobby's lines read so far (with Start: up to the accepted login).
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
