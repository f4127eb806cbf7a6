// The session's log: one line per event worth knowing afterwards (refusals, lost connections,
// ignored blocks, and a match's game start, received shots, verdicts, rewinds and time-outs, so
// that a match can be followed), on standard error. Secrets never reach it: no line holds the login key, the
// proxy password, the raw command line, or the login or reconnect block.
#pragma once

#include <functional>
#include <string>

#include "session/game_message.h"

// Writes one line.
void SessionLog(const std::string& line);

// Sends the lines elsewhere (tests and fuzzing); an empty sink restores standard error.
void SetSessionLogSink(std::function<void(const std::string& line)> sink);

// Notes a block that is not acted on: its type, seat, small header fields and first payload
// bytes (never a login or reconnect block).
void SessionLogBlock(const char* name, const GameMessage& msg);
