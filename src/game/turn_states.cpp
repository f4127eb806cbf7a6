// States 17, 4 and 13: the opponent's turn starts, a shot is tidied up, a playback ends.
#include "engine/frame_renderer.h"
#include "engine/scene_sprites.h"
#include "game/state_handlers.h"
#include "game/turn_marks.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "window/group_panels.h"
#include "shared/screen_scale.h"

namespace {

// The strike-point marker's place with the strike point at the centre of the cue-ball disc.
constexpr float kSpinMarkerCentre = 46;

}  // namespace

void OpponentTurnInit() {
  ShowOpponentTurnMark();
  GameState = StateOpponentTurn;
}

void ShotFinishedInit() {
  // The cue settings may change again, the elevation is flat and the strike point returns to
  // the centre of the cue-ball disc.
  CueSettingsEnabled = 1;
  CueElevation = 0;
  SpinMarkerX = kSpinMarkerCentre * ScaleX;
  SpinMarkerY = kSpinMarkerCentre * ScaleY;
  if (GuideLineSprite.Visible()) GuideLineSprite.Visible(false);
  if (GhostBallSprite.Visible()) GhostBallSprite.Visible(false);
  // The group panels show the groups the shot may have set.
  UpdateGroupPanels();
  RenderFrame();
  GameState = StateShotResult;
}

void ShotReplayDone() {
  RenderFrame();
  GameState = StateShotFinished;
}
