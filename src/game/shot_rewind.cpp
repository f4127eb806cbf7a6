// RestorePreviousShot, and the restart of a rack that has no confirmed shot to go back to.
#include "game/shot_rewind.h"

#include <string>

#include "engine/frame_renderer.h"
#include "engine/scene_sprites.h"
#include "game/outcome_handling.h"
#include "game/scene_objects.h"
#include "game/shot_history.h"
#include "game/shot_outcome.h"
#include "game/state_handlers.h"
#include "session/session_log.h"
#include "shared/game_state.h"
#include "shared/game_states.h"

std::int16_t RackStartTurn = 0;

namespace {

// Nothing of this rack was confirmed: the rack starts again from the rack's own start, with the
// breaker it started with, and goes on as a new rack does.
void RestartRack() {
  ShotBlock.OpponentTurn = RackStartTurn;
  ShotOutcome = OutcomeHandled;
  AbortGame = 0;
  NewRackInit();
}

}  // namespace

void RestorePreviousShot() {
  if (CueSprite.Visible()) CueSprite.Visible(false);
  // A shot started before the rewind took effect is cut off: nothing moves any more, so the
  // next own shot may start.
  BallSet->StopAllBalls();
  if (!RestoredSlotIsOfThisRack()) {
    SessionLog("rewind: no confirmed shot of this rack to go back to, the rack starts again");
    RestartRack();
    return;
  }
  SessionLog("rewind: shot " + std::to_string(RestoreBlock.ShotNo) + " of this rack restored");
  // The next judged shot is written over the restored slot.
  ShotHistoryIndex = ShotHistoryCursor;
  // The restored record brings back the turn flag too.
  ShotBlock = RestoreBlock;
  const std::int16_t restoredShotNo = ShotBlock.ShotNo;
  // Each ball back to its place, on the table or in a pocket.
  for (int i = 0; i < 16; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    BallSet->BallTabPosition(i, ShotBlock.Positions[k]);
    BallSet->FellInPocketNumber(i, ShotBlock.OnTable[k] == 1 ? 0 : 1);
  }
  // The judging's results of the restored shot.
  ShotOutcome = ShotBlock.Outcome;
  FoulOwner = ShotBlock.FoulOwner;
  ComboCount = ShotBlock.ComboCount;
  // The rewind has taken effect; the restored outcome is handled as after any shot.
  AbortGame = 0;
  ProcessShotResult();
  // An outcome that stays in state 5 (the end of the game, the clock on the break) goes on there
  // on the following passes; the rewind does not run again. A rewind requested during the
  // handling's banners stands.
  if (GameState == StateRestoreShot && AbortGame == 0) GameState = StateShotResult;
  // The shots of the rack up to the restored one count as played.
  ShotsThisRack = static_cast<std::int16_t>(restoredShotNo + 1);
  RenderFrame();
}
