// The send ring: blocks queued for the server wait here until the session timer's send pass
// takes them, one block per 50 ms tick.
//
// A ring of exactly 128 blocks. The bytes held are (write - read + size) mod size, and
// read = write means empty, so at most 127 blocks can wait; QueueMessage refuses one more.
// Blocks are written and read whole from multiples of 272, so a block never wraps.
#pragma once

#include <array>
#include <cstdint>

#include "session/game_message.h"

inline constexpr std::int32_t RingSize = 128 * static_cast<std::int32_t>(GameMessageSize);  // 34816

extern std::array<std::uint8_t, RingSize> SendRing;
extern std::int32_t SendRingRead;   // next byte the send pass takes; 0 at start and after a session reset
extern std::int32_t SendRingWrite;  // next byte QueueMessage writes

// Send gate: 16-bit boolean, true while blocks may wait; the send pass clears it on an empty ring.
extern std::int16_t SendPending;
// Session-timer ticks since the send pass last ran.
extern std::int32_t SendTicks;

// Number of bytes a ring holds between its read and write positions.
std::int32_t RingBytesHeld(std::int32_t read, std::int32_t write);
