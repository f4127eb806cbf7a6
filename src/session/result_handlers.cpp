// Still to come: each notes its block in the log.
#include "session/result_handlers.h"

#include "session/session_log.h"

void OnGameResult(const GameMessage& msg) { SessionLogBlock("game result", msg); }
void OnGoldChange(const GameMessage& msg) { SessionLogBlock("gold change", msg); }
