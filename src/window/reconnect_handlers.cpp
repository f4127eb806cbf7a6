// The reconnection window's handlers: the start delay, the 3 s attempts and the give-up.
#include <string>

#include "platform/ui/form.h"
#include "session/connection.h"
#include "session/login_message.h"
#include "session/session_log.h"
#include "session/session_reset.h"
#include "shared/game_state.h"
#include "shared/session_state.h"
#include "window/main_form.h"
#include "window/other_exit_form.h"
#include "window/reconnect_form.h"

namespace {

// The main window's place and size, in twips, the last time it was seen in its normal state.
struct WindowGeometry {
  float left = 0, top = 0, width = 0, height = 0;
  bool known = false;
};
WindowGeometry g_mainNormal;

// Notes the main window's geometry while it is in its normal state: the window system may move
// or shrink a minimised window, and the give-up minimises it just before its notice.
void NoteMainWindowGeometry() {
  MainFormWindow& form = MainForm();
  if (form.WindowState != platform::vbNormal) return;
  g_mainNormal = {form.Left, form.Top, form.Width, form.Height, true};
}

// The give-up notice: topmost, centred on the main window's last normal geometry, shown modally.
void ShowGiveUpNotice() {
  OtherExitWindow& dialog = frmOtherExit();
  dialog.Label1.Caption = ReconnectGiveUpText;
  dialog.Topmost = true;
  WindowGeometry main = g_mainNormal;
  if (!main.known) {
    MainFormWindow& form = MainForm();
    main = {form.Left, form.Top, form.Width, form.Height, true};
  }
  dialog.Left = main.left + (main.width - dialog.Width) / 2;
  dialog.Top = main.top + (main.height - dialog.Height) / 2;
  dialog.Show(platform::vbModal);
}

}  // namespace

void ReconnectWindow::Form_Load() {
  ReconnectTries = 0;
  ReconnectCountdown = 0;
  g_mainNormal = {};
  NoteMainWindowGeometry();
  TimerReconnect.SetEnabled(true);
  TimerCount.SetEnabled(false);
}

void ReconnectWindow::TimerReconnect_Timer() {
  ReconnectCountdown = static_cast<std::int16_t>(ReconnectCountdown - 1);
  if (ReconnectCountdown >= 1) return;
  TimerReconnect.SetEnabled(false);
  ReconnectCountdown = 0;
  TimerCount.SetEnabled(true);
  Visible = false;
}

void ReconnectWindow::TimerCount_Timer() {
  NoteMainWindowGeometry();
  // An attempt that may still bring the server's answer runs on; the 10 s limit ends it.
  if (ConnectionAttemptInProgress()) return;
  if (ReconnectTries >= ReconnectRequestLimit) {
    // Stopped first: the return to the lobby pumps events, and the notice runs a modal loop.
    TimerCount.SetEnabled(false);
    SessionLog("reconnection given up after " + std::to_string(ReconnectTries) + " requests");
    ReturnToLobby();
    ShowGiveUpNotice();
    return;
  }
  if (InGame != 0) {
    // Only a request that really goes out on a new attempt counts.
    if (SendReconnectRequest(LoginMsg)) {
      ReconnectTries = static_cast<std::int16_t>(ReconnectTries + 1);
      SessionLog("reconnect request " + std::to_string(ReconnectTries) + " sent");
    }
    return;
  }
  // No game runs any more: the client goes back to the lobby as for a loss outside a match.
  TimerCount.SetEnabled(false);
  SessionLog("reconnection ended: no game is running any more");
  ConnectionLost();
}

void EndReconnection() {
  ReconnectWindow& form = frmReconnect();
  if (form.Loaded()) form.Unload();
}

void StopReconnection() {
  ReconnectWindow& form = frmReconnect();
  form.TimerReconnect.SetEnabled(false);
  form.TimerCount.SetEnabled(false);
}
