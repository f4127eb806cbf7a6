// The shot-scope state: filled by the collision pass while a shot is simulated, read by the shot
// resolution, played back from the recording. Cleared when a shot starts.
#pragma once

#include <cstdint>

#include "engine/replay_frame.h"
#include "engine/shot_state.h"

// Element 0 the count of balls pocketed in the shot, elements 1.. the ball numbers in order.
extern PocketedListArray PocketedList;
// 16-bit boolean: a ball struck a cushion during the shot.
extern std::int16_t CushionTouchedInShot;
// The first object ball the cue ball struck; 0 = none.
extern std::int16_t FirstBallHit;
// ReplayFrames(0 To 500): the recorded frames of the current shot.
extern ReplayRecording ReplayFrames;
