// The handlers of the blocks that drive a match: the game start, the relayed table actions, the
// other client's shot report, the verdict on a shot and a relayed time-out. Each takes its block
// from the dispatcher.
#pragma once

#include "session/game_message.h"

void OnGameStart(const GameMessage& msg);     // type 1
void OnTableAction(const GameMessage& msg);   // type 2
void OnShotReport(const GameMessage& msg);    // type 3
void OnShotVerdict(const GameMessage& msg);   // type 4
void OnTurnTimeout(const GameMessage& msg);   // type 5
