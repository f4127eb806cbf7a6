// States 2 and 3: the own turn's aiming set-up and the aiming itself.
#include "engine/aiming_guides.h"
#include "engine/frame_renderer.h"
#include "engine/scene_sprites.h"
#include "game/scene_objects.h"
#include "game/shot_outcome.h"
#include "game/state_error_latch.h"
#include "game/state_handlers.h"
#include "game/turn_marks.h"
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
  // 1.
  if (AbortGame == -1) return;
  // 2.
  InfoTextB.Visible = 0;
  // 3.
  platform::PictureBox& table = MainForm().PicTable;
  if (CustomCursor != 0) {
    table.MouseIcon = CursorIcons[0];
    table.MousePointer = platform::vbCustom;
  } else {
    table.MousePointer = platform::vbDefault;
    table.MouseIcon = platform::Picture();
  }
  // 4.
  RenderFrame();
  // 5. Only the own turn aims; the state stays as it is.
  aimInitError.Check(ShotBlock.OpponentTurn != 0, "PlayersTakingAimInit 函数错误！");
  if (ShotBlock.OpponentTurn != 0) return;
  // 6.
  GameState = StateAiming;
  ShowOwnTurnMark();
}

void PlayersTakingAim() {
  // 1.
  if (AbortGame == -1) return;
  // 2.
  RenderFrame();
  // 3.
  aimError.Check(ShotBlock.OpponentTurn != 0, "PlayersTakingAim 函数错误！");
  if (ShotBlock.OpponentTurn != 0) return;
  // 4.
  if (AimEnabled == 0) {
    CueSprite.Visible(false);
    MainForm().PicTable.MousePointer = platform::vbDefault;
    return;
  }
  // 5. The cue follows the aim point; the guide line and the ghost ball follow the pointer.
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
  // 6. The shot clock.
  if (AimTicks >= ShotClockTicks && ShotBlock.OpponentTurn == 0 && ShotOutcome != OutcomeTimeout) {
    ShotOutcome = OutcomeTimeout;
    SendTimeoutMessage(TimeoutWhileAiming);
    GameState = StateShotFinished;
  }
}
