// States 2 and 3: the own turn's aiming set-up and the aiming itself.
#include "engine/aiming_guides.h"
#include "engine/frame_renderer.h"
#include "engine/scene_sprites.h"
#include "game/scene_objects.h"
#include "game/shot_outcome.h"
#include "game/state_error_latch.h"
#include "game/state_handlers.h"
#include "game/turn_marks.h"
#include "session/game_passes.h"
#include "session/outgoing_messages.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/window_state.h"
#include "window/main_form.h"

namespace {

StateErrorLatch aimInitError;
StateErrorLatch aimError;

}  // namespace

void PlayersTakingAimInit() {
  // A pending rewind: the rewind's state follows.
  if (AbortGame == -1) return;
  // The information line over the table goes.
  InfoTextB.Visible = 0;
  // The aiming pointer, or the default one while a panel lies under the pointer.
  platform::PictureBox& table = MainForm().PicTable;
  if (CustomCursor != 0) {
    table.MouseIcon = CursorIcons[0];
    table.MousePointer = platform::vbCustom;
  } else {
    table.MousePointer = platform::vbDefault;
    table.MouseIcon = platform::Picture();
  }
  RenderFrame();
  // Only the own turn aims. On the opponent's turn the box shows and the state stays; the box
  // runs events, so whatever arrives meanwhile is left as it is.
  const bool opponentsTurn = ShotBlock.OpponentTurn != 0;
  aimInitError.Check(opponentsTurn, "PlayersTakingAimInit 函数错误！");
  if (opponentsTurn) return;
  // The aim track of this turn starts empty.
  RestartAimSampling();
  GameState = StateAiming;
  ShowOwnTurnMark();
}

void PlayersTakingAim() {
  // A pending rewind: the rewind's state follows.
  if (AbortGame == -1) return;
  RenderChangedFrame();
  // Only the own turn aims; after the box nothing more happens in this pass.
  const bool opponentsTurn = ShotBlock.OpponentTurn != 0;
  aimError.Check(opponentsTurn, "PlayersTakingAim 函数错误！");
  if (opponentsTurn) return;
  // With aiming switched off the cue goes and the session timer keeps the shot clock.
  if (AimEnabled == 0) {
    CueSprite.Visible(false);
    MainForm().PicTable.MousePointer = platform::vbDefault;
    return;
  }
  // The cue follows the aim point; the guide line and the ghost ball follow the pointer.
  if (CustomCursor != 0) {
    PlaceCueSprite(*BallSet, MouseTablePoint);
    CueSprite.Visible(true);
    if (MouseOverTable != 0) {
      PlaceAimLine(BallSet->BallPicPosition(0), Vec2{MouseX, MouseY});
      GhostBallSprite.SetSpriteTranslate(double(MouseX) - 16, double(MouseY) - 16);
      GhostBallSprite.Visible(true);
    } else {
      GuideLineSprite.Visible(false);
      GhostBallSprite.Visible(false);
    }
  }
  // The shot clock ran out: the turn is over and the server is told, once.
  if (AimTicks >= ShotClockTicks && ShotBlock.OpponentTurn == 0 && ShotOutcome != OutcomeTimeout) {
    ShotOutcome = OutcomeTimeout;
    SendTimeoutMessage(TimeoutWhileAiming);
    GameState = StateShotFinished;
  }
}
