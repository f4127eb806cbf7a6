// zekal8-lobby on an X display: the client it starts, the notices and system commands it takes
// from that client through the client's own lobby link, and its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "child_process.h"
#include "common/temp_dir.h"
#include "platform/os/lobby_link.h"

// Xlib last: its macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

class LobbyWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test runs Xvfb)";
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
    setenv("ZK_LOBBY_TEST_ARGS", dir_.File("args").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ZK_LOBBY_TEST_ARGS");
    if (display_ != nullptr) XCloseDisplay(display_);
  }

  // The window id from the lobby's first line.
  Window WindowOf(ChildProcess& lobby) {
    const auto line = lobby.WaitForLine("lobby window 0x");
    EXPECT_TRUE(line);
    return line ? std::strtoul(line->c_str() + 15, nullptr, 16) : 0;
  }
  int MapState(Window w) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, w, &attributes);
    return attributes.map_state;
  }
  // The process the window's _NET_WM_PID names; 0 when it names none.
  long OwnerPid(Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display_, w, XInternAtom(display_, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
      if (format == 32 && count == 1) pid = *reinterpret_cast<const long*>(data);
      XFree(data);
    }
    return pid;
  }
  // What a window manager sends when the user closes the window.
  void CloseWindow(Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    XSendEvent(display_, w, False, NoEventMask, &ev);
    XSync(display_, False);
  }
  // The arguments the stand-in client was started with.
  std::vector<std::string> ClientArgs() {
    const std::string bytes = TempDir::Read(dir_.File("args"));
    std::vector<std::string> args;
    for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
      args.push_back(bytes.substr(start, end - start));
    return args;
  }

  TempDir dir_;
  Display* display_ = nullptr;
};

TEST_F(LobbyWindowTest, StartsTheClientWithItsCommandLineAndActsOnWhatTheClientSends) {
  ChildProcess lobby;
  ASSERT_TRUE(lobby.Start(ZK_LOBBY_PROGRAM,
                          {"--client", ZK_LOBBY_CLIENT, "--account", "al ice", "--key", "Key-9q", "--port", "4000",
                           "--location", "上海", "--proxy-type", "5", "--proxy-host", "127.0.0.1", "--proxy-port",
                           "1080", "--proxy-user", "u 1", "--proxy-password", "Pw-7z"}));
  const Window window = WindowOf(lobby);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(platform::FindTopLevelWindow("Morvale"), window);
  EXPECT_EQ(MapState(window), IsViewable);
  const auto started = lobby.WaitForLine("client started ");
  ASSERT_TRUE(started);

  // Notices, each on a line of its own, in order.
  for (const char* code : {"22", "771", "771"}) {
    lobby.WriteLine(std::string("notice ") + code);
    EXPECT_EQ(lobby.ReadLine(), std::string("notice ") + code + " 0 0");
  }
  // One argument: the whole command line, blanks kept, every field ended by "$".
  EXPECT_EQ(ClientArgs(), std::vector<std::string>{"al ice$Key-9q$127.0.0.1$4000$上海$5$127.0.0.1$1080$u 1$Pw-7z$"});

  lobby.WriteLine("minimise");
  EXPECT_EQ(lobby.ReadLine(), "syscommand minimise");
  EXPECT_NE(MapState(window), IsViewable);
  lobby.WriteLine("restore");
  EXPECT_EQ(lobby.ReadLine(), "syscommand restore");
  EXPECT_EQ(MapState(window), IsViewable);

  lobby.WriteLine("exit 3");
  EXPECT_EQ(lobby.ReadLine(), "client ended 3");

  // The secrets are not left in the lobby's own command line.
  const std::string cmdline = TempDir::Read("/proc/" + std::to_string(lobby.pid()) + "/cmdline");
  EXPECT_NE(cmdline.find("al ice"), std::string::npos);
  for (const char* secret : {"Key-9q", "Pw-7z"}) EXPECT_EQ(cmdline.find(secret), std::string::npos);

  CloseWindow(window);
  EXPECT_EQ(lobby.ReadLine(), "window closed");
  const auto status = lobby.Wait();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  for (const char* secret : {"Key-9q", "Pw-7z"}) {
    EXPECT_EQ(lobby.Output().find(secret), std::string::npos);
    EXPECT_EQ(lobby.Errors().find(secret), std::string::npos);
  }
}

// Two players' lobbies on one display, as scripts/play --two starts them: each window names its
// lobby's process, and what each client sends reaches the lobby that started it.
TEST_F(LobbyWindowTest, TwoLobbiesOnOneDisplayEachTakeWhatTheirOwnClientSends) {
  ChildProcess lobbies[2];
  Window windows[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(lobbies[k].Start(ZK_LOBBY_PROGRAM, {"--client", ZK_LOBBY_CLIENT, "--account", "p" + std::to_string(k),
                                                    "--key", "k", "--port", "4000"}));
    windows[k] = WindowOf(lobbies[k]);
    ASSERT_NE(windows[k], 0u);
    ASSERT_TRUE(lobbies[k].WaitForLine("client started "));
    EXPECT_EQ(OwnerPid(windows[k]), lobbies[k].pid());
  }
  // Each client posts a notice of its own, the second first.
  for (int k : {1, 0}) lobbies[k].WriteLine("notice " + std::to_string(100 + k));
  for (int k : {1, 0}) EXPECT_EQ(lobbies[k].ReadLine(), "notice " + std::to_string(100 + k) + " 0 0") << "lobby " << k;
  lobbies[0].WriteLine("minimise");
  EXPECT_EQ(lobbies[0].ReadLine(), "syscommand minimise");
  EXPECT_NE(MapState(windows[0]), IsViewable);
  EXPECT_EQ(MapState(windows[1]), IsViewable);
  for (int k = 0; k < 2; ++k) {
    lobbies[k].WriteLine("exit 0");
    EXPECT_EQ(lobbies[k].ReadLine(), "client ended 0");
    CloseWindow(windows[k]);
    EXPECT_EQ(lobbies[k].ReadLine(), "window closed");
    EXPECT_TRUE(lobbies[k].Wait());
  }
}

TEST_F(LobbyWindowTest, ClosingTheWindowEndsTheLobbyAndTheProcessItWasToldAbout) {
  ChildProcess partner;  // stands in for the game server that scripts/play starts
  ASSERT_TRUE(partner.Start("/bin/sleep", {"30"}));
  ChildProcess lobby;
  ASSERT_TRUE(lobby.Start(ZK_LOBBY_PROGRAM, {"--signal-on-close", std::to_string(partner.pid())}));
  const Window window = WindowOf(lobby);
  ASSERT_NE(window, 0u);
  CloseWindow(window);
  EXPECT_EQ(lobby.ReadLine(), "window closed");
  EXPECT_EQ(lobby.ReadLine(), "signalled " + std::to_string(partner.pid()));
  const auto status = lobby.Wait();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  const auto partnerStatus = partner.Wait();
  ASSERT_TRUE(partnerStatus);
  EXPECT_TRUE(WIFSIGNALED(*partnerStatus) && WTERMSIG(*partnerStatus) == SIGTERM);
}

TEST_F(LobbyWindowTest, ACommandLineThatCannotBeWrittenStartsNothing) {
  ChildProcess lobby;
  ASSERT_TRUE(lobby.Start(ZK_LOBBY_PROGRAM, {"--client", ZK_LOBBY_CLIENT, "--account", "a$b", "--port", "4000"}));
  const auto status = lobby.Wait();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2);
  EXPECT_NE(lobby.Errors().find("--account must not hold"), std::string::npos);
  EXPECT_TRUE(lobby.Output().empty());
  EXPECT_EQ(platform::FindTopLevelWindow("Morvale"), 0u);
  EXPECT_FALSE(std::ifstream(dir_.File("args")).good());
}

}  // namespace
