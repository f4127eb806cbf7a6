// The shot resolution (state 12): the started shot is simulated to rest in one pass and recorded;
// the shot record is filled from the balls at rest; a match shot is then judged, kept in the
// history ring and reported to the server, and the next state is chosen.
#pragma once

#include <array>
#include <cstdint>

#include "shared/value_types.h"

// What the ball set and the collision pass hold once every ball has come to rest.
struct ShotAtRest {
  std::array<Vec3, 16> Centres{};               // each ball's centre, table units
  std::array<bool, 16> InPocket{};              // the ball's pocket number is above 0
  std::array<std::int16_t, 17> PocketedList{};  // entry 0 the count, entries 1.. the balls in order
  std::int16_t CushionTouchedInShot = 0;        // 16-bit boolean: some ball touched a cushion
  std::int16_t FirstBallHit = 0;                // first object ball the cue ball touched; 0 = none
};

// Fills ShotBlock: pocketed count and list, cushion, first ball hit, the 16 positions and
// on-table flags, ShotNo := ShotsThisRack and BallsOnTable := BallCount less the pocketed balls.
void FillShotRecord(const ShotAtRest& rest);

// After the record is filled. Practice: state 1 (playback). Match: a cleared table is outcome 512
// without judging; otherwise the shot is judged and its record enters the history ring. Then
// the report or check is queued, ShotsThisRack counts the shot, and the state becomes 1, or 4
// when the shot clock had run out (the frames are then not played back).
void JudgeAndReportShot();

// The handler of state 12: nothing while a rewind is pending; otherwise the turn marks and the
// guides go, the shot is simulated to rest, recorded, filled in, judged and reported as above,
// and the playback is made ready (the first pocketing to animate, the cue's sound).
void ResolveShot();
