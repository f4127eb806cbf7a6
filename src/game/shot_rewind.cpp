// RestorePreviousShot, and the restart of a rack that has no confirmed shot to go back to.
#include "game/shot_rewind.h"

#include "engine/frame_renderer.h"
#include "engine/scene_sprites.h"
#include "game/outcome_handling.h"
#include "game/scene_objects.h"
#include "game/shot_history.h"
#include "game/shot_outcome.h"
#include "game/state_handlers.h"
#include "shared/game_state.h"
#include "shared/game_states.h"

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
  // 1.
  if (CueSprite.Visible()) CueSprite.Visible(false);
  if (!RestoredSlotIsOfThisRack()) {
    RestartRack();
    return;
  }
  // 2. The next judged shot is written over the restored slot.
  ShotHistoryIndex = ShotHistoryCursor;
  // 3. This also restores the turn flag.
  ShotBlock = RestoreBlock;
  const std::int16_t restoredShotNo = ShotBlock.ShotNo;
  // 4.
  for (int i = 0; i < 16; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    BallSet->BallTabPosition(i, ShotBlock.Positions[k]);
    BallSet->FellInPocketNumber(i, ShotBlock.OnTable[k] == 1 ? 0 : 1);
  }
  // 5.
  ShotOutcome = ShotBlock.Outcome;
  FoulOwner = ShotBlock.FoulOwner;
  ComboCount = ShotBlock.ComboCount;
  // 6.
  AbortGame = 0;
  // 7. The restored outcome, handled as after any shot.
  ProcessShotResult();
  // An outcome that stays in state 5 (the end of the game, the clock on the break) goes on there
  // on the following passes; the rewind does not run again. A rewind requested during the
  // handling's banners stands.
  if (GameState == StateRestoreShot && AbortGame == 0) GameState = StateShotResult;
  // 8.
  ShotsThisRack = static_cast<std::int16_t>(restoredShotNo + 1);
  // 9.
  RenderFrame();
}
