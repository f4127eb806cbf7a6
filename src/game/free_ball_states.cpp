// States 6 and 7: ball in hand.
#include "engine/frame_renderer.h"
#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "game/error_box.h"
#include "game/scene_objects.h"
#include "game/shot_outcome.h"
#include "game/state_error_latch.h"
#include "game/state_handlers.h"
#include "session/game_passes.h"
#include "session/outgoing_messages.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/window_state.h"
#include "window/main_form.h"

namespace {

// Where the cue ball goes when the shot clock runs out with the ball in hand.
constexpr std::int16_t kTimeoutPlaceX = -200;
constexpr std::int16_t kTimeoutPlaceY = 0;

StateErrorLatch freeBallError;

}  // namespace

void FreeBallInit() {
  if (CueSprite.Visible()) CueSprite.Visible(false);
  RenderFrame();
  GameState = StateFreeBall;
  // Only the own turn places the cue ball; the box runs events, so nothing follows it.
  if (ShotBlock.OpponentTurn != 0) {
    ShowErrorBox("FreeBallInit 错误！");
    return;
  }
  // The placement track of this turn starts empty.
  RestartPlaceSampling();
  // The placement pointer, or the default one while a panel lies under the pointer.
  platform::PictureBox& table = MainForm().PicTable;
  if (CustomCursor != 0) {
    table.MouseIcon = CursorIcons[1];
    table.MousePointer = platform::vbCustom;
  } else {
    table.MousePointer = platform::vbDefault;
  }
  CueSettingsEnabled = 1;
}

void FreeBall() {
  // Only the own turn's clock ends the turn here. On the opponent's turn the box shows and
  // nothing follows it: the box runs events, and a game start arriving meanwhile stands.
  const bool clockOut = AimTicks >= ShotClockTicks;
  const bool opponentsClock = clockOut && ShotBlock.OpponentTurn != 0;
  freeBallError.Check(opponentsClock, "FreeBall错误！");
  if (opponentsClock || !clockOut) {
    RenderChangedFrame();
    return;
  }
  if (ShotOutcome != OutcomeTimeout) {
    ShotOutcome = OutcomeTimeout;
    // The placement goes first, then the time-out.
    BallSet->BallTabPosition(0, Vec3{kTimeoutPlaceX, kTimeoutPlaceY, -double(BallRadius)});
    SendPointMessage(TableActionCuePlaced, kTimeoutPlaceX, kTimeoutPlaceY);
    SendTimeoutMessage(TimeoutWithBallInHand);
    GameState = StateShotFinished;
  }
  RenderFrame();
}
