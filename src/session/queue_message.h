// QueueMessage: the one entry through which the client queues its blocks for the server.
#pragma once

#include <string>

#include "session/game_message.h"

// Chat text waiting for the next chat block (UTF-8); written by the chat input, consumed and
// cleared by QueueMessage.
extern std::string PendingChatText;

// Queues one client block for the session timer's send pass. A chat block (type 19) first gets
// PendingChatText, cut to 100 characters, as GBK from byte 16 with zeros after it; with no
// pending text nothing is queued. Every block gets the session token in bytes 260..261, is
// copied into the send ring and opens the send gate. The buffer may be reused afterwards.
// With 127 blocks already waiting the block is refused and the refusal is logged.
void QueueMessage(GameMessage& msg);
