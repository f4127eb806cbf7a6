// The chat line of the table (type 19): system lines, lines to everybody and directed lines,
// with the quick phrase's voice.
#pragma once

#include "session/game_message.h"

void OnChatMessage(const GameMessage& msg);  // type 19
