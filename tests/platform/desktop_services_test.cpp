// Desktop services: shell open with an argument vector, the single-instance lock, the lobby
// link without a display.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "common/temp_dir.h"
#include "platform/events/event_pump.h"
#include "platform/events/program_end.h"
#include "platform/os/lobby_link.h"
#include "platform/os/session_end.h"
#include "platform/os/shell_open.h"
#include "platform/os/single_instance.h"

namespace {

// PATH with a fake xdg-open first, which writes its arguments, one a line, to a file.
class ShellOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldPath_ = getenv("PATH") ? getenv("PATH") : "";
    TempDir::Write(dir_.File("xdg-open"), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                              dir_.File("args.tmp") + "\"\nmv \"" + dir_.File("args.tmp") + "\" \"" +
                                              dir_.File("args") + "\"\n");
    chmod(dir_.File("xdg-open").c_str(), 0755);
    setenv("PATH", (dir_.path() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }
  // The arguments the fake received, waiting up to a few seconds for the detached process.
  std::string Arguments() {
    for (int i = 0; i < 500 && !std::filesystem::exists(dir_.File("args")); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return TempDir::Read(dir_.File("args"));
  }
  TempDir dir_;
  std::string oldPath_;
};

TEST_F(ShellOpenTest, PassesTheAddressAsOneArgumentWithoutAShell) {
  for (const std::string address : {"http://host/gameinfo/zk8/index.php?a=1&b=$(touch x);`id`",
                                    "/home/player/my  pictures/a b;c d.html "}) {
    SCOPED_TRACE(address);
    std::filesystem::remove(dir_.File("args"));
    ASSERT_TRUE(platform::ShellOpen(address));
    EXPECT_EQ(Arguments(), address + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.File("x")));
  // The go-between is reaped and xdg-open is not a child of ours: nothing is left to wait for.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(ShellOpenTest, FailsWhenXdgOpenCannotBeStarted) {
  TempDir empty, notExecutable;
  TempDir::Write(notExecutable.File("xdg-open"), "#!/bin/sh\n");
  chmod(notExecutable.File("xdg-open").c_str(), 0644);
  for (const TempDir* path : {&empty, &notExecutable}) {
    setenv("PATH", path->path().c_str(), 1);
    EXPECT_FALSE(platform::ShellOpen("http://host/index.php")) << "PATH=" << path->path();
  }
}

TEST_F(ShellOpenTest, RefusesEmptyTargetsAndOptions) {
  EXPECT_FALSE(platform::ShellOpen(""));
  EXPECT_FALSE(platform::ShellOpen("--help"));
}

TEST(SingleInstanceTest, ASecondLockOfTheSameFileReportsAnotherCopy) {
  TempDir dir;
  const std::string lock = dir.File("zekal8.lock");
  EXPECT_FALSE(platform::AnotherCopyRunning(lock));
  EXPECT_TRUE(platform::AnotherCopyRunning(lock));
  EXPECT_FALSE(platform::AnotherCopyRunning(dir.File("other.lock")));
}

TEST(LobbyLinkTest, WithoutADisplayNoWindowIsFound) {
  if (getenv("DISPLAY") != nullptr) GTEST_SKIP() << "a display is present";
  EXPECT_EQ(platform::FindTopLevelWindow("Morvale"), 0u);
  EXPECT_FALSE(platform::SendLobbySysCommand(0, platform::kScRestore));
}

}  // namespace

namespace {

// Each signal of the session's end runs the handler once on the next pump, then the program ends.
TEST(SessionEnd, SignalsRunTheHandlerOnceFromThePumpThenTheProgramEnds) {
  platform::ThrowOnEndProgram();
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    int runs = 0;
    platform::CatchSessionEnd([&] {
      ++runs;
      raise(signal);  // a second request while the handler runs changes nothing
      platform::DoEvents();
    });
    raise(signal);
    EXPECT_EQ(runs, 0);  // nothing runs inside the signal
    try {
      platform::DoEvents();
      ADD_FAILURE() << "the program did not end";
    } catch (const platform::ProgramEnded& end) {
      EXPECT_EQ(end.exitCode, 0);
    }
    EXPECT_EQ(runs, 1);
    platform::StopCatchingSessionEnd();
  }
  platform::SetEndProgramHandler({});
}

}  // namespace
