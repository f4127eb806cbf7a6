// The main window's Esc key and its unload.
#include "window/main_form_exit.h"

#include <gtest/gtest.h>

#include "common/recording_sound_device.h"
#include "support/sound.h"
#include "window/other_exit_form.h"
#include "window/reconnect_form.h"
#include "window/window_fixture.h"

namespace {

TEST_F(WindowTest, EscOnTheWindowEndsTheMainLoop) {
  struct Case {
    const char* what;
    bool chatFocused;
    int key;
    bool loopEnds;
  };
  const Case cases[] = {
      {"Esc on the window", false, platform::vbKeyEscape, true},
      {"another key", false, platform::vbKeyF2, false},
      {"Esc in the chat input goes to the input", true, platform::vbKeyEscape, false},
  };
  MainFormWindow& form = ShowWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again for each row: the first row leaves Running at 0, and the two rows that expect the
    // loop to go on would then read as ended.
    Running = -1;
    if (c.chatFocused) {
      form.Chat.SetFocus();
    } else {
      form.SetFocus();
    }
    uitest::TypeKey(form, c.key);
    EXPECT_EQ(Running == 0, c.loopEnds);
  }
}

TEST_F(WindowTest, UnloadingTheWindowStopsTheEffectUnloadsTheDialogsAndEndsTheProgram) {
  SoundRecording sound;
  sound.Install();
  TempDir::Write(AppPath + "/BBC.wav", "RIFF");
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sounds on" : "sounds off");
    // On in both passes, so the effect is started in each. The switch takes the pass's own value
    // just before the window is shown, and with sounds off the unload must log no stop.
    SoundOn = -1;
    InitDirectSound();
    PlayEffectSound(AppPath + "/BBC.wav");
    // Drops what starting the effect logged, so the comparison after the unload holds nothing from
    // before.
    sound.log.clear();
    SoundOn = soundOn ? -1 : 0;
    MainFormWindow& form = ShowWindow();
    frmOtherExit().Show();
    frmReconnect().Load();

    EXPECT_THROW(form.Unload(), platform::ProgramEnded);
    EXPECT_EQ(sound.log, soundOn ? std::vector<std::string>{"stop Effect BBC.wav"} : std::vector<std::string>{});
    EXPECT_FALSE(frmOtherExit().Loaded());
    EXPECT_FALSE(frmReconnect().Loaded());
    // Both passes share these globals, so the second needs fresh windows and a fresh sound state.
    ResetSoundForTests();
    ReleaseOtherExitForm();
    ReleaseReconnectForm();
    ReleaseMainForm();
  }
  SoundOn = 0;
  SoundRecording::Uninstall();
}

}  // namespace
