// The handlers of the blocks that drive a match: the game start, the relayed table actions, the
// other client's shot report, the verdict on a shot and a relayed time-out. Each takes its block
// from the dispatcher; a game start or table action whose seat names neither side is ignored.
#pragma once

#include <cstdint>

#include "session/game_message.h"

// The verdict codes of byte 11 of a verdict.
inline constexpr std::uint8_t VerdictOk = 1;        // the two clients' results agree
inline constexpr std::uint8_t VerdictMismatch = 2;  // they differ: both go back a shot
inline constexpr std::uint8_t VerdictResync = 4;    // after a reconnection: both go back a shot

// The most balls a rack holds; a game start naming no count in 1..16 gets this one.
inline constexpr std::int16_t FullRackBalls = 16;
// The highest cue elevation a received shot may carry.
inline constexpr std::int16_t MaxCueElevation = 16;

void OnGameStart(const GameMessage& msg);     // type 1 (game_start_handlers.cpp)
void OnTableAction(const GameMessage& msg);   // type 2 (table_action_handlers.cpp)
void OnShotReport(const GameMessage& msg);    // type 3 (shot_handlers.cpp)
void OnShotVerdict(const GameMessage& msg);   // type 4 (shot_handlers.cpp)
void OnTurnTimeout(const GameMessage& msg);   // type 5 (shot_handlers.cpp)
