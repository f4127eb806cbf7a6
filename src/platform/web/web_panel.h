// The web panel: an embedded browser's place in the window, without a page engine.
//
// Contract: Navigate, Visible, bounds, z-order (it draws with the windowed controls) and the
// events DownloadComplete, DocumentComplete and NavigateError. No page engine is embedded: every
// navigation reports NavigateError on the next pump, so the window shows its fallback
// picture. Only http and https addresses are accepted; any other is refused with NavigateError
// all the same, and nothing is fetched.
#pragma once

#include <functional>
#include <string>

#include "platform/events/event_pump.h"
#include "platform/ui/control.h"

namespace platform {

class WebPanel : public Control {
 public:
  explicit WebPanel(Control* parent);
  ~WebPanel() override;

  void Navigate(const std::string& url);
  // The address of the last navigation.
  const std::string& LocationURL() const { return location_; }
  // Whether the address is one the panel accepts (http or https).
  static bool AcceptsAddress(const std::string& url);

  std::function<void()> DownloadComplete;
  std::function<void(const std::string& URL)> DocumentComplete;
  std::function<void(const std::string& URL, int StatusCode, bool& Cancel)> NavigateError;

 private:
  void ReportPending();
  std::string location_;
  std::string pending_;
  EventSourceId source_ = 0;
};

}  // namespace platform
