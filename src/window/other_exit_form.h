// frmOtherExit: the notice dialog that tells the player why the game ended and offers two ways
// out, quit (imgOK) or back to the lobby (imgCancel). The session code writes the notice into
// Label1 and shows the dialog modally over the main window.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class OtherExitWindow : public platform::Form {
 public:
  OtherExitWindow();

  // The notice text.
  platform::Label Label1{this};
  // Quit.
  platform::ImageBox imgOK{this};
  // Back to the lobby.
  platform::ImageBox imgCancel{this};

  // The dialog's handlers. Each button does nothing in the offline test mode; otherwise it
  // resets the session, the seats and the game, and unloads the dialog.
  // Form_Load: sizes both buttons to 70 x 30 pixels (the dialog is opaque).
  void Form_Load();
  // Quit: the lobby window, when there is one, comes to the front over the minimised main
  // window; the main loop ends in either case.
  void imgOK_Click();
  // Back to the lobby: the main window is minimised and the lobby window restored, and the client
  // stays running, idle; without a lobby window the program ends at once.
  void imgCancel_Click();
};

// The notice dialog, created on first use.
OtherExitWindow& frmOtherExit();
// Destroys the notice dialog (the next use creates a fresh one).
void ReleaseOtherExitForm();
