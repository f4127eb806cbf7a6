// The main window's Esc key and unload handler.
#include "window/main_form_exit.h"

#include "platform/events/program_end.h"
#include "platform/ui/key_codes.h"
#include "shared/game_state.h"
#include "support/sound.h"
#include "window/main_form.h"
#include "window/other_exit_form.h"
#include "window/reconnect_form.h"

void Form_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode == platform::vbKeyEscape) Running = 0;
}

// Cancel is ignored, so this handler never vetoes the unload.
void Form_Unload(int& /*Cancel*/) {
  if (SoundOn != 0) StopEffectSound();
  StopMusic();
  // frmOtherExit() creates the dialog on first use, so this may build one just to unload it;
  // EndProgram comes last because it ends the process.
  frmOtherExit().Unload();
  frmReconnect().Unload();
  platform::EndProgram(0);
}

void BindMainFormExitHandlers(MainFormWindow& form) {
  form.KeyDown = Form_KeyDown;
  form.OnUnload = Form_Unload;
}
