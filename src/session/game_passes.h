// The game passes of the session timer's tick, in their places between the transport passes.
// They keep a match in step with the other client; the match brings their work, and until then
// each does only what the session needs.
#pragma once

#include <cstdint>

// Tick counter, (value + 1) mod 100 every tick; the track sampling runs on its even ticks.
extern std::uint8_t TickMod100;

// Blinks the chat button after the other seat chatted (runs every 8 ticks while gated).
void BlinkPass();
// Counts the continue clock down after a match.
void ContinueClockPass();
// Advances TickMod100.
void AdvanceTickCounter();
// Starts the next received shot when it is the opponent's turn.
void ReceivedShotStartPass();
// Samples the aim and placement tracks and runs the shot clock in a match; false when the shot
// clock expired on the own turn, which skips the remote track replay and the stake countdown.
bool TrackSamplingAndShotClockPass();
// Replays the other player's tracks, one point per tick.
void RemoteTrackReplayPass();
// Counts the stake panel down.
void StakeCountdownPass();
