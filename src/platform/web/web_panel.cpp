// The web panel: its page view program is started on the first navigation and polled from the
// event pump.
#include "platform/web/web_panel.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/display_connection.h"
#include "platform/ui/form.h"
#include "platform/ui/ui_internal.h"
#include "platform/web/page_view_process.h"
#include "platform/web/page_view_protocol.h"

namespace platform {
namespace {

namespace pv = page_view;

// How often a navigation waiting for its window looks again.
constexpr Millis kWindowRetryMs = 50;

void Say(const std::string& line) { std::fprintf(stderr, "zekal8: %s\n", line.c_str()); }

// The X window of the form the panel is on; 0 when it has none (not shown, or not on X).
unsigned long FormWindow(const Control& panel) {
  Form* form = panel.OwnerForm();
  if (form == nullptr || form->Native() == nullptr) return 0;
  return X11WindowOf(form->Native()->window);
}

bool OnX11() {
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetCurrentVideoDriver() : nullptr;
  return driver != nullptr && std::string(driver) == "x11";
}

bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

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

bool WebPanel::PageViewRunning() const { return view_ != nullptr && view_->Running(); }

void WebPanel::Navigate(const std::string& url) {
  location_ = url;
  if (source_ == 0) {
    source_ = AddEventSource(EventSourceKind::Input, [this] { Poll(); });
    SetEventSourceWaitLimit(source_, [this] { return WaitLimit(); });
  }
  if (!AcceptsAddress(url) || HasControlCharacter(url) || url.size() > static_cast<std::size_t>(pv::kLongestLine) - 16) {
    failedUrl_ = url;
    failedStatus_ = pv::kStatusAddressRefused;
    failPending_ = true;
    return;
  }
  toLoad_ = url;
}

Millis WebPanel::WaitLimit() const {
  if (failPending_) return 0;
  // A navigation that cannot start a page view fails on the next pump; one waiting for the
  // form's window looks again soon.
  if (!toLoad_.empty() && !PageViewRunning()) {
    return noEngine_ || !OnX11() || FormWindow(*this) != 0 ? 0 : kWindowRetryMs;
  }
  return -1;
}

bool WebPanel::StartPageView() {
  const unsigned long window = FormWindow(*this);
  if (window == 0) {
    Say("the web panel shows no page: no X window to show it in");
    return false;
  }
  if (!view_) view_ = std::make_unique<PageViewProcess>();
  std::string why;
  if (!view_->Start(window, why)) {
    Say("the web panel shows no page: " + why);
    return false;
  }
  viewReady_ = false;
  shownSent_ = false;
  placeSent_ = PixelRect{};
  SetEventSourceWaitFd(source_, view_->ReportFd(), POLLIN);
  return true;
}

void WebPanel::Poll() {
  if (failPending_) {
    failPending_ = false;
    RaiseError(failedUrl_, failedStatus_);
  }
  if (!toLoad_.empty() && !PageViewRunning()) {
    // On X a form not shown yet gets its window later; elsewhere there is nothing to show a
    // page in (the offscreen backend, no display).
    if (!noEngine_ && FormWindow(*this) == 0 && OnX11()) return;
    if (noEngine_ || !StartPageView()) {
      noEngine_ = true;
      const std::string url = toLoad_;
      toLoad_.clear();
      RaiseError(url, pv::kStatusNoEngine);
      return;
    }
  }
  if (!PageViewRunning()) return;
  bool ended = false;
  for (const std::string& line : view_->ReadReports(ended)) HandleReport(line);
  if (ended) {
    SetEventSourceWaitFd(source_, -1, 0);
    const bool stoodUp = viewReady_;
    viewReady_ = false;
    // A view that ends before it stands (a library missing, no display to open) will not start
    // next time either.
    Say(stoodUp ? "the web panel's page view ended" : "the web panel shows no page: its page view did not start");
    if (!stoodUp) noEngine_ = true;
    if (loading_ || !toLoad_.empty()) {
      const std::string url = loading_ ? location_ : toLoad_;
      loading_ = false;
      toLoad_.clear();
      RaiseError(url, stoodUp ? pv::kStatusEngineEnded : pv::kStatusNoEngine);
    }
    return;
  }
  if (!viewReady_) return;
  SyncPlace();
  if (!toLoad_.empty()) {
    loading_ = true;
    view_->Send(std::string(pv::kLoad) + " " + toLoad_);
    toLoad_.clear();
  }
}

void WebPanel::SyncPlace() {
  const PixelRect rect = DrawnRect();
  const bool shown = IsShown() && rect.w > 0 && rect.h > 0;
  if (rect.x != placeSent_.x || rect.y != placeSent_.y || rect.w != placeSent_.w || rect.h != placeSent_.h) {
    placeSent_ = rect;
    view_->Send(std::string(pv::kPlace) + " " + std::to_string(rect.x) + " " + std::to_string(rect.y) + " " +
                std::to_string(rect.w) + " " + std::to_string(rect.h));
  }
  if (shown != shownSent_) {
    shownSent_ = shown;
    view_->Send(shown ? pv::kShow : pv::kHide);
  }
}

void WebPanel::HandleReport(const std::string& line) {
  const std::size_t blank = line.find(' ');
  const std::string word = line.substr(0, blank);
  const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
  if (word == pv::kReady) {
    viewReady_ = true;
  } else if (word == pv::kDownloadComplete) {
    Raise(DownloadComplete);
  } else if (word == pv::kDocumentComplete) {
    loading_ = false;
    if (DocumentComplete) {
      auto handler = DocumentComplete;
      Raise([&] { handler(rest); });
    }
  } else if (word == pv::kNavigateError) {
    loading_ = false;
    const std::size_t split = rest.find(' ');
    const int status = std::atoi(rest.substr(0, split).c_str());
    RaiseError(split == std::string::npos ? location_ : rest.substr(split + 1), status);
  }
}

void WebPanel::RaiseError(const std::string& url, int status) {
  if (!NavigateError) return;
  auto handler = NavigateError;
  Raise([&] {
    bool cancel = false;
    handler(url, status, cancel);
  });
}

void WebPanel::Raise(const std::function<void()>& event) {
  if (!event) return;
  Form* form = OwnerForm();
  if (form != nullptr) form->BeginDispatch();
  event();
  if (form != nullptr) form->EndDispatch();
}

}  // namespace platform
