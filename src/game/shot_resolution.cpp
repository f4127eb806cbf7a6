// Recording, judging and reporting a shot at rest.
#include "game/shot_resolution.h"

#include "engine/scene_sprites.h"
#include "engine/shot_simulation.h"
#include "engine/table_constants.h"
#include "game/rule_judge.h"
#include "game/scene_objects.h"
#include "game/shot_history.h"
#include "game/shot_messages.h"
#include "game/shot_outcome.h"
#include "game/turn_marks.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/shot_scope.h"
#include "shared/window_state.h"

namespace {

// What the ball set and the collision pass hold once the shot has come to rest.
ShotAtRest TakeShotAtRest(const Cls_Ball& balls) {
  ShotAtRest rest;
  for (int i = 0; i < 16; ++i) {
    rest.Centres[static_cast<std::size_t>(i)] = balls.BallTabPosition(i);
    rest.InPocket[static_cast<std::size_t>(i)] = balls.FellInPocketNumber(i) > 0;
  }
  rest.PocketedList = PocketedList;
  rest.CushionTouchedInShot = CushionTouchedInShot;
  rest.FirstBallHit = FirstBallHit;
  return rest;
}

}  // namespace

void ResolveShot() {
  // A pending rewind: the dispatcher stores the rewind's state.
  if (AbortGame == -1) return;
  // The turn marks and the guides go while the shot runs; its bookkeeping starts empty.
  HideTurnMarks();
  if (GuideLineSprite.Visible()) GuideLineSprite.Visible(false);
  if (GhostBallSprite.Visible()) GhostBallSprite.Visible(false);
  ClearShotBookkeeping(BallSet->State());
  // The whole shot at once, without drawing or running events. A shot still moving at the
  // recording's last frame is stopped there and resolved like any other.
  SimulateShotToRest(*BallSet, *CollisionController);
  FillShotRecord(TakeShotAtRest(*BallSet));
  // Judged (in a match), kept, reported, and on to the playback or the tidy-up.
  JudgeAndReportShot();
  // The playback animates the pocketings from the first and starts with the cue's sound.
  BallSet->BallRenderIndex = 0;
  CueHitSoundReq = -1;
}

void FillShotRecord(const ShotAtRest& rest) {
  ShotRecord& shot = ShotBlock;
  shot.PottedCount = rest.PocketedList[0];
  shot.CushionTouched = rest.CushionTouchedInShot;
  shot.FirstBallHit = rest.FirstBallHit;
  std::int16_t n = BallCount;
  for (std::size_t i = 0; i < 16; ++i) {
    shot.Positions[i] = rest.Centres[i];
    if (rest.InPocket[i]) {
      shot.OnTable[i] = 0;
      --n;
    } else {
      shot.OnTable[i] = 1;
    }
    shot.PottedList[i] = rest.PocketedList[i + 1];
  }
  shot.ShotNo = ShotsThisRack;
  shot.BallsOnTable = n;
}

void JudgeAndReportShot() {
  if (GameMode == GameModePractice) {
    GameState = StateReplayShot;
    return;
  }

  if (ShotBlock.BallsOnTable == 0) {
    // A cleared table ends the rack; the record and the ring keep what they held.
    ShotOutcome = OutcomeRackOver;
  } else {
    JudgeMatchShot();
    ShotBlock.Outcome = ShotOutcome;
    ShotBlock.FoulOwner = FoulOwner;
    ShotBlock.ComboCount = ComboCount;
    AddShotToHistory();
  }

  QueueShotMessage();

  ++ShotsThisRack;
  GameState = ShotOutcome == OutcomeTimeout ? StateShotFinished : StateReplayShot;
}
