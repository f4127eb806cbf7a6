// The receive ring: bytes from the game server wait here, in arrival order, until the session
// timer's receive pass takes them one whole block at a time.
//
// Like the send ring, 128 blocks of 272 bytes; read = write means empty, so 34815 bytes at most
// can be held. The arrival event writes byte by byte; the receive pass reads whole blocks from
// multiples of 272, so a block never wraps.
#pragma once

#include <array>
#include <cstdint>

#include "session/game_message.h"
#include "session/send_ring.h"

extern std::array<std::uint8_t, RingSize> RecvRing;
extern std::int32_t RecvRingRead;   // next byte the receive pass takes; 0 at start and after a session reset
extern std::int32_t RecvRingWrite;  // next byte the arrival event writes

// The block the receive pass hands to the dispatcher.
extern GameMessage RecvMsg;

// Receive gate: 16-bit boolean, set by every arrival and never cleared by the pass itself.
extern std::int16_t ReceivePending;
// Session-timer ticks since the receive pass last ran.
extern std::int32_t RecvTicks;

// Stores arriving game bytes in order; a full ring ends the program after one log line.
void StoreReceivedBytes(const std::uint8_t* bytes, std::size_t count);

// Drops a partial block at the end of the ring (left by a connection that has ended), keeping
// every whole block.
void DropPartialReceivedBlock();
