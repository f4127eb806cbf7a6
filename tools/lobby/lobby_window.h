// The lobby's window on the X display, titled "Morvale", which the client finds by its title;
// its _NET_WM_PID names the lobby's process, so that with two lobbies on one display each client
// finds the one that started it.
//
// The client speaks to it with ClientMessages of format 32: LOBBY_SYSCOMMAND with the data
// {0x0112, command, 0} (restore 0xF120, minimise 0xF020), which the window carries out itself,
// and LOBBY_NOTICE with {message, wParam, lParam} (22, 771).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LobbyEvent {
  enum class Kind { SysCommand, Notice, Closed };
  Kind kind;
  long message = 0, wParam = 0, lParam = 0;
};

class LobbyWindow {
 public:
  static constexpr const char* kTitle = "Morvale";
  static constexpr long kSysCommand = 0x0112;
  static constexpr long kRestore = 0xF120;
  static constexpr long kMinimise = 0xF020;

  LobbyWindow() = default;
  ~LobbyWindow();
  LobbyWindow(const LobbyWindow&) = delete;
  LobbyWindow& operator=(const LobbyWindow&) = delete;

  // Opens the display and shows the window; false with `error` set when there is no display.
  bool Open(std::string& error);
  // The display connection's descriptor, to wait on.
  int Fd() const;
  std::uint64_t Id() const { return window_; }

  // Everything that arrived since the last call; repaints on exposure.
  std::vector<LobbyEvent> Events();
  // The text lines shown in the window.
  void SetLines(std::vector<std::string> lines);
  void Restore();
  void Minimise();

 private:
  void Paint();
  bool HasWindowManager() const;

  struct _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  unsigned long syscommandAtom_ = 0, noticeAtom_ = 0, protocolsAtom_ = 0, deleteAtom_ = 0;
  std::vector<std::string> lines_;
  bool closed_ = false;
};
