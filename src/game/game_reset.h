// The per-game reset: the window's and the game flow's per-game state back to a fresh table,
// between games, when a player leaves or quits, when the client returns to the lobby. The ball
// set, the game state and mode, the shot history and the session are left as they are.
#pragma once

void ResetGameState();
