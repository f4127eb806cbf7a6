// Puts the session's own state back to its start values (on top of ResetSharedState), and a
// lobby window that tests and fuzzers can stand up without an X display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/shared_state.h"
#include "engine/scene_sprites.h"
#include "platform/os/lobby_link.h"
#include "session/command_line.h"
#include "session/connection.h"
#include "session/dispatcher.h"
#include "session/game_passes.h"
#include "session/login_message.h"
#include "session/recv_ring.h"
#include "session/session_timer.h"
#include "session/socks5_proxy.h"
#include "shared/remote_tracks.h"
#include "shared/session_state.h"
#include "window/main_form.h"
#include "window/other_exit_form.h"
#include "window/reconnect_form.h"

inline void ResetSessionState() {
  ResetSharedState();
  RecvRing = {};
  RecvRingRead = RecvRingWrite = 0;
  RecvMsg = GameMessage{};
  ReceivePending = 0;
  RecvTicks = 0;
  LoginPending = BlinkButtonOn = WatchConnection = 0;
  LoginTicks = BlinkTicks = WatchTicks = 0;
  BlinkCount = 0;
  SilenceCount = 0;
  TickMod100 = 0;
  BlinkPhase = 0;
  ContinueClockMark = 0;
  AimHistory = PlaceHistory = {};
  AimHistoryCount = PlaceHistoryCount = 0;
  RateTickCount = 0;
  RemoteAimTrack = RemotePlaceTrack = {};
  RemoteAimIndex = RemotePlaceIndex = 0;
  RemoteAimPlaying = RemotePlacePlaying = 0;
  EndConnectionAttempt();
  LoginBlockSent = 0;
  ProxyDone = -1;
  ProxyStep = 0;
  ProxyBuf = {};
  ResetProxyBuffer();
  AccountName = LoginKey = ServerHost = LocationText = ProxyHost = ProxyUser = ProxyPassword = "";
  ServerPort = ProxyType = ProxyPort = ProxyUserLen = ProxyPasswordLen = 0;
  LoginMsg = GameMessage{};
  PlayerInfo = {};
  LoginOk = ReconnectOk = SeatedCount = PlayersSeated = 0;
  WebAddress.clear();
  WomanVoiceUsed = {};
  ManVoiceUsed = {};
  GamesPlayed = GamesWon = 0;
  StartButtonLook = 0;
  HistoryTitles = {};
  ResetUnknownTypeLog();
  ReleaseReconnectForm();
  ReleaseOtherExitForm();
}

// A lobby window as the link sees it: found while `present`, every system command and notice
// it receives recorded.
class FakeLobby {
 public:
  static constexpr platform::LobbyWindowId kId = 77;
  bool present = true;
  std::vector<std::int32_t> notices;   // message numbers posted (22, 771)
  std::vector<std::int32_t> commands;  // system commands received (restore, minimise)

  FakeLobby() {
    platform::SetLobbyLinkStandIn({
        [this](const std::string& title) -> platform::LobbyWindowId { return present && title == "Morvale" ? kId : 0; },
        [this](platform::LobbyWindowId, std::int32_t command) {
          commands.push_back(command);
          return present;
        },
        [this](platform::LobbyWindowId, std::int32_t message, std::int32_t, std::int32_t) {
          notices.push_back(message);
          return present;
        },
    });
  }
  ~FakeLobby() { platform::SetLobbyLinkStandIn({}); }
  FakeLobby(const FakeLobby&) = delete;
  FakeLobby& operator=(const FakeLobby&) = delete;
};

// The seat controls the window's set-up creates at start-up, member 1 of each array.
inline void LoadSeatControls() {
  MainFormWindow& form = MainForm();
  form.Nid.Load(1).Visible = true;
  form.Cash.Load(1).Visible = true;
  form.Level.Load(1).Visible = true;
  form.Tou.Load(1).Visible = true;
  form.OK.Load(1);
  for (int i = 1; i <= 8; ++i) form.AnNiu.Load(i);
}
