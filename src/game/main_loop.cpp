// Main loop dispatch over (GameMode, GameState).
#include "game/main_loop.h"

#include "engine/frame_renderer.h"
#include "game/outcome_handling.h"
#include "game/shot_resolution.h"
#include "game/shot_rewind.h"
#include "game/state_handlers.h"
#include "platform/events/event_pump.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "window/main_form.h"

namespace {

std::uint64_t passes = 0;

}  // namespace

std::array<StateHandler, 19> GameStateHandlers = {
    nullptr,               // 0: not a state
    ReplayShot,            // 1: play back the recorded shot
    PlayersTakingAimInit,  // 2: own turn starts: aiming set-up
    PlayersTakingAim,      // 3: own player aims
    ShotFinishedInit,      // 4: shot over or turn lost: tidy up
    ProcessShotResult,     // 5: act on the shot's outcome
    FreeBallInit,          // 6: ball in hand set-up
    FreeBall,              // 7: own player places the cue ball
    nullptr,               // 8: never stored
    nullptr,               // 9: never stored
    nullptr,               // 10: never stored
    NewRackInit,           // 11: new rack
    ResolveShot,           // 12: simulate the shot to rest
    ShotReplayDone,        // 13: playback finished
    RestorePreviousShot,   // 14: rewind to the last verified shot
    WaitInMainLoop,        // 15: opponent's turn
    WaitInMainLoop,        // 16: wait for the echo of the own placement
    OpponentTurnInit,      // 17: opponent's turn starts
    WaitForRackStart,      // 18: new rack waits for the stakes
};

StateHandler StateHandlerFor(std::int32_t state) {
  if (state < 1 || state > 18) return nullptr;
  return GameStateHandlers[static_cast<std::size_t>(state)];
}

void WaitInMainLoop() {
  CueSettingsEnabled = 1;
  MainForm().PicTable.MousePointer = platform::vbDefault;
  RenderFrame();
}

std::uint64_t MainLoopPassCount() { return passes; }

void MainLoopPass() {
  ++passes;
  StateHandler handler = nullptr;
  if (GameMode > GameModeNone && GameMode <= GameModeMatch) handler = StateHandlerFor(GameState);
  if (handler != nullptr) handler();
  platform::DoEvents();
  // Without a state handler the loop idles until the next input, socket event or timer deadline.
  if (handler == nullptr && Running != 0) platform::IdleWait(platform::kLongestIdleWaitMs);
}

void RunMainLoop() {
  while (Running != 0) MainLoopPass();
}
