// The main window's start-up: its order of calls over the command lines, with the lobby window
// present or absent and with another copy running; the hand-over of the screen between the
// window and the lobby (resize and boss key); and the unload path of the window system's close
// and of the session's end.
#include "window/main_window_start_up.h"

#include <SDL.h>
#include <signal.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/fake_socket.h"
#include "common/recording_sound_device.h"
#include "common/session_reset_state.h"
#include "common/temp_dir.h"
#include "common/ui_driver.h"
#include "common/virtual_clock.h"
#include "platform/events/event_pump.h"
#include "platform/os/message_box.h"
#include "platform/os/session_end.h"
#include "platform/os/single_instance.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_system.h"
#include "session/session_socket.h"
#include "shared/game_state.h"
#include "shared/screen_scale.h"
#include "shared/window_state.h"
#include "support/sound.h"
#include "window/chat_input.h"
#include "window/main_form.h"
#include "window/reconnect_form.h"

namespace {

using Calls = std::vector<std::string>;

constexpr const char* kValidLine = "player1$Key-4t2w$10.0.0.5$8000$北京$0$$0$$$";
constexpr const char* kWatchingLine = "player1$Key-4t2w$10.0.0.5$8000$北京$0";

class StartUpTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    uitest::StartOffscreen();
    platform::SetScreenSizePixels(1280, 1024);
    ResetSessionState();
    ReleaseMainForm();
    TestMode = 0;
    ChatAllowed = MusicOn = SoundOn = BlinkCount = 0;
    ResetSoundForTests();
    NewProgramFolder();
    sound_.Install();
    platform::SetLobbyLinkStandIn({
        [this](const std::string& title) -> platform::LobbyWindowId { return lobby_ && title == "Morvale" ? 7 : 0; },
        [this](platform::LobbyWindowId, std::int32_t command) {
          Note(std::string(command == platform::kScRestore ? "lobby restore" : "lobby minimise") +
               (MainForm().Visible ? " [shown]" : " [hidden]"));
          return true;
        },
        [](platform::LobbyWindowId, std::int32_t, std::int32_t, std::int32_t) { return true; },
    });
    platform::SetMessageBoxHook([this](const std::string& prompt, const std::string& title) {
      Note("box " + title + ":" + prompt);
      return platform::vbOK;
    });
  }
  void TearDown() override {
    platform::SetMessageBoxHook({});
    platform::SetLobbyLinkStandIn({});
    SoundRecording::Uninstall();
    ResetSoundForTests();
    KeepProgramArguments(0, nullptr);
    ReleaseMainForm();
    ResetSessionState();
    platform::SetScreenSizePixels(0, 0);
    VirtualClockTest::TearDown();
  }

  // A fresh program folder, holding no lock, and the shared sound folder beside it.
  void NewProgramFolder() {
    const std::string root = dir_.File("run" + std::to_string(++folders_));
    std::filesystem::create_directories(root + "/game");
    std::filesystem::create_directories(root + "/common/music/zk8sound");
    AppPath = root + "/game";
    InitSoundPaths();
    for (const std::string& path : SoundPaths) TempDir::Write(path, "RIFF");
  }

  // Forgets the calls made so far.
  void ClearCalls() {
    calls_.clear();
    soundSeen_ = sound_.log.size();
    connectionsSeen_ = net_.Count();
  }

  // Runs the load handler with the command line; the calls it made, in order, with "end <code>"
  // when it ended the program.
  Calls Load(const std::string& line) {
    arg_ = line;
    argv_[0] = program_.data();
    argv_[1] = arg_.data();
    KeepProgramArguments(2, argv_);
    BindStartUpHandlers(MainForm());
    try {
      MainForm().Load();
    } catch (const platform::ProgramEnded& end) {
      Note("end " + std::to_string(end.exitCode));
    }
    Note("");
    calls_.pop_back();
    return calls_;
  }

  // Adds a call to the log after the sound calls and connections made since the last one.
  void Note(const std::string& call) {
    while (soundSeen_ < sound_.log.size()) calls_.push_back(sound_.log[soundSeen_++]);
    while (connectionsSeen_ < net_.Count()) {
      const FakeConnection& c = net_.At(connectionsSeen_++);
      calls_.push_back("connect " + c.host + ":" + std::to_string(c.port));
    }
    calls_.push_back(call);
  }

  TempDir dir_;
  int folders_ = 0;
  SoundRecording sound_;
  FakeNetwork net_;
  bool lobby_ = true;
  Calls calls_;
  std::size_t soundSeen_ = 0;
  int connectionsSeen_ = 0;
  std::string program_ = "zekal8";
  std::string arg_;
  char* argv_[2] = {};
};

TEST_F(StartUpTest, CallsInOrderOverCommandLinesLobbyAndSecondCopy) {
  const std::string restore = "lobby restore [hidden]";
  const std::string minimise = "lobby minimise [shown]";
  const std::string music[] = {"create Background backsound_1.wav", "play Background backsound_1.wav looping"};
  const std::string fromLobby = std::string("box 警告:") + StartFromLobbyText;
  const std::string running = std::string("box 警告:") + AlreadyRunningText;
  struct Case {
    const char* line;
    bool lobby, secondCopy;
    Calls calls;
    bool shown;
    std::int16_t testMode, spectator;
  };
  const Case cases[] = {
      // A line from the lobby: the lobby restored, the music, the connection while the window is
      // hidden, then the window shown, which minimises the lobby (once: the layout's size changes
      // before the show do not).
      {kValidLine, true, false, {restore, music[0], music[1], "connect 10.0.0.5:8000", minimise}, true, 0, 0},
      {kWatchingLine, true, false, {restore, music[0], music[1], "connect 10.0.0.5:8000", minimise}, true, 0, -1},
      // Blanks count as empty: refused after the sounds have started, before any connection.
      {"", true, false, {restore, music[0], music[1], fromLobby, "end 0"}, false, 0, 0},
      {"   ", true, false, {restore, music[0], music[1], fromLobby, "end 0"}, false, 0, 0},
      // The offline test mode touches neither the lobby nor the sounds nor the network.
      {"@", true, false, {}, true, 1, 0},
      {" @ ", false, false, {}, true, 1, 0},
      // Without the lobby window the program ends at once, without a message.
      {kValidLine, false, false, {"end 0"}, false, 0, 0},
      {"", false, false, {"end 0"}, false, 0, 0},
      // Another copy running: the warning and the end, before anything else.
      {kValidLine, true, true, {running, "end 0"}, false, 0, 0},
      {"@", false, true, {running, "end 0"}, false, 1, 0},
      {"", true, true, {running, "end 0"}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("line \"") + c.line + "\", lobby " + (c.lobby ? "present" : "absent") +
                 (c.secondCopy ? ", another copy running" : ""));
    TearDown();
    SetUp();
    ClearCalls();
    lobby_ = c.lobby;
    if (c.secondCopy) {
      ASSERT_FALSE(platform::AnotherCopyRunning(SingleCopyLockPath()));
    }
    ReconnectTries = 3;  // the per-game reset of the test mode clears it
    EXPECT_EQ(Load(c.line), c.calls);
    MainFormWindow& form = MainForm();
    EXPECT_EQ(form.Visible.get(), c.shown);
    EXPECT_EQ(TestMode, c.testMode);
    EXPECT_EQ(SpectatorMode, c.spectator);
    if (!c.shown) continue;
    EXPECT_EQ(form.WindowState.get(), platform::vbNormal);
    EXPECT_EQ(ReconnectTries, c.testMode == 1 ? 0 : 3);
    // The switches of the session and the sounds are set only outside the test mode.
    const std::int16_t on = c.testMode == 1 ? 0 : -1;
    EXPECT_EQ(ChatAllowed, on);
    EXPECT_EQ(SoundOn, on);
    EXPECT_EQ(StartButtonLook, on);
    EXPECT_EQ(form.TimerBong.Enabled(), c.testMode != 1);
    EXPECT_EQ(form.Sysmsg(0).ListCount() > 0 && form.Sysmsg(0).List(0) == "正在连接服务器...", c.testMode != 1);
    // The layout and the second layout pass ran, and the quick-phrase list 0 is the one shown.
    EXPECT_EQ(ScaleX, 1.0f);
    EXPECT_EQ(form.PicTable.Width.get(), 1024.0f);
    EXPECT_EQ(form.Chat.Top.get(), 729.0f);
    EXPECT_TRUE(form.lstSmallWords(0).Visible.get());
    EXPECT_FALSE(form.lstSmallWords(1).Visible.get());
    EXPECT_FALSE(form.WebBrowser1.Visible.get());
  }
}

// A start that fails goes back to the lobby, and the lobby keeps the screen: nothing minimises it
// afterwards, not the window being shown nor any later event.
TEST_F(StartUpTest, AFailedStartLeavesTheLobbyRestored) {
  struct Case {
    const char* what;
    const char* line;
    bool refusedDuringLoad;
  };
  const Case cases[] = {
      {"proxy refused", "player1$Key-4t2w$10.0.0.5$8000$北京$5$127.0.0.1$1080$u$pw$", true},
      {"server refused", kValidLine, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ClearCalls();
    net_.RefuseNewConnections(c.refusedDuringLoad);
    Load(c.line);
    if (!c.refusedDuringLoad) net_.Last().Refuse();
    for (int i = 0; i < 20; ++i) {
      platform::DoEvents();
      Advance(50);
    }
    ASSERT_FALSE(calls_.empty());
    EXPECT_EQ(calls_.back().rfind("lobby restore", 0), 0u) << ::testing::PrintToString(calls_);
    EXPECT_EQ(MainForm().WindowState.get(), platform::vbMinimized);
  }
}

// The cue panel shows its whole picture at the layout's scale from the start, on either layout.
TEST_F(StartUpTest, TheCuePanelIsPaintedAtTheLayoutsScale) {
  for (const auto& [width, height] : {std::pair{1280, 1024}, std::pair{800, 600}}) {
    SCOPED_TRACE(width);
    TearDown();
    SetUp();
    platform::SetScreenSizePixels(width, height);
    Load("@");
    const platform::Image& shown = MainForm().picPower.Surface();
    const platform::Image& picture = PowerBarFull.Pixels();
    ASSERT_EQ(picture.width, 231);
    const double sx = 231.0 / shown.width, sy = 103.0 / shown.height;
    EXPECT_EQ(shown.width, width >= 1024 ? 231 : 180);
    // Sampled every third pixel: sharp edges of the picture may differ, a picture at its own size
    // (a third of the points or more) may not.
    int off = 0, points = 0;
    for (int y = 2; y < shown.height - 2; y += 3) {
      for (int x = 2; x < shown.width - 2; x += 3) {
        const platform::Rgba want = picture.At(int(x * sx), int(y * sy)), got = shown.At(x, y);
        const int d = std::abs(int(platform::RedOf(want)) - int(platform::RedOf(got))) +
                      std::abs(int(platform::GreenOf(want)) - int(platform::GreenOf(got))) +
                      std::abs(int(platform::BlueOf(want)) - int(platform::BlueOf(got)));
        if (d > 90) ++off;
        ++points;
      }
    }
    EXPECT_LT(off, points / 10) << "points unlike the picture scaled to the panel";
  }
}

TEST_F(StartUpTest, BossKeyAndRestoreHandTheScreenBetweenWindowAndLobby) {
  ASSERT_EQ(Load(kValidLine).back(), "lobby minimise [shown]");
  MainFormWindow& form = MainForm();
  ClearCalls();
  form.PicInformation.Visible = true;
  form.Chat.SetFocus();
  uitest::TypeKey(form, platform::vbKeyF2);
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(form.PicInformation.Visible.get());
  // F1: the card hidden, the window minimised (which itself minimises nothing), the lobby minimised.
  uitest::TypeKey(form, platform::vbKeyF1);
  EXPECT_FALSE(form.PicInformation.Visible.get());
  EXPECT_EQ(form.WindowState.get(), platform::vbMinimized);
  EXPECT_EQ(calls_, Calls{"lobby minimise [shown]"});
  // Restoring the window takes it out of the topmost band and minimises the lobby again.
  form.Topmost = true;
  form.WindowState = platform::vbNormal;
  EXPECT_FALSE(form.Topmost.get());
  EXPECT_EQ(calls_, (Calls{"lobby minimise [shown]", "lobby minimise [shown]"}));
}

// The window system's close and the end of the desktop session both end the program through the
// window's unload handler: the effect sound stops and the reconnection window is unloaded.
TEST_F(StartUpTest, TheWindowSystemsCloseAndTheSessionsEndRunTheUnloadPath) {
  for (const bool sessionEnd : {false, true}) {
    SCOPED_TRACE(sessionEnd ? "the session ends" : "the window system closes the window");
    TearDown();
    SetUp();
    ASSERT_EQ(Load(kValidLine).back(), "lobby minimise [shown]");
    MainFormWindow& form = MainForm();
    PlayEffectSound(SoundPaths[0]);
    frmReconnect().Load();
    ClearCalls();
    UnloadOnSessionEnd();
    if (sessionEnd) {
      raise(SIGTERM);
    } else {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_CLOSE;
      e.window.windowID = SDL_GetWindowID(form.Native()->window);
      SDL_PushEvent(&e);
    }
    try {
      platform::DoEvents();
      ADD_FAILURE() << "the program did not end";
    } catch (const platform::ProgramEnded& end) {
      EXPECT_EQ(end.exitCode, 0);
    }
    platform::StopCatchingSessionEnd();
    Note("");
    EXPECT_EQ(calls_, (Calls{"stop Effect BBC.wav", ""}));
    EXPECT_FALSE(frmReconnect().Loaded());
  }
}

}  // namespace
