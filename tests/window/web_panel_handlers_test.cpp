// The web panel over the mascot, event script by event script: a loaded page takes the mascot's
// place, the first navigation error gives it back for the rest of the run.
#include "window/web_panel_handlers.h"

#include <gtest/gtest.h>

#include "window/window_fixture.h"

namespace {

enum class Event { NavigateAndPump, Download, Document, Error };

TEST_F(WindowTest, WebPanelEventScripts) {
  struct Case {
    const char* what;
    float scale;  // 1: the large layout; otherwise the small one
    std::vector<Event> script;
    bool panelShown;
    bool navError;  // WebNavError afterwards
  };
  const Case cases[] = {
      {"a loaded page", 1, {Event::Document}, true, false},
      {"a loaded page, small layout", 0.78125f, {Event::Download, Event::Document}, true, false},
      {"the panel's own error on the next pump", 1, {Event::NavigateAndPump}, false, true},
      {"an error keeps later pages out", 1, {Event::Error, Event::Download, Event::Document}, false, true},
      {"an error after a loaded page", 1, {Event::Document, Event::Error}, false, true},
      {"a download alone shows nothing", 1, {Event::Download}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseMainForm();
    WebNavError = false;
    MainFormWindow& form = c.scale == 1 ? ShowWindow(1280, 1024) : ShowWindow(800, 600);
    // As the start-up leaves them: the panel hidden, the mascot shown, here at a place of its own.
    platform::WebPanel& panel = form.WebBrowser1;
    panel.Visible = false;
    form.Bird(0).Move(500, 600);
    for (Event e : c.script) {
      bool cancel = false;
      switch (e) {
        case Event::NavigateAndPump:
          // As the login reply does: navigate and show; the panel reports on the next pump.
          panel.Navigate("http://example.com/zekal8");
          panel.Visible = true;
          Pump();
          break;
        case Event::Download: panel.DownloadComplete(); break;
        case Event::Document: panel.DocumentComplete("http://example.com/zekal8"); break;
        case Event::Error: panel.NavigateError("http://example.com/zekal8", 404, cancel); break;
      }
    }
    EXPECT_EQ(panel.Visible.get(), c.panelShown);
    EXPECT_TRUE(form.Bird(0).Visible.get());
    EXPECT_EQ(WebNavError, c.navError);
    if (c.panelShown) {
      EXPECT_FLOAT_EQ(panel.Left.get(), 500);
      EXPECT_FLOAT_EQ(panel.Top.get(), 600 + 2 * c.scale);
    }
  }
}

}  // namespace
