// The web panel stand-in: each navigation ends in NavigateError on the next pump.
#include "platform/web/web_panel.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/form.h"

namespace platform {
namespace {

// The status a navigation reports: no page engine to show the page.
constexpr int kNoPageEngine = -2146697211;

}  // namespace

WebPanel::WebPanel(Control* parent) : Control(ControlKind::WebPanel, parent) {}

WebPanel::~WebPanel() {
  if (source_ != 0) RemoveEventSource(source_);
}

bool WebPanel::AcceptsAddress(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

void WebPanel::Navigate(const std::string& url) {
  location_ = url;
  pending_ = url;
  if (source_ != 0) return;
  source_ = AddEventSource(EventSourceKind::Input, [this] { ReportPending(); });
  SetEventSourceWaitLimit(source_, [] { return Millis{0}; });  // the report is due on the next pump
}

void WebPanel::ReportPending() {
  RemoveEventSource(source_);
  source_ = 0;
  const std::string url = pending_;
  if (NavigateError) {
    auto handler = NavigateError;
    bool cancel = false;
    Form* form = OwnerForm();
    if (form != nullptr) form->BeginDispatch();
    handler(url, kNoPageEngine, cancel);
    if (form != nullptr) form->EndDispatch();
  }
}

}  // namespace platform
