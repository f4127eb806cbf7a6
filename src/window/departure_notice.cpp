// The departure notice: the notice dialog centred over the main window, modal.
#include "window/departure_notice.h"

#include "platform/ui/form.h"
#include "window/main_form.h"
#include "window/other_exit_form.h"

void ShowDepartureNotice(const std::string& text) {
  MainFormWindow& main = MainForm();
  OtherExitWindow& dialog = frmOtherExit();
  dialog.Label1.Caption = text;
  dialog.Topmost = true;
  dialog.Left = main.Left + (main.Width - dialog.Width) / 2;
  dialog.Top = main.Top + (main.Height - dialog.Height) / 2;
  dialog.Show(platform::vbModal);
}
