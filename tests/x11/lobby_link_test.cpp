// The lobby link against a small X window made here (run under Xvfb).
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/virtual_clock.h"
#include "platform/events/program_end.h"
#include "platform/os/display_loss.h"
#include "platform/os/lobby_link.h"
#include "shared/game_state.h"
#include "support/general_helpers.h"

// Xlib last: its macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xatom.h>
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
  // ownerPid, when not 0, is set as the window's _NET_WM_PID.
  explicit LobbyWindow(const char* title, long ownerPid = 0) {
    display_ = XOpenDisplay(nullptr);
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 100, 80, 0, 0, 0);
    XStoreName(display_, window_, title);
    if (ownerPid != 0) {
      XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(&ownerPid), 1);
    }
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

// A chain of windows below the root on their own connection, depth windows above the last one,
// which carries the title: a client window as a window manager may nest it inside its frame.
class WindowChain {
 public:
  WindowChain(int depth, const char* title) {
    display_ = XOpenDisplay(nullptr);
    Window parent = DefaultRootWindow(display_);
    for (int i = 0; i <= depth; ++i) {
      parent = XCreateSimpleWindow(display_, parent, 0, 0, 100, 80, 0, 0, 0);
      XMapWindow(display_, parent);
      if (i == 0) top_ = parent;
    }
    titled_ = parent;
    XStoreName(display_, titled_, title);
    XSync(display_, False);
  }
  ~WindowChain() {
    if (listed_) XDeleteProperty(display_, DefaultRootWindow(display_), ClientListAtom());
    XDestroyWindow(display_, top_);
    XCloseDisplay(display_);
  }
  Window Titled() const { return titled_; }
  // Names the titled window in the root's client list, as a window manager does.
  void ListAsClient() {
    const long ids[] = {static_cast<long>(titled_)};
    XChangeProperty(display_, DefaultRootWindow(display_), ClientListAtom(), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(ids), 1);
    XSync(display_, False);
    listed_ = true;
  }

 private:
  Atom ClientListAtom() { return XInternAtom(display_, "_NET_CLIENT_LIST", False); }
  Display* display_;
  Window top_ = 0, titled_ = 0;
  bool listed_ = false;
};

// The connection that the statement opens: the socket among the descriptors it adds.
int SocketOpenedBy(const std::function<void()>& statement) {
  auto sockets = [] {
    std::set<int> out;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      const int fd = std::stoi(entry.path().filename().string());
      struct stat st;
      if (fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode)) out.insert(fd);
    }
    return out;
  };
  const std::set<int> before = sockets();
  statement();
  for (int fd : sockets()) {
    if (before.count(fd) == 0) return fd;
  }
  return -1;
}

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

TEST_F(LobbyLinkTest, FoundHoweverDeepTheWindowManagerNestsIt) {
  for (int depth : {0, 1, 3}) {
    WindowChain lobby(depth, "Morvale");
    EXPECT_EQ(platform::FindTopLevelWindow("Morvale"), lobby.Titled()) << "depth " << depth;
  }
  // A client the window manager lists comes before the windows of the tree.
  WindowChain unlisted(0, "Morvale"), listed(2, "Morvale");
  listed.ListAsClient();
  EXPECT_EQ(platform::FindTopLevelWindow("Morvale"), listed.Titled());
}

// Two players' lobbies on one display: each client takes the window of the lobby that started
// it, its parent process; a window that names no owner, or another, comes second. With one
// window, or none naming the parent, the title alone decides, as before.
TEST_F(LobbyLinkTest, AmongWindowsOfTheSameTitleTheParentsLobbyIsChosen) {
  const long parent = static_cast<long>(getppid()), stranger = parent + 7919;
  struct Case {
    const char* name;
    std::vector<long> owners;  // the windows' _NET_WM_PID in the order they are made (0: none)
    int chosen;                // the index of the window found
  };
  const Case cases[] = {
      {"the parent's second", {stranger, parent}, 1},
      {"the parent's first", {parent, stranger}, 0},
      {"after one without an owner", {0, parent}, 1},
      {"none the parent's", {stranger, stranger + 1}, 0},
      {"one window of another", {stranger}, 0},
      {"of three", {0, stranger, parent}, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<LobbyWindow>> windows;
    for (long owner : c.owners) windows.push_back(std::make_unique<LobbyWindow>("Morvale", owner));
    EXPECT_EQ(platform::FindTopLevelWindow("Morvale"), windows[static_cast<std::size_t>(c.chosen)]->id()) << c.name;
  }
}

// The connection breaks under the link (as when the X server goes away): the next request ends
// the program through EndProgram, whose hooks run, not through Xlib's own exit.
TEST_F(LobbyLinkTest, ALostDisplayEndsTheProgramThroughEndProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, with no connection open yet
  const auto loseTheDisplay = [] {
    platform::SetEndProgramHandler({});
    platform::AddEndProgramHook([] { std::fputs("end hooks ran\n", stderr); });
    const int fd = SocketOpenedBy([] { platform::FindTopLevelWindow("Morvale"); });
    if (fd < 0) std::_Exit(10);
    shutdown(fd, SHUT_RDWR);
    platform::FindTopLevelWindow("Morvale");
    std::_Exit(11);
  };
  EXPECT_EXIT(loseTheDisplay(), testing::ExitedWithCode(platform::kDisplayLostExitCode), "end hooks ran");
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
