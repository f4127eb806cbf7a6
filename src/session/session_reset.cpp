// The session reset, the return to the lobby and the reconnect request.
#include "session/session_reset.h"

#include "game/game_reset.h"
#include "platform/events/event_pump.h"
#include "platform/ui/picture.h"
#include "session/command_line.h"
#include "session/connection.h"
#include "session/recv_ring.h"
#include "session/seats.h"
#include "session/send_ring.h"
#include "session/session_log.h"
#include "session/session_socket.h"
#include "session/session_timer.h"
#include "session/session_token.h"
#include "session/message_types.h"
#include "session/socks5_proxy.h"
#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/screen_scale.h"
#include "shared/session_state.h"
#include "shared/window_state.h"
#include "support/general_helpers.h"
#include "support/picture_from_resources.h"
#include "support/resource_pictures.h"
#include "window/main_form.h"
#include "window/other_exit_form.h"
#include "window/reconnect_form.h"

#include <cstdio>

namespace {

// The Start button's normal start picture (GIF 154, 554 in the small layout).
void ShowStartButtonPicture(MainFormWindow& form) {
  if (!form.AnNiu.Exists(2)) return;
  const int id = ScaleX < 1.0f ? 554 : 154;
  LoadResourcePicture(form.AnNiu(2).Picture, "GIF", id);
  form.AnNiu(2).Enabled = true;
}

}  // namespace

void ResetSession() {
  MainFormWindow& form = MainForm();
  InGame = 0;
  ButtonPressed[2] = -1;
  // Gates and timer go off before the socket is closed, because the wait loop below lets events
  // run and a tick could otherwise start its passes in the middle of the reset.
  ClearSessionGates();
  form.TimerBong.SetEnabled(false);
  // A reconnection under way ends with the session it was to win back.
  StopReconnection();
  form.Sysmsg(0).Clear();
  form.Sysmsg(1).Clear();
  EndConnectionAttempt();
  platform::Winsock& socket = Winsock1();
  // The loop that follows pumps events until the state is no longer connected; seats and rings are
  // emptied only after that.
  socket.Close();
  while (socket.State() == platform::sckConnected) platform::DoEvents();
  for (int i = 0; i < 2; ++i) {
    if (form.Tou.Exists(i)) form.Tou(i).Picture = platform::Picture();
    if (form.Nid.Exists(i)) form.Nid(i).Caption = "";
    if (form.Cash.Exists(i)) form.Cash(i).Caption = "";
    if (form.Level.Exists(i)) form.Level(i).Caption = "";
    Players[static_cast<std::size_t>(i)].Account.clear();
    // Seat 0 means not yet known: the next seat information takes the own seat from its header
    // again.
    Players[static_cast<std::size_t>(i)].Seat = 0;
    PlayerInfo[static_cast<std::size_t>(i)] = PlayerInfoRecord{};
  }
  if (FileExists(AppPath + "/Hero.xml", "Hero.xml")) std::remove((AppPath + "/Hero.xml").c_str());
  for (int i = 0; i < 2; ++i) {
    form.Speak(i).Visible = false;
    if (form.OK.Exists(i)) form.OK(i).Visible = false;
  }
  form.LstTalk.Clear();
  // Equal positions mean an empty ring. Setting them to 0 also drops a partly received block and
  // puts the next one back on a block boundary, which ReceivePass relies on.
  SendRingRead = SendRingWrite = 0;
  RecvRingRead = RecvRingWrite = 0;
  PlayersSeated = 0;
  InGame = 0;
  GamesPlayed = 0;
  GamesWon = 0;
  ShowStartButtonPicture(form);
  form.WindowState = platform::vbMinimized;
  if (frmOtherExit().Loaded()) frmOtherExit().Unload();
  StartButtonLook = -1;
}

void ReturnToLobby() {
  MainForm().WindowState = platform::vbMinimized;
  RestoreLobbyWindow();
  // Lets the next second player trigger the table reset in OnSeatInfo again.
  TableResetDone = 0;
  ResetSession();
  ResetSeats();
  ResetGameState();
}

bool SendReconnectRequest(GameMessage& block) {
  MainFormWindow& form = MainForm();
  AimEnabled = 0;
  form.Sysmsg(0).Clear();
  form.Sysmsg(1).Clear();
  form.Sysmsg(0).AddItem("正在重新连接服务器...");
  // The caller's block is changed in place, and before the check for a running attempt, so it is a
  // reconnect request even when false is returned. Apart from the type and the two token bytes it
  // keeps its contents.
  block.MsgType() = MsgReconnect;
  block[SessionTokenOffset] = SessionToken[0];
  block[SessionTokenOffset + 1] = SessionToken[1];

  // One attempt at a time: one still connecting, or a proxy handshake under way, runs on.
  platform::Winsock& socket = Winsock1();
  if (ConnectionAttemptInProgress()) {
    SessionLog("a reconnection attempt is still in progress");
    return false;
  }
  // With -1 arriving bytes go to the receive ring; ConnectViaProxy sets it to 0 for the length of
  // the handshake.
  ProxyDone = -1;
  socket.Close();
  if (ProxyType == 0) {
    socket.RemoteHost = ServerHost;
    socket.RemotePort = ServerPort;
    BeginConnectionAttempt();
    socket.Connect();
    // LoginPass does the waiting and sending. With LoginTicks at 0 it is due on the fourth tick,
    // about 200 ms from now.
    LoginPending = -1;
    LoginTicks = 0;
  } else if (ProxyType == 5) {
    // Through a proxy the login pass stays off, since ProxyConnected sends the block itself once
    // the proxy has accepted.
    LoginPending = 0;
    ConnectViaProxy();
  } else {
    // A ProxyType other than 0 or 5 starts nothing, and the old socket is already closed.
    return false;
  }
  return true;
}
