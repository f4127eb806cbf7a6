// Still to come: each notes its block in the log.
#include "session/departure_handlers.h"

#include "session/session_log.h"

void OnPlayerLeft(const GameMessage& msg) { SessionLogBlock("player left", msg); }
void OnUserLeft(const GameMessage& msg) { SessionLogBlock("user left", msg); }
void OnTableClosed(const GameMessage& msg) { SessionLogBlock("table closed", msg); }
