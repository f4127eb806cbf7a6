// The main window's load handler in the order of its steps, which later steps rely on, and the
// two small handlers of start-up and hiding: the resize handler and the boss key.
#include "window/main_window_start_up.h"

#include <chrono>
#include <random>

#include "game/game_reset.h"
#include "platform/events/program_end.h"
#include "platform/os/message_box.h"
#include "platform/os/session_end.h"
#include "platform/os/single_instance.h"
#include "platform/text/utf8.h"
#include "platform/ui/key_codes.h"
#include "session/command_line.h"
#include "session/connection.h"
#include "session/login_message.h"
#include "session/session_timer.h"
#include "session/socks5_proxy.h"
#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/screen_scale.h"
#include "shared/session_state.h"
#include "shared/window_state.h"
#include "support/general_helpers.h"
#include "support/picture_from_resources.h"
#include "support/resource_pictures.h"
#include "support/sound.h"
#include "window/chat_input.h"
#include "window/interface_setup.h"
#include "window/main_form.h"
#include "window/quick_phrases.h"
#include "window/window_layout.h"

namespace {

// The power panel's pictures: the bar lit and unlit.
constexpr int kPowerBarFullId = 110;
constexpr int kPowerBarEmptyId = 111;
// The volume the start-up sets: full.
constexpr std::int32_t kFullVolume = 3000;
// The location caption's font sizes.
constexpr float kLocationFontSize = 10.0f;
constexpr float kLocationFontSizeSmall = 8.0f;
constexpr float kLongLocationShrink = 2.0f;
constexpr std::size_t kShortLocationChars = 10;

// Gives the target the picture when the resources hold it; a missing one is skipped.
void LoadPicture(platform::Picture& target, int id) {
  if (platform::Picture p = ResourcePicture("JPEG", id)) target = p;
}

// The random draws of the start-up, seeded with the time of day.
std::mt19937& StartUpRandom() {
  static std::mt19937 generator;
  return generator;
}

void SeedWithTimeOfDay() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto msOfDay = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % (24LL * 3600 * 1000);
  StartUpRandom().seed(static_cast<std::uint32_t>(msOfDay));
}

double Draw() { return std::uniform_real_distribution<double>(0.0, 1.0)(StartUpRandom()); }

// Step 4's values outside the offline test mode: the session gates closed, chat, sounds and the
// start button's look on, the proxy stream done.
void SetSessionStartValues() {
  ClearSessionGates();
  ChatAllowed = -1;
  MusicOn = -1;
  SoundOn = -1;
  StartButtonLook = -1;
  ProxyDone = -1;
}

// Step 4's sound start: the device, then one background track, looping.
void StartBackgroundMusic() {
  InitSoundPaths();
  InitDirectSound();
  StopBackSound();
  SeedWithTimeOfDay();
  const double r1 = Draw();
  const double r2 = r1 > 0.5 ? Draw() : 0.0;
  const int g = ChooseBackgroundTrack(r1, r2);
  PlayBackSound(SoundPaths[static_cast<std::size_t>(3 + g)], -1);
  SetSoundVolume(kFullVolume);
}

}  // namespace

int ChooseBackgroundTrack(double r1, double r2) {
  if (r1 <= 0.5) return 1;
  if (r1 <= 0.8 && r2 >= 0.5) return 2;
  if (r1 >= 0.8) return 3;
  return 1;
}

void ShowLocationText(const std::string& text) {
  platform::Label& location = MainForm().Location;
  location.Caption = text;
  float size = ScaleX < 1.0f ? kLocationFontSizeSmall : kLocationFontSize;
  if (platform::CharCount(text) > kShortLocationChars) size -= kLongLocationShrink;
  location.FontSize = size;
}

std::string SingleCopyLockPath() { return AppPath + "/zekal8.lock"; }

void Form_Load() {
  MainFormWindow& form = MainForm();
  // 1.
  TestMode = 0;
  LoadPicture(PowerBarFull, kPowerBarFullId);
  LoadPicture(PowerBarEmpty, kPowerBarEmptyId);
  form.picPower.Picture = PowerBarFull;

  // 2.
  const std::string line = TrimBlanks(ProgramCommandLine());
  if (IsTestModeLine(line)) TestMode = 1;

  // 3.
  if (platform::AnotherCopyRunning(SingleCopyLockPath())) {
    platform::MsgBox(AlreadyRunningText, platform::vbOKOnly, StartUpWarningTitle);
    platform::EndProgram(0);
  }

  // 4. A single test of MusicOn, which the line before has just set.
  if (TestMode != 1) {
    RestoreLobbyWindow();
    SetSessionStartValues();
    if (MusicOn != 0) StartBackgroundMusic();
    SilenceCount = 0;
    TableResetDone = 0;
    BlinkCount = 0;
    PlayersSeated = 0;
  }

  // 5.
  LayoutForScreen();
  InitResourceIds();
  InitInterface();

  // 6.
  form.WebBrowser1.Visible = false;
  form.WebBrowser2.Visible = false;
  GamesPlayed = 0;
  GamesWon = 0;

  // 7.
  if (TestMode != 1) {
    if (line.empty()) {
      platform::MsgBox(StartFromLobbyText, platform::vbOKOnly, StartUpWarningTitle);
      Running = 0;
      platform::EndProgram(0);
    }
    ParseCommandLine(line);
    BlankCommandLineSecrets();
    ShowLocationText(LocationText);
    form.Sysmsg(0).Clear();
    form.Sysmsg(0).AddItem(ConnectingText);
    form.TimerBong.SetEnabled(false);
    ProxyDone = -1;
    BuildLoginMsg();
    StartConnection();
  }

  // 8. Showing the window raises its resize handler, which hands the screen over from the lobby.
  form.Show();
  Form_Resize();

  // 9.
  LoadQuickPhrases();

  // 10.
  InitClockChatLayout();

  // 11.
  if (TestMode == 1) ResetGameState();

  // 12.
  Players[0].Seat = 0;
  ReconnectOk = 0;
  if (SpectatorMode != 0) GamesPlayed = 0;

  // 13.
  form.WindowState = platform::vbNormal;
}

void Form_Activate() {}

void Form_Resize() {
  MainFormWindow& form = MainForm();
  if (!form.Visible || form.WindowState == platform::vbMinimized) return;
  form.Topmost = false;
  MinimizeLobbyWindow();
}

void Chat_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode != platform::vbKeyF1) return;
  MainFormWindow& form = MainForm();
  form.PicInformation.Visible = false;
  form.WindowState = platform::vbMinimized;
  MinimizeLobbyWindow();
}

void UnloadOnSessionEnd() {
  platform::CatchSessionEnd([] { MainForm().Unload(); });
}

void BindStartUpHandlers(MainFormWindow& form) {
  form.OnLoad = Form_Load;
  form.OnActivate = Form_Activate;
  form.OnResize = Form_Resize;
}
