// The web panel: an embedded browser in its place in the window.
//
// Contract: Navigate, Visible, bounds, z-order and the events DownloadComplete, DocumentComplete
// and NavigateError, all raised from the event pump.
// - The page is shown by a page view program (PageViewProgram(), WebKitGTK) started on the first
//   navigation: an X child window of the form's window, kept at the panel's rectangle while the
//   panel is shown. A window without a page named pays nothing for it. The page view's reports
//   arrive on a pipe that wakes an idle wait; a page that loads slowly or hangs never blocks.
// - A finished load raises DownloadComplete, then DocumentComplete. A failed one (refused, not
//   found, an HTTP error status, a TLS error, the engine ending) raises NavigateError.
// - Only http and https addresses are accepted: any other raises NavigateError on the next pump
//   and nothing is fetched. Where no page view can run (no X window, the program missing or
//   failing to start) a navigation also raises NavigateError on the next pump, after one line on
//   standard error.
// - The page never opens a context menu, a new window, a download or a file chooser.
// - Being a window of its own, the page is seen above everything drawn in the form, whatever
//   the z-order among the form's controls says.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/events/event_pump.h"
#include "platform/ui/control.h"

namespace platform {

class PageViewProcess;

class WebPanel : public Control {
 public:
  explicit WebPanel(Control* parent);
  ~WebPanel() override;

  void Navigate(const std::string& url);
  // The address of the last navigation.
  const std::string& LocationURL() const { return location_; }
  // Whether the address is one the panel accepts (http or https).
  static bool AcceptsAddress(const std::string& url);
  // Whether a page view is running for this panel (for tests).
  bool PageViewRunning() const;

  std::function<void()> DownloadComplete;
  std::function<void(const std::string& URL)> DocumentComplete;
  std::function<void(const std::string& URL, int StatusCode, bool& Cancel)> NavigateError;

 private:
  void Poll();
  bool StartPageView();
  void SyncPlace();
  void HandleReport(const std::string& line);
  void RaiseError(const std::string& url, int status);
  void Raise(const std::function<void()>& event);
  Millis WaitLimit() const;

  std::string location_;
  std::string toLoad_;      // a navigation waiting for the page view to stand
  std::string failedUrl_;   // a navigation that fails on the next pump
  int failedStatus_ = 0;
  bool failPending_ = false;
  bool loading_ = false;    // a navigation was sent and has not finished
  bool viewReady_ = false;  // the page view stands in the window
  bool noEngine_ = false;   // the page view could not run; said once
  bool shownSent_ = false;
  PixelRect placeSent_{};
  std::unique_ptr<PageViewProcess> view_;
  EventSourceId source_ = 0;
};

}  // namespace platform
