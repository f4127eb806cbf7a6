// The handlers of the blocks a match brings: game start, table actions, shots, verdicts,
// time-outs, results, departures, chat and gold. Each takes its block from the dispatcher.
#pragma once

#include "session/game_message.h"

void OnGameStart(const GameMessage& msg);     // type 1
void OnTableAction(const GameMessage& msg);   // type 2
void OnShotReport(const GameMessage& msg);    // type 3
void OnShotVerdict(const GameMessage& msg);   // type 4
void OnTurnTimeout(const GameMessage& msg);   // type 5
void OnGameResult(const GameMessage& msg);    // type 9
void OnPlayerLeft(const GameMessage& msg);    // type 16
void OnChatMessage(const GameMessage& msg);   // type 19
void OnUserLeft(const GameMessage& msg);      // type 21
void OnTableClosed(const GameMessage& msg);   // type 22
void OnGoldChange(const GameMessage& msg);    // type 92
