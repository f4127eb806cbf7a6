// Shared variables owned by the server session. The game flow writes the continue clock started
// at the end of a game and the reconnection counters cleared by the per-game reset; the
// dispatcher's handlers write the rest; the window, the game flow and the session read them.
// 16-bit booleans hold -1 for true and 0 for false.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Gate of the session timer's continue-clock pass (16-bit boolean).
extern std::int16_t ContinueClockOn;
// Ticks counted by the continue clock since it started.
extern std::int16_t ContinueClockTicks;
// Seconds the continue clock still shows; 10 when it starts.
extern std::int16_t ContinueCountdown;

// Reconnect requests sent since the reconnection started, and its start delay in ticks of the
// reconnection window's start timer (0 at the start, so the delay is one tick).
extern std::int16_t ReconnectTries;
extern std::int16_t ReconnectCountdown;

// 16-bit boolean: a login or reconnect reply was accepted; written by the dispatcher, cleared by
// the connection watch when the link is lost.
extern std::int16_t LoginOk;
// 16-bit boolean: a reconnect reply was accepted in this run (the dispatcher); lengthens the
// wait after the leave message. False at start-up.
extern std::int16_t ReconnectOk;
// Seat-information blocks counted since the last ResetSeats (the seat-information handler);
// reaching 3 runs the voice assignment, after which it is 4.
extern std::int16_t SeatedCount;
// Players shown at the table, 0..2: +1 per new seat information, -1 when one leaves; 0 after a
// session reset.
extern std::int16_t PlayersSeated;
// Address of the web panel's page from the last accepted login reply (only http:// or https://
// addresses are navigated to).
extern std::string WebAddress;
// 16-bit booleans: voice tags 0..3 already handed out by the voice assignment, per sex.
extern std::array<std::int16_t, 4> WomanVoiceUsed;
extern std::array<std::int16_t, 4> ManVoiceUsed;
// Games played and won in this session; written by the result handler, 0 after a session reset.
extern std::int16_t GamesPlayed;
extern std::int16_t GamesWon;
