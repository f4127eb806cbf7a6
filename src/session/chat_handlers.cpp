// Still to come: each notes its block in the log.
#include "session/chat_handlers.h"

#include "session/session_log.h"

void OnChatMessage(const GameMessage& msg) { SessionLogBlock("chat", msg); }
