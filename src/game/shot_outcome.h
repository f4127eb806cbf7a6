// Outcome codes of a shot (ShotOutcome), one value at a time.
#pragma once

#include <cstdint>

inline constexpr std::int32_t OutcomePot = 1;            // a ball of the shooter's group fell; the shooter stays
inline constexpr std::int32_t OutcomeTimeout = 2;        // the shot clock ran out; no shot was judged
inline constexpr std::int32_t OutcomeMiss = 4;           // legal shot, nothing of the own group fell; the turn passes
inline constexpr std::int32_t OutcomeFailedBreak = 8;    // racked again, the other player breaks
inline constexpr std::int32_t OutcomeFoul = 16;          // nothing touched, a wrong first ball, or a miss without a cushion
inline constexpr std::int32_t OutcomeScratch = 32;       // the cue ball was pocketed
inline constexpr std::int32_t OutcomeShootAgain = 256;   // a legal miss by the player holding the two-shot chance
inline constexpr std::int32_t OutcomeRackOver = 512;     // the black ball fell, or no ball is left
inline constexpr std::int32_t OutcomeHandled = 1024;     // handled; nothing pending
inline constexpr std::int32_t OutcomeCueBallAlone = 2048;  // cue ball alone pocketed on the open table after the break

// FoulOwner values: who committed the last foul.
inline constexpr std::uint8_t FoulByNobody = 0;
inline constexpr std::uint8_t FoulByOpponent = 1;  // the own player has the two-shot chance
inline constexpr std::uint8_t FoulByOwnPlayer = 2;  // the opponent has it
