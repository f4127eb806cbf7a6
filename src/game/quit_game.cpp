// The orderly exit from a table.
#include "game/quit_game.h"

#include "game/game_reset.h"
#include "platform/events/program_end.h"
#include "session/outgoing_messages.h"
#include "session/seats.h"
#include "session/session_reset.h"
#include "session/session_socket.h"
#include "session/session_timer.h"
#include "shared/game_state.h"
#include "support/general_helpers.h"
#include "window/main_form.h"

void QuitGame() {
  // The leave message waits, pumping events: a second confirmation meanwhile changes nothing.
  static bool quitting = false;
  if (quitting) return;
  quitting = true;
  struct Done {
    ~Done() { quitting = false; }  // reached only when the end unwinds (the tests' end)
  } done;

  if (TestMode != 1) {
    InGame = 0;
    if (Winsock1().State() == platform::sckConnected) {
      WatchConnection = 0;
      WatchTicks = 0;
      SendLeaveGame();
    }
    TableResetDone = 0;
    ResetSession();
    ResetSeats();
    ResetGameState();
    if (FindLobbyWindow() != 0) {
      MainForm().WindowState = platform::vbMinimized;
      RestoreLobbyWindow();
    }
  }
  Running = 0;
  MainForm().Unload();
  // The unload handler ends the program; without one, the program ends here.
  platform::EndProgram(0);
}
