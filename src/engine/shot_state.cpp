// The start of a shot's recording.
#include "engine/shot_state.h"

void ClearRecording(const ShotState& state) {
  state.ReplayIndex = 0;
  state.FrameNo = 0;
  state.ReplayFrames.fill(ReplayFrame{});
}
