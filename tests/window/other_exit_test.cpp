// The notice dialog's two buttons, with the lobby window present or gone, in and out of the
// offline test mode.
#include "window/other_exit_form.h"

#include <gtest/gtest.h>

#include "window/window_fixture.h"

namespace {

enum class Button { Quit, Lobby };

TEST_F(WindowTest, TheNoticeDialogsTwoButtons) {
  struct Case {
    const char* what;
    Button button;
    bool lobby;     // the lobby window exists
    bool testMode;  // the offline test mode
    bool reset;     // the session, seats and game were reset and the dialog unloaded
    bool lobbyRestored;
    bool loopEnds;     // Running cleared
    bool programEnds;  // the program ended at once
  };
  const Case cases[] = {
      {"quit with the lobby", Button::Quit, true, false, true, true, true, false},
      {"quit without the lobby", Button::Quit, false, false, true, false, true, false},
      {"back to the lobby", Button::Lobby, true, false, true, true, false, false},
      {"back to a lobby that is gone", Button::Lobby, false, false, true, false, false, true},
      {"quit in the test mode", Button::Quit, true, true, false, false, false, false},
      {"quit in the test mode, no lobby", Button::Quit, false, true, false, false, false, false},
      {"lobby in the test mode", Button::Lobby, true, true, false, false, false, false},
      {"lobby in the test mode, no lobby", Button::Lobby, false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseOtherExitForm();
    ReleaseMainForm();
    MainFormWindow& form = ShowWindow();
    form.LstTalk.AddItem("line");
    TableResetDone = -1;
    Running = -1;
    TestMode = c.testMode ? 1 : 0;
    lobby_.present = c.lobby;
    lobby_.commands.clear();

    OtherExitWindow& dialog = frmOtherExit();
    dialog.Label1.Caption = "对方已经离开！";
    dialog.Show();
    EXPECT_FLOAT_EQ(dialog.imgOK.Width.get(), 70);
    EXPECT_FLOAT_EQ(dialog.imgCancel.Height.get(), 30);
    bool ended = false;
    try {
      ClickOn(c.button == Button::Quit ? dialog.imgOK : dialog.imgCancel);
    } catch (const platform::ProgramEnded&) {
      ended = true;
    }

    EXPECT_EQ(ended, c.programEnds);
    EXPECT_EQ(!dialog.Loaded(), c.reset);
    EXPECT_EQ(PlayerInfo[1].Nickname.empty(), c.reset);
    EXPECT_EQ(form.LstTalk.ListCount() == 0, c.reset);
    EXPECT_EQ(TableResetDone == 0, c.reset);
    EXPECT_EQ(!lobby_.commands.empty() && lobby_.commands.back() == platform::kScRestore, c.lobbyRestored);
    EXPECT_EQ(Running == 0, c.loopEnds);
    if (c.reset) {
      EXPECT_EQ(form.WindowState.get(), platform::vbMinimized);
    }
  }
  TestMode = 0;
  ReleaseOtherExitForm();
}

}  // namespace
