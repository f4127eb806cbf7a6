// DispatchServerMessage: every block the server sends, one per receive pass, in arrival order.
// The session token is kept first (from every block but the reconnect reply), then at most one
// handler runs, chosen by the type in the order 92, 1, 2, 3, 4, 5, 9, 16, 18, 19, 20, 21, 22,
// 23, 29. Any other type changes nothing more and is logged once per type.
#pragma once

#include "session/game_message.h"

void DispatchServerMessage(const GameMessage& msg);

// The handlers of the session's own blocks.
void OnLoginReply(const GameMessage& msg);      // type 18
void OnSeatInfo(const GameMessage& msg);        // type 20
void OnPlayerReady(const GameMessage& msg);     // type 23
void OnReconnectReply(const GameMessage& msg);  // type 29

// Forgets which unknown types have been logged (tests).
void ResetUnknownTypeLog();
