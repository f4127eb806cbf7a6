// The ways a table comes apart: a player left or lacks gold (type 16), a user left (type 21),
// the table was closed (type 22).
#pragma once

#include "session/game_message.h"

void OnPlayerLeft(const GameMessage& msg);  // type 16
void OnUserLeft(const GameMessage& msg);  // type 21
void OnTableClosed(const GameMessage& msg);  // type 22
