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
};

// The notice dialog, created on first use.
OtherExitWindow& frmOtherExit();
// Destroys the notice dialog (the next use creates a fresh one).
void ReleaseOtherExitForm();
