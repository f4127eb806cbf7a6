// State 1: playing back the recorded shot.
#include "engine/frame_renderer.h"
#include "engine/scene_sprites.h"
#include "game/scene_objects.h"
#include "game/state_handlers.h"
#include "platform/events/event_pump.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/shot_scope.h"
#include "shared/window_state.h"

namespace {

// An idle pocket animation: its first cell of the sheet.
constexpr Rect kPocketAnimIdle{0, 0, 80, 80};

}  // namespace

void ApplyReplayFrame(const ReplayFrame& frame) {
  for (int i = 0; i < BallSet->LoopCount(); ++i) BallSet->BallMatrix(i, frame.BallMatrices[static_cast<std::size_t>(i)]);
  BallSet->BBC = frame.BallHitFlag;
  BallSet->BTC = frame.CushionHitFlag;
  BallSet->BPC = frame.PocketFlag;
}

void ReplayShot() {
  // The pocket animations stop.
  for (std::size_t p = 0; p < 6; ++p) {
    PocketAnimRect[p] = kPocketAnimIdle;
    PocketAnimFrame[p] = 0;
  }
  if (CueSprite.Visible()) CueSprite.Visible(false);
  // One recorded frame per presented frame, events between frames. A new state ends the
  // playback after the current frame (a rewind's verdict stores the rewind's state with
  // AbortGame, so it ends here too and the power bar fills below); AbortGame alone, still in
  // the playback's state, returns at once with the power bar as it is.
  while (GameState == StateReplayShot) {
    if (AbortGame == -1) return;
    if (FrameNo != 0 && ReplayIndex < FrameNo && ReplayIndex >= 0 && ReplayIndex < kReplayFrameCount) {
      ApplyReplayFrame(ReplayFrames[static_cast<std::size_t>(ReplayIndex)]);
      RenderFrame();
      ReplayIndex = static_cast<std::int16_t>(ReplayIndex + 1);
    } else {
      GameState = StateReplayDone;
    }
    platform::DoEvents();
  }
  // The power bar is full again for the next shot.
  PowerBarValue = FullPowerBar;
}
