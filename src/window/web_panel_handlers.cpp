// The web panel's events.
#include "window/web_panel_handlers.h"

#include "shared/screen_scale.h"
#include "window/main_form.h"

// Set by the error handler and tested first by the completion handler, so a document that
// completes after a failed navigation cannot cover the mascot again.
bool WebNavError = false;

void WebBrowser1_DownloadComplete() {}

void WebBrowser1_DocumentComplete(const std::string& /*URL*/) {
  if (WebNavError) return;
  MainFormWindow& form = MainForm();
  // Only the place is taken from the mascot on each load; the size stays as InitClockChatLayout
  // set it.
  form.WebBrowser1.Left = form.Bird(0).Left;
  form.WebBrowser1.Top = form.Bird(0).Top + 2 * ScaleY;
  form.WebBrowser1.Visible = true;
  form.WebBrowser1.ZOrder(0);
}

void WebBrowser1_NavigateError(const std::string& /*URL*/, int /*StatusCode*/, bool& /*Cancel*/) {
  MainFormWindow& form = MainForm();
  form.WebBrowser1.Visible = false;
  WebNavError = true;
  // A loaded page only covers the mascot without hiding it, so bringing it to the front matters as
  // much as showing it.
  form.Bird(0).Visible = true;
  form.Bird(0).ZOrder(0);
}

void BindWebPanelHandlers(MainFormWindow& form) {
  form.WebBrowser1.DownloadComplete = WebBrowser1_DownloadComplete;
  form.WebBrowser1.DocumentComplete = WebBrowser1_DocumentComplete;
  form.WebBrowser1.NavigateError = WebBrowser1_NavigateError;
}
