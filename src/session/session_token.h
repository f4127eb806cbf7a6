// The session token: two opaque bytes the server puts in bytes 260..261 of its blocks, which
// the client copies into every block it queues.
#pragma once

#include <array>
#include <cstdint>

#include "session/game_message.h"

// The client's copy; both bytes 0 at start.
extern std::array<std::uint8_t, 2> SessionToken;

// The dispatcher's first step for every received block: keep its token, unless it is the
// reconnect reply (type 29), which leaves the copy unchanged.
void KeepSessionToken(const GameMessage& received);
