// Posting notices to the lobby window.
#include "session/lobby_notices.h"

#include "shared/game_state.h"
#include "support/general_helpers.h"

// Posts a lobby notice without telling the caller whether it went out: every early return is
// silent.
void PostToLobby(std::int32_t code) {
  if (TestMode == 1) return;
  const platform::LobbyWindowId lobby = FindLobbyWindow();
  if (lobby == 0) return;
  platform::PostLobbyNotice(lobby, code, 0, 0);
}
