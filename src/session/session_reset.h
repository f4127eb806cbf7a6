// Ending the table session and handing the player back to the lobby.
#pragma once

#include "session/game_message.h"

// Ends the table session: gates off, the session timer stopped (until a running tick ends), the
// socket closed, a reconnection under way stopped, both seats and cards emptied, the history
// file deleted, the rings emptied, the window minimised, the Start button in its start look.
void ResetSession();

// Minimises the main window, restores the lobby window (the program ends when it is missing)
// and resets the session, seats and game. The client stays idle, with no connection.
void ReturnToLobby();

// Asks the server to take the client back after a loss in a match: the login block becomes the
// reconnect block and is sent on a new connection, directly or through the proxy. An attempt
// still in progress is left to run rather than started again. True when a new attempt carrying
// the request was started; false when one was still in progress or there is no way to connect.
bool SendReconnectRequest(GameMessage& block);
