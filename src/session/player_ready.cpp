// Type 23, a player's ready mark.
#include "game/game_reset.h"
#include "session/dispatcher.h"
#include "session/seats.h"
#include "session/wire_text_fields.h"
#include "shared/game_state.h"
#include "shared/players.h"
#include "window/main_form.h"

// Marks the seat whose account equals the block's name as ready, then resets the table if the
// other seat's mark is showing.
void OnPlayerReady(const GameMessage& msg) {
  MainFormWindow& form = MainForm();
  if (msg.FlagByte() == 1) {
    const std::string name = ReadByteText(msg, 16, 31);
    for (int i = 0; i < 2; ++i) {
      if (Players[static_cast<std::size_t>(i)].Account == name && form.Nid.Exists(i) &&
          !form.Nid(i).Caption.get().empty()) {
        form.OK.Load(i).Visible = true;
        form.OK(i).ZOrder(0);
      }
    }
  }
  // Tested whatever the flag says, so a mark left visible by an earlier block brings the reset
  // again.
  if (form.OK.Exists(1) && form.OK(1).Visible) {
    ResetGameState();
    ResetSeats();
    TableResetDone = -1;
  }
}
