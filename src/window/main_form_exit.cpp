// The main window's unload handler.
#include "window/main_form_exit.h"

#include "platform/events/program_end.h"
#include "support/sound.h"
#include "window/main_form.h"
#include "window/other_exit_form.h"
#include "window/reconnect_form.h"

void Form_Unload(int& /*Cancel*/) {
  if (SoundOn != 0) StopEffectSound();
  frmOtherExit().Unload();
  frmReconnect().Unload();
  platform::EndProgram(0);
}

void BindMainFormExitHandlers(MainFormWindow& form) { form.OnUnload = Form_Unload; }
