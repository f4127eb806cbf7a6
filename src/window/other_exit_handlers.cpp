// The notice dialog's handlers.
#include "game/game_reset.h"
#include "platform/events/program_end.h"
#include "session/seats.h"
#include "session/session_reset.h"
#include "shared/game_state.h"
#include "support/general_helpers.h"
#include "window/main_form.h"
#include "window/other_exit_form.h"

namespace {

constexpr float kButtonWidth = 70, kButtonHeight = 30;

// The steps both buttons share: the table session, the seats and the game are reset, and the
// dialog goes.
void LeaveTable(OtherExitWindow& dialog) {
  TableResetDone = 0;
  ResetSession();
  ResetSeats();
  ResetGameState();
  dialog.Unload();
}

}  // namespace

void OtherExitWindow::Form_Load() {
  // The see-through look (opacity 200 of 255) belongs to one old desktop system only; on every
  // other system, this one included, the dialog is opaque.
  imgOK.Width = kButtonWidth;
  imgOK.Height = kButtonHeight;
  imgCancel.Width = kButtonWidth;
  imgCancel.Height = kButtonHeight;
}

void OtherExitWindow::imgCancel_Click() {
  if (TestMode == 1) return;
  LeaveTable(*this);
  if (FindLobbyWindow() == 0) platform::EndProgram(0);
  MainForm().WindowState = platform::vbMinimized;
  RestoreLobbyWindow();
}

void OtherExitWindow::imgOK_Click() {
  if (TestMode == 1) return;
  LeaveTable(*this);
  if (FindLobbyWindow() != 0) {
    MainForm().WindowState = platform::vbMinimized;
    RestoreLobbyWindow();
  }
  Running = 0;
}
