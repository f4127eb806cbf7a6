// The simulation loop of a shot.
#include "engine/shot_simulation.h"

void ClearShotBookkeeping(const ShotState& state) {
  state.CushionTouchedInShot = 0;
  state.FirstBallHit = 0;
  state.PocketedList.fill(0);
}

int SimulateShotToRest(Cls_Ball& balls, Cls_CollisionController& collisions, const std::function<void()>& afterFrame) {
  const ShotState& state = balls.State();
  int frames = 0;
  do {
    collisions.RunCollisions();
    balls.NextFrame();
    state.FrameNo = static_cast<std::int16_t>(state.FrameNo + 1);
    ++frames;
    // The recording ends with frame 500: a shot still moving then stops there, the same way on
    // both clients, so that no frame runs past the recording.
    if (balls.AnyBallInMotion() != 0 && state.FrameNo >= kMaxShotFrames) balls.StopAllBalls();
    if (afterFrame) afterFrame();
  } while (balls.AnyBallInMotion() != 0);
  return frames;
}
