// ShotRecord: the record of one shot, as it is simulated, judged, kept in the history ring,
// reported to the server and restored by a rewind.
#pragma once

#include <array>
#include <cstdint>

#include "shared/value_types.h"

// The full power bar: where the bar stands after a playback and at the start of a game.
inline constexpr std::int16_t FullPowerBar = 103;

struct ShotRecord {
  std::int16_t ShotNo = 0;         // number of the shot in the rack (ShotsThisRack when judged); 0 = the break
  std::int16_t OpponentTurn = 0;   // the turn flag: 0 own shot and turn, 1 the opponent's
  std::int16_t BallsOnTable = 0;   // balls left on the table after the shot, the cue ball counted
  std::int16_t ShotPower = 0;      // power 0..FullPowerBar of a received shot
  std::int16_t ShotElevation = 0;  // cue elevation 0..16
  float SpinX = 0.0f;              // strike-point marker of a received shot, power-panel pixels
  float SpinY = 0.0f;
  std::int16_t FirstBallHit = 0;   // first object ball the cue ball touched; 0 = none
  std::int16_t PottedCount = 0;    // balls pocketed in the shot
  std::array<Vec3, 16> Positions{};        // each ball's centre at rest after the shot
  std::array<std::int16_t, 16> PottedList{};  // pocketed ball numbers in the order they fell
  std::array<Vec3, 3> VelocityParts{};     // the cue ball's three velocity parts at the strike
  std::int16_t CushionTouched = 0;         // 16-bit boolean: some ball touched a cushion
  std::array<std::uint8_t, 16> OnTable{};  // per ball: 1 on the table, 0 pocketed
  std::int32_t Outcome = 0;                // outcome code after judging
  std::uint8_t FoulOwner = 0;              // FoulOwner after judging
  std::uint8_t ComboCount = 0;             // ComboCount when the shot was judged
  Vec3 SpinAxis{};                         // spin axis of a received shot
};
