// The lobby link against a small X window made here (run under Xvfb).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/virtual_clock.h"
#include "platform/os/lobby_link.h"
#include "shared/game_state.h"
#include "support/general_helpers.h"

// Xlib last: its macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct Received {
  std::string atom;
  long message, wParam, lParam;
};

// A top-level window with a title, on its own display connection, as the lobby has.
class LobbyWindow {
 public:
  explicit LobbyWindow(const char* title) {
    display_ = XOpenDisplay(nullptr);
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 100, 80, 0, 0, 0);
    XStoreName(display_, window_, title);
    XMapWindow(display_, window_);
    XSync(display_, False);
  }
  ~LobbyWindow() {
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  Window id() const { return window_; }
  // Every client message that arrived.
  std::vector<Received> Messages() {
    XSync(display_, False);
    std::vector<Received> out;
    while (XPending(display_) > 0) {
      XEvent ev;
      XNextEvent(display_, &ev);
      if (ev.type != ClientMessage) continue;
      char* name = XGetAtomName(display_, ev.xclient.message_type);
      out.push_back({name, ev.xclient.data.l[0], ev.xclient.data.l[1], ev.xclient.data.l[2]});
      XFree(name);
    }
    return out;
  }

 private:
  Display* display_;
  Window window_;
};

class LobbyLinkTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test runs Xvfb)";
    VirtualClockTest::SetUp();
    TestMode = 0;
  }
};

TEST_F(LobbyLinkTest, FoundByItsExactTitleOnly) {
  LobbyWindow lobby("Morvale");
  EXPECT_EQ(platform::FindTopLevelWindow("Morvale"), lobby.id());
  EXPECT_EQ(platform::FindTopLevelWindow("Morval"), 0u);
  EXPECT_EQ(platform::FindTopLevelWindow("morvale"), 0u);
}

TEST_F(LobbyLinkTest, SystemCommandsAndNoticesArriveWithTheirValues) {
  LobbyWindow lobby("Morvale");
  RestoreLobbyWindow();
  MinimizeLobbyWindow();
  EXPECT_TRUE(platform::PostLobbyNotice(FindLobbyWindow(), 771, 0, 0));
  EXPECT_TRUE(platform::PostLobbyNotice(FindLobbyWindow(), 22, 0, 0));
  const std::vector<Received> got = lobby.Messages();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].atom, "LOBBY_SYSCOMMAND");
  EXPECT_EQ(got[0].message, 0x0112);
  EXPECT_EQ(got[0].wParam, 0xF120);
  EXPECT_EQ(got[1].wParam, 0xF020);
  EXPECT_EQ(got[2].atom, "LOBBY_NOTICE");
  EXPECT_EQ(got[2].message, 771);
  EXPECT_EQ(got[3].message, 22);
  EXPECT_EQ(got[3].lParam, 0);
}

TEST_F(LobbyLinkTest, NothingIsSentInTheOfflineTestMode) {
  LobbyWindow lobby("Morvale");
  TestMode = 1;
  RestoreLobbyWindow();
  MinimizeLobbyWindow();
  TestMode = 0;
  EXPECT_TRUE(lobby.Messages().empty());
}

TEST_F(LobbyLinkTest, AMissingLobbyWindowEndsTheProgram) {
  EXPECT_THROW(RestoreLobbyWindow(), platform::ProgramEnded);
  EXPECT_THROW(MinimizeLobbyWindow(), platform::ProgramEnded);
}

}  // namespace
