// Shared variables owned by the server session that the game flow writes: the continue clock
// started at the end of a game and the reconnection counters cleared by the per-game reset.
#pragma once

#include <cstdint>

// Gate of the session timer's continue-clock pass (16-bit boolean).
extern std::int16_t ContinueClockOn;
// Ticks counted by the continue clock since it started.
extern std::int16_t ContinueClockTicks;
// Seconds the continue clock still shows; 10 when it starts.
extern std::int16_t ContinueCountdown;

// Reconnection attempts made and the seconds shown until the next one.
extern std::int16_t ReconnectTries;
extern std::int16_t ReconnectCountdown;
