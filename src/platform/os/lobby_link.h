// The link to the lobby program's window over the X window system.
//
// Contract:
// - The lobby window is found by its exact title: first among the client windows the window
//   manager lists (_NET_CLIENT_LIST), then anywhere in the display's window tree, windows nearer
//   the root first (a window manager may nest a client several levels inside its frame). 0 means
//   "not found"; without an X display nothing is ever found.
// - When several windows carry the title (two players' lobbies on one display), the one whose
//   _NET_WM_PID names this program's parent process, the lobby that started it, is chosen; when
//   none does, the first in the order above. A single window is chosen by its title alone.
// - A lost connection to the display ends the program through EndProgram (display_loss.h).
// - A system command and a notice are ClientMessages sent to that window, format 32, with the
//   atoms LOBBY_SYSCOMMAND and LOBBY_NOTICE and the data {message, wParam, lParam}. The lobby
//   acts on them itself, as a window handles its own system commands.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

using LobbyWindowId = std::uint64_t;

// Window message numbers carried in the data of a system command.
constexpr std::int32_t kWmSysCommand = 0x0112;
constexpr std::int32_t kScRestore = 0xF120;
constexpr std::int32_t kScMinimize = 0xF020;

// The window whose title is exactly `title`, chosen as above, or 0.
LobbyWindowId FindTopLevelWindow(const std::string& title);

// Sends WM_SYSCOMMAND with the command (kScRestore, kScMinimize) to the window. False when the
// window or the display is gone.
bool SendLobbySysCommand(LobbyWindowId window, std::int32_t command);

// Posts a notice {message, wParam, lParam} to the window. False when the window or the display
// is gone.
bool PostLobbyNotice(LobbyWindowId window, std::int32_t message, std::int32_t wParam, std::int32_t lParam);

// Tests without an X display stand in for the window system here: while set, the lookup, the
// system commands and the notices go to these functions instead. Empty hooks restore X.
struct LobbyLinkStandIn {
  std::function<LobbyWindowId(const std::string& title)> find;
  std::function<bool(LobbyWindowId, std::int32_t command)> sysCommand;
  std::function<bool(LobbyWindowId, std::int32_t message, std::int32_t wParam, std::int32_t lParam)> notice;
};
void SetLobbyLinkStandIn(LobbyLinkStandIn standIn);

}  // namespace platform
