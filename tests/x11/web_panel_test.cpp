// The web panel on a real X11 window (under Xvfb), with pages served on loopback: a page is seen
// at the panel's place, failures raise NavigateError, the page opens no menu and no window, and a
// slow page never holds the event pump.
#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/http_test_server.h"
#include "platform/events/event_pump.h"
#include "platform/ui/display_connection.h"
#include "platform/ui/form.h"
#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_system.h"
#include "platform/web/page_view_process.h"
#include "platform/web/web_panel.h"

// Xlib last: its macros would clash with the test framework's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace platform;

constexpr char kRedPage[] = "<html><body style='margin:0;background:#ff0000'></body></html>";

// Pumps until `done` holds or `ms` of real time have passed; true when it held.
bool PumpUntil(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    DoEvents();
    if (done()) return true;
    poll(nullptr, 0, 5);
  }
  DoEvents();
  return done();
}

class WebPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test runs Xvfb)";
    if (std::string(ZK_PAGE_VIEW).empty()) GTEST_SKIP() << "built without WebKitGTK";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    InitUi();
    SetPageViewProgram(ZK_PAGE_VIEW);
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
    Xdotool("mousemove 1270 1010");  // away from where the form shows
    form_.BorderStyle = 0;
    form_.ScaleMode = vbPixels;
    form_.Width = 300 * kTwipsPerPixel;
    form_.Height = 200 * kTwipsPerPixel;
    form_.BackColor = RGB(0, 0, 255);
    panel_.Move(40, 30, 82, 80);
    panel_.BackColor = RGB(0, 0, 255);
    panel_.DownloadComplete = [this] { events_.push_back("download"); };
    panel_.DocumentComplete = [this](const std::string& url) { events_.push_back("document " + url); };
    panel_.NavigateError = [this](const std::string& url, int status, bool&) {
      events_.push_back("error " + std::to_string(status) + " " + url);
    };
    form_.MouseMove = [this](int, int, float, float) { ++moves_; };
    form_.Show();
    DoEvents();
    window_ = X11WindowOf(form_.Native()->window);
    ASSERT_NE(window_, 0u);
  }
  void TearDown() override {
    if (display_ != nullptr) XCloseDisplay(display_);
  }

  // The screen position of a point of the form.
  void ToScreen(int x, int y, int& sx, int& sy) {
    Window child = 0;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), x, y, &sx, &sy, &child);
  }
  // What the screen shows at a point of the form.
  unsigned long ScreenRgb(int x, int y) {
    int sx = 0, sy = 0;
    ToScreen(x, y, sx, sy);
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), sx, sy, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
    XDestroyImage(image);
    return pixel;
  }
  // The mapped windows straight under the root: where a menu or a new window would appear.
  std::set<Window> MappedTopWindows() {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::set<Window> mapped;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return mapped;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(display_, children[i], &a) != 0 && a.map_state == IsViewable) mapped.insert(children[i]);
    }
    if (children != nullptr) XFree(children);
    return mapped;
  }
  void Xdotool(const std::string& args) { ASSERT_EQ(std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()), 0); }
  void PointAt(int x, int y) {
    int sx = 0, sy = 0;
    ToScreen(x, y, sx, sy);
    Xdotool("mousemove " + std::to_string(sx) + " " + std::to_string(sy));
  }
  bool Loaded(const std::string& url) {
    return PumpUntil([&] { return !events_.empty() && events_.back() == "document " + url; }, 30000);
  }
  bool ScreenShows(int x, int y, unsigned long rgb, int ms) {
    return PumpUntil([&] { return ScreenRgb(x, y) == rgb; }, ms);
  }

  HttpTestServer http_;
  Form form_;
  WebPanel panel_{&form_};
  Display* display_ = nullptr;
  unsigned long window_ = 0;
  std::vector<std::string> events_;
  int moves_ = 0;
};

TEST_F(WebPanelTest, ALoadedPageIsSeenAtThePanelsPlaceWhileThePanelIsShown) {
  http_.Serve("/red", {200, kRedPage});
  panel_.Navigate(http_.Url("/red"));
  ASSERT_TRUE(Loaded(http_.Url("/red")));
  EXPECT_EQ(events_, (std::vector<std::string>{"download", "document " + http_.Url("/red")}));
  EXPECT_TRUE(ScreenShows(40 + 41, 30 + 40, 0xFF0000, 5000));
  EXPECT_EQ(ScreenRgb(40 + 1, 30 + 1), 0xFF0000u);
  EXPECT_EQ(ScreenRgb(40 + 80, 30 + 78), 0xFF0000u);
  EXPECT_EQ(ScreenRgb(20, 20), 0x0000FFu);
  EXPECT_EQ(ScreenRgb(40 + 90, 30 + 40), 0x0000FFu);

  panel_.Move(100, 60);
  EXPECT_TRUE(ScreenShows(100 + 41, 60 + 40, 0xFF0000, 5000));
  EXPECT_TRUE(ScreenShows(40 + 20, 30 + 20, 0x0000FF, 5000));

  panel_.Visible = false;
  EXPECT_TRUE(ScreenShows(100 + 41, 60 + 40, 0x0000FF, 5000));
}

TEST_F(WebPanelTest, APageThatCannotBeShownRaisesNavigateError) {
  int closedPort = 0;
  close(BindLoopback(SOCK_STREAM, closedPort));
  http_.Serve("/gone", {404, "<html><body>gone</body></html>"});
  http_.Serve("/broken", {500, "<html><body>broken</body></html>"});
  struct Case {
    std::string url;
    int status;
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/", -1},
      {http_.Url("/gone"), 404},
      {http_.Url("/broken"), 500},
      {"file:///etc/passwd", -4},
      {"javascript:alert(1)", -4},
  };
  for (const Case& c : cases) {
    events_.clear();
    panel_.Navigate(c.url);
    ASSERT_TRUE(PumpUntil([&] { return !events_.empty(); }, 30000)) << c.url;
    EXPECT_EQ(events_.front(), "error " + std::to_string(c.status) + " " + c.url);
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(events_.size(), 1u) << c.url;
  }
}

TEST_F(WebPanelTest, APageViewThatCannotRunFailsEveryNavigationOnce) {
  for (const char* program : {"/bin/false", "/nonexistent/zekal8-web"}) {
    SCOPED_TRACE(program);
    WebPanel panel{&form_};
    std::vector<int> statuses;
    panel.NavigateError = [&](const std::string&, int status, bool&) { statuses.push_back(status); };
    panel.DocumentComplete = [&](const std::string&) { statuses.push_back(0); };
    SetPageViewProgram(program);
    http_.Serve("/red", {200, kRedPage});
    panel.Navigate(http_.Url("/red"));
    ASSERT_TRUE(PumpUntil([&] { return !statuses.empty(); }, 10000));
    panel.Navigate(http_.Url("/red"));
    ASSERT_TRUE(PumpUntil([&] { return statuses.size() >= 2; }, 10000));
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(statuses, (std::vector<int>{-2146697211, -2146697211}));
    EXPECT_FALSE(panel.PageViewRunning());
  }
  SetPageViewProgram(ZK_PAGE_VIEW);
}

TEST_F(WebPanelTest, ThePageOpensNoContextMenuAndNoWindow) {
  // A right click turns the page yellow and a click green; the click follows a link that asks
  // for a new window.
  http_.Serve("/page", {200,
                        "<html><body style='margin:0;background:#ff0000'"
                        " oncontextmenu=\"document.body.style.background='#ffff00'\">"
                        "<a href='/other' target='_blank' onclick=\"document.body.style.background='#00ff00'\""
                        " style='display:block;width:100%;height:100%'></a></body></html>"});
  http_.Serve("/other", {200, kRedPage});
  panel_.Navigate(http_.Url("/page"));
  ASSERT_TRUE(Loaded(http_.Url("/page")));
  ASSERT_TRUE(ScreenShows(81, 70, 0xFF0000, 5000));
  const std::set<Window> before = MappedTopWindows();

  PointAt(81, 70);
  Xdotool("click 3");
  ASSERT_TRUE(ScreenShows(81, 70, 0xFFFF00, 5000));
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(MappedTopWindows(), before) << "a menu opened";
  Xdotool("key Escape");

  Xdotool("click 1");
  ASSERT_TRUE(ScreenShows(81, 70, 0x00FF00, 5000));
  PumpUntil([] { return false; }, 500);
  EXPECT_EQ(MappedTopWindows(), before) << "a window opened";
  EXPECT_EQ(http_.Requests("/other"), 0);
  EXPECT_EQ(ScreenRgb(81, 70), 0x00FF00u);
}

TEST_F(WebPanelTest, ASlowPageNeverHoldsTheEventPump) {
  http_.Serve("/slow", {200, kRedPage, true});
  panel_.Navigate(http_.Url("/slow"));
  ASSERT_TRUE(PumpUntil([&] { return http_.Requests("/slow") > 0; }, 30000));
  // The answer is held: input still reaches the form.
  moves_ = 0;
  PointAt(200, 150);
  EXPECT_TRUE(PumpUntil([&] { return moves_ > 0; }, 5000));
  PointAt(250, 160);
  const int seen = moves_;
  EXPECT_TRUE(PumpUntil([&] { return moves_ > seen; }, 5000));
  EXPECT_TRUE(events_.empty());
  http_.Release();
  EXPECT_TRUE(Loaded(http_.Url("/slow")));
}

}  // namespace
