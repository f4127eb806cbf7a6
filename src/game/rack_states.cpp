// States 11 and 18: a new rack and its wait for the stakes.
#include "engine/frame_renderer.h"
#include "engine/scene_sprites.h"
#include "game/scene_objects.h"
#include "game/shot_history.h"
#include "game/shot_outcome.h"
#include "game/shot_rewind.h"
#include "game/state_handlers.h"
#include "game/turn_marks.h"
#include "platform/os/freed_memory.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/players.h"
#include "window/main_form.h"

namespace {

// Hides the cue when it is the opponent who starts.
void HideCueIfVisible() {
  if (CueSprite.Visible()) CueSprite.Visible(false);
}

}  // namespace

void NewRackInit() {
  // No foul, no run and no shot history carry over into the new rack.
  FoulOwner = FoulByNobody;
  ComboCount = 0;
  ResetShotHistory();
  // The group panels start again on the open table.
  for (int i = 0; i < 2; ++i) {
    platform::PictureBox& panel = MainForm().PicSampleBall(i);
    panel.Picture = platform::Picture();
    panel.Cls();
    panel.Visible = false;
  }
  Players[0].Group = GroupOpen;
  Players[1].Group = GroupOpen;
  // The last game's results go.
  ResultsPanel.Visible(false);
  for (ResultRow& row : ResultRows) {
    row.NameCell.Visible = 0;
    row.ScoreCell.Visible = 0;
    row.MaxComboCell.Visible = 0;
    row.ResultCell.Visible = 0;
  }
  if (GuideLineSprite.Visible()) GuideLineSprite.Visible(false);
  if (GhostBallSprite.Visible()) GhostBallSprite.Visible(false);
  // The breaker is kept for a rewind that must start this rack again. The rack begins once the
  // stakes are settled, with the opponent's turn or with the ball in hand.
  RackStartTurn = ShotBlock.OpponentTurn;
  if (RatePhase != 0) {
    GameState = StateWaitRackStart;
  } else if (ShotBlock.OpponentTurn != 0) {
    GameState = StateOpponentTurnInit;
    HideCueIfVisible();
  } else {
    GameState = StateFreeBallInit;
  }
  // Shots received for the last rack are dropped.
  ResetShotQueue();
  CueSettingsEnabled = 0;
  ShooterWon = 0;
  // The balls are racked and drawn at rest; the break comes next.
  BallSet->InitPositions();
  RenderFrame();
  // The racked table is up: what the login or the last game freed goes back to the system.
  platform::ReturnFreedMemory();
  ShotsThisRack = 0;
  BallSet->AnyBallInMotion(0);
  HideTurnMarks();
}

void WaitForRackStart() {
  if (RatePhase == 0) {
    if (ShotBlock.OpponentTurn != 0) {
      GameState = StateOpponentTurnInit;
      HideCueIfVisible();
    } else {
      GameState = StateFreeBallInit;
    }
  }
  RenderChangedFrame();
}
