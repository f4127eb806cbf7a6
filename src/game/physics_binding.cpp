// The client's binding of the simulation state.
#include "game/physics_binding.h"

#include "engine/table_constants.h"
#include "shared/game_state.h"
#include "shared/shot_scope.h"
#include "shared/screen_scale.h"

// Binds the shared variables by position, so a change in the order of ShotState's members must be
// matched here; two swapped variables of one type would still compile.
ShotState ClientShotState() {
  return ShotState{BallCount,    PowerBarValue, CueElevation, SpinMarkerX,  SpinMarkerY,
                   ScaleX,       ScaleY,        AimTarget,    AbortGame,    GameState,
                   FrameNo,      ReplayIndex,   ReplayFrames, ShotBlock,    PocketedList,
                   CushionTouchedInShot,        FirstBallHit};
}
