// The main window's load handler in the order of its steps, which later steps rely on, and the
// resize handler that minimises the lobby once the window shows.
#include "window/main_window_start_up.h"

#include "game/game_reset.h"
#include "platform/events/program_end.h"
#include "platform/os/message_box.h"
#include "platform/os/session_end.h"
#include "platform/os/single_instance.h"
#include "session/command_line.h"
#include "session/session_reset.h"
#include "session/session_start.h"
#include "session/session_timer.h"
#include "session/socks5_proxy.h"
#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/session_state.h"
#include "shared/window_state.h"
#include "support/general_helpers.h"
#include "support/picture_from_resources.h"
#include "support/resource_pictures.h"
#include "support/sound.h"
#include "window/background_track.h"
#include "window/chat_input.h"
#include "window/interface_setup.h"
#include "window/main_form.h"
#include "window/power_panel.h"
#include "window/quick_phrases.h"
#include "window/window_layout.h"

namespace {

// The power panel's pictures: the bar lit and unlit.
constexpr int kPowerBarFullId = 110;
constexpr int kPowerBarEmptyId = 111;
// The volume the start-up sets: full.
constexpr std::int32_t kFullVolume = 3000;

// Gives the target the picture when the resources hold it; a missing one is skipped.
void LoadPicture(platform::Picture& target, int id) {
  if (platform::Picture p = ResourcePicture("JPEG", id)) target = p;
}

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
  Randomize();
  const int g = ChooseBackgroundTrack();
  PlayBackSound(SoundPaths[static_cast<std::size_t>(3 + g)], -1);
  SetSoundVolume(kFullVolume);
}

}  // namespace

std::string SingleCopyLockPath() { return AppPath + "/zekal8.lock"; }

void Form_Load() {
  MainFormWindow& form = MainForm();
  // The power panel's pictures, the lit one shown.
  TestMode = 0;
  LoadPicture(PowerBarFull, kPowerBarFullId);
  LoadPicture(PowerBarEmpty, kPowerBarEmptyId);
  form.picPower.Picture = PowerBarFull;

  // The command line; a first "@" selects the offline test mode.
  const std::string line = TrimBlanks(ProgramCommandLine());
  if (IsTestModeLine(line)) TestMode = 1;

  // One copy at a time.
  if (platform::AnotherCopyRunning(SingleCopyLockPath())) {
    platform::MsgBox(AlreadyRunningText, platform::vbOKOnly, StartUpWarningTitle);
    platform::EndProgram(0);
  }

  // The lobby window restored (the program ends without it), the session's start values and the
  // background music. MusicOn is tested once: the line before has just set it.
  if (TestMode != 1) {
    RestoreLobbyWindow();
    SetSessionStartValues();
    if (MusicOn != 0) StartBackgroundMusic();
    SilenceCount = 0;
    TableResetDone = 0;
    BlinkCount = 0;
    PlayersSeated = 0;
  }

  // The layout for the screen, the picture ids and every control, sprite and text cell.
  LayoutForScreen();
  InitResourceIds();
  InitInterface();
  // The cue panel at the layout's scale, as every later paint of it.
  PaintWholePanel();

  form.WebBrowser1.Visible = false;
  form.WebBrowser2.Visible = false;
  GamesPlayed = 0;
  GamesWon = 0;

  // The lobby's command line: refused when empty; else its fields, the location caption, the
  // connecting line, the login block and the connection start. (The secrets left the argument
  // vector when main() handed it over.)
  if (TestMode != 1) {
    if (line.empty()) {
      platform::MsgBox(StartFromLobbyText, platform::vbOKOnly, StartUpWarningTitle);
      Running = 0;
      platform::EndProgram(0);
    }
    StartSessionFromCommandLine(line);
  }

  // Showing the window raises its resize handler, which hands the screen over from the lobby;
  // after a failed start the lobby keeps it.
  form.Show();
  Form_Resize();

  // The quick phrases, the second layout pass, and the offline table's fresh game state.
  LoadQuickPhrases();
  InitClockChatLayout();
  if (TestMode == 1) ResetGameState();

  Players[0].Seat = 0;
  ReconnectOk = 0;
  if (SpectatorMode != 0) GamesPlayed = 0;

  // A start that went back to the lobby leaves the window minimised; the lobby, restored once
  // more over the window just shown, has the last word.
  if (BackAtLobby) {
    RestoreLobbyWindow();
  } else {
    form.WindowState = platform::vbNormal;
  }
}

void Form_Activate() {}

void Form_Resize() {
  MainFormWindow& form = MainForm();
  if (!form.Visible || form.WindowState == platform::vbMinimized || BackAtLobby) return;
  form.Topmost = false;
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
