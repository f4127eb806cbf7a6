// The match's handlers: for now each notes its block in the log, so that a session can be
// followed; what they act on comes with the match.
#include "session/match_handlers.h"

#include "session/session_log.h"

void OnGameStart(const GameMessage& msg) { SessionLogBlock("game start", msg); }
void OnTableAction(const GameMessage& msg) { SessionLogBlock("table action", msg); }
void OnShotReport(const GameMessage& msg) { SessionLogBlock("shot report", msg); }
void OnShotVerdict(const GameMessage& msg) { SessionLogBlock("shot verdict", msg); }
void OnTurnTimeout(const GameMessage& msg) { SessionLogBlock("turn time-out", msg); }
