// A game's result (type 9) and a player's gold change (type 92).
#pragma once

#include "session/game_message.h"

void OnGameResult(const GameMessage& msg);  // type 9
void OnGoldChange(const GameMessage& msg);  // type 92
