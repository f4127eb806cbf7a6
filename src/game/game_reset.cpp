// ResetGameState: one pass of plain assignments, shows, hides and enables.
#include "game/game_reset.h"

#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/session_state.h"
#include "shared/window_state.h"
#include "window/main_form.h"

// Writes fixed starting values to the window's controls and the shared per-game variables; apart
// from one timer check it reads no old state, so repeating it gives the same values.
void ResetGameState() {
  MainFormWindow& form = MainForm();
  form.Time_Img.Visible = false;
  form.Number.Visible = false;
  ReconnectTries = 0;
  ReconnectCountdown = 0;
  for (platform::ImageBox* image : {&form.ImgHeQi, &form.ImgHuiQi, &form.ImgRenShu}) {
    image->Enabled = false;
    image->Visible = false;
  }
  Players[0].Group = GroupOpen;
  Players[1].Group = GroupOpen;
  // With the groups open and this at zero, a shot clock that runs out is handled as a failed
  // break.
  ShotsThisRack = 0;
  ComboCount = 0;
  PowerBarValue = FullPowerBar;
  PowerCharging = 0;
  GroupPanelState = 0;
  form.PicSampleBall(0).Visible = false;
  form.PicSampleBall(1).Visible = false;
  if (!form.timerAnimation.Enabled()) form.timerAnimation.SetEnabled(true);
  RateChoice = 0;
  OpponentRateChoice = 0;
}
