// Simulating a started shot to rest, frame by frame, as the shot resolution does it.
#pragma once

#include <functional>

#include "engine/ball_set.h"
#include "engine/collision_controller.h"

// The frames a shot may run: the recording's 501, indices 0 to 500.
inline constexpr int kMaxShotFrames = kReplayFrameCount;

// Clears the shot's bookkeeping before it is simulated: CushionTouchedInShot, FirstBallHit and
// all of PocketedList.
void ClearShotBookkeeping(const ShotState& state);

// Runs the started shot to rest: the collision pass, the motion step (which records frame
// FrameNo) and FrameNo += 1, while a ball moves. afterFrame, when given, runs after each frame.
// Returns the number of frames simulated.
int SimulateShotToRest(Cls_Ball& balls, Cls_CollisionController& collisions,
                       const std::function<void()>& afterFrame = {});
