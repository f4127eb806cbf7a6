// The web panel over the mascot Bird(0): it takes the mascot's place once the page named by the
// login reply has loaded, and gives it back for good after the first navigation error.
#pragma once

#include <string>

class MainFormWindow;

// True after the first navigation error; never cleared in a run.
extern bool WebNavError;

// A finished download binds the page's document, so that the window can cancel its context menu.
// The page view itself never opens a context menu, so there is nothing left to bind here.
void WebBrowser1_DownloadComplete();
// A loaded page: unless a navigation has failed, the panel moves onto the mascot's place (2
// scaled pixels lower) and shows in front.
void WebBrowser1_DocumentComplete(const std::string& URL);
// A failed navigation: the panel hides and the mascot shows in front, for the rest of the run.
void WebBrowser1_NavigateError(const std::string& URL, int StatusCode, bool& Cancel);

// Connects the panel's events.
void BindWebPanelHandlers(MainFormWindow& form);
