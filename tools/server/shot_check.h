// The comparison behind a verdict: the watching client's own result of a shot (its shot check,
// type 4) against the shooter's report (type 3). The two blocks place the balls differently, so
// they are compared field by field, not byte by byte.
#pragma once

#include <string>

#include "session/game_message.h"

// Where the fields of the two blocks stand.
inline constexpr std::size_t ShotBallsOnTableOffset = 8;
inline constexpr std::size_t ReportBallsOffset = 22;  // ball i at 22 + 6i .. 26 + 6i
inline constexpr std::size_t CheckBallsOffset = 16;   // ball i at 16 + 6i .. 20 + 6i
inline constexpr std::size_t ShotBallBytes = 6;
inline constexpr std::size_t ShotBallCount = 16;
inline constexpr std::size_t ShotTailFirst = 164;  // outcome, cushion, first ball, potted count
inline constexpr std::size_t ShotTailLast = 199;   // ... and the potted list, two bytes a ball
inline constexpr std::size_t ShotOutcomeOffset = 164;
inline constexpr std::size_t ShotCushionOffset = 165;
inline constexpr std::size_t ShotFirstBallOffset = 166;
inline constexpr std::size_t ShotPottedCountOffset = 167;
inline constexpr std::size_t ShotPottedListOffset = 168;

// The wire outcome code of a shot that ends the rack.
inline constexpr std::uint8_t WireOutcomeRackOver = 7;

// The first field in which the check differs from the report ("balls on the table", "ball 3
// position", "ball 3 on the table", "outcome", "cushion", "first ball hit", "potted count",
// "potted list"); empty when the two agree.
std::string ShotCheckDifference(const GameMessage& report, const GameMessage& check);
