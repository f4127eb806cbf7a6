// The game passes of the session timer's tick, in their places between the transport passes.
// They keep a match in step with the other client: the chat button blinks, the continue clock
// counts down after a match, the next received shot starts, the own aim and placement are
// sampled and sent as tracks, the 20 s shot clock runs, the other player's tracks are replayed
// and the stake panel counts down.
#pragma once

#include <array>
#include <cstdint>

#include "platform/events/clock.h"
#include "shared/value_types.h"

// Tick counter, (value + 1) mod 100 every tick; the track sampling runs on its even ticks.
extern std::uint8_t TickMod100;

// 16-bit boolean: the chat button's current blink phase, toggled per blink step; false at start.
extern std::int16_t BlinkPhase;

// When the continue clock last stepped, on the program's monotonic clock; 0 at start.
extern platform::Millis ContinueClockMark;
// The continue clock steps once a second.
inline constexpr platform::Millis ContinueClockStepMs = 1000;

// Points of the own aim (state 3) and cue-ball placement (state 7) sampled on every even tick;
// the tenth sends the ten as a track and the count starts again.
inline constexpr std::int16_t TrackPointCount = 10;
extern std::array<Vec3, TrackPointCount> AimHistory;
extern std::int16_t AimHistoryCount;  // points held, 0..9
extern std::array<Vec3, TrackPointCount> PlaceHistory;
extern std::int16_t PlaceHistoryCount;  // points held, 0..9

// Ticks counted while the stake panel shows; the countdown steps on every twentieth. Wraps to 0
// on reaching RateTickWrap.
extern std::int32_t RateTickCount;
inline constexpr std::int32_t RateTicksPerSecond = 20;
inline constexpr std::int32_t RateTickWrap = 999999;

// The own aiming begins: the aim track starts empty, so no points of an earlier turn are sent.
void RestartAimSampling();
// The own placement of the cue ball begins: the placement track starts empty.
void RestartPlaceSampling();

// Blinks the chat button after the other seat chatted (runs every 8 ticks while gated).
void BlinkPass();
// Counts the continue clock down after a match, once a second; at 0 the table is reset when that
// has not been done and the ready command goes out.
void ContinueClockPass();
// Advances TickMod100.
void AdvanceTickCounter();
// Starts the next received shot when it is the opponent's turn.
void ReceivedShotStartPass();
// Samples the aim and placement tracks and runs the shot clock in a match; false when the shot
// clock expired on the own turn, which skips the remote track replay and the stake countdown.
// While a reconnection runs the shot clock holds its value.
bool TrackSamplingAndShotClockPass();
// Replays the other player's tracks, one point per tick.
void RemoteTrackReplayPass();
// Counts the stake panel down; at 0 this client proposes the dot's option or accepts the other
// player's offer.
void StakeCountdownPass();
