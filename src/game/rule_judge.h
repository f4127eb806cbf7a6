// The eight-ball rule judge: the outcome of a match shot from the facts of its record.
//
// Both clients judge every match shot the same way, so the rule order below is fixed. The judge
// gives the outcome code, assigns the groups on the open table, applies the two-shot rule and
// marks whether the shooter has just won by the black ball; the match winner comes from the
// server's result message.
#pragma once

#include <array>
#include <cstdint>

// BallGroup of the cue ball and the black ball; object balls give GroupSolids or GroupStripes.
inline constexpr std::int32_t BallGroupCue = 4;
inline constexpr std::int32_t BallGroupBlack = 8;

inline constexpr std::int16_t CueBall = 0;
inline constexpr std::int16_t BlackBall = 8;

// A list of ball numbers; every operation reads only its first count entries (at most 16).
using BallList = std::array<std::int16_t, 16>;

// 4 for the cue ball, 2 for the solids 1..7, 8 for the black ball, 1 for the stripes 9..15;
// any other number shows "Error Ball Number!" and gives 0.
std::int32_t BallGroup(std::int16_t ball);

// Appends, in ascending order, the balls 0..15 whose OnTable flag is 1. The list has room for
// all 16 balls, whatever the record's BallsOnTable says.
void CollectBallsOnTable(const std::array<std::uint8_t, 16>& onTable, BallList& list);

// How many of the first count entries belong to group (used on the balls on the table).
std::int16_t CountBallsOfGroup(std::int16_t count, const BallList& list, std::int32_t group);
// The same count over the pocketed list.
std::int16_t CountPottedOfGroup(std::int16_t count, const BallList& list, std::int32_t group);
// Whether the black ball (8) or the cue ball (0) is among the first count entries.
bool ListHasEightBall(std::int16_t count, const BallList& list);
bool ListHasCueBall(std::int16_t count, const BallList& list);

// The rules once both groups are set, for the shooter's group; the first rule that applies
// wins. Reads ShotOutcome (an expired shot clock stays 2) and may set ShooterWon.
std::int32_t JudgeShot(std::int16_t pottedCount, const BallList& pottedList, std::int16_t ballsOnTable,
                       const BallList& ballsOnTableList, std::int16_t firstBallHit, std::int32_t shooterGroup,
                       std::int16_t cushionTouched);

// Judges the current shot (ShotBlock) in a match: the balls on the table, then the rules with
// groups set or the open-table rules, then the two-shot rule. Sets ShotOutcome, FoulOwner,
// ShooterWon, both players' groups and GroupPanelState.
void JudgeMatchShot();
