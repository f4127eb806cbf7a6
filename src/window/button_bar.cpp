// The button bar's clicks and hover looks, and the window background's handlers.
#include "window/button_bar.h"

#include <cstddef>
#include <utility>

#include "engine/frame_renderer.h"
#include "engine/scene_sprites.h"
#include "game/game_reset.h"
#include "platform/os/shell_open.h"
#include "platform/ui/key_codes.h"
#include "session/outgoing_messages.h"
#include "session/queue_message.h"
#include "session/seats.h"
#include "session/session_timer.h"
#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/screen_scale.h"
#include "shared/session_state.h"
#include "shared/window_state.h"
#include "support/picture_from_resources.h"
#include "support/resource_pictures.h"
#include "window/chat_input.h"
#include "window/lit_buttons.h"
#include "window/main_form.h"
#include "window/sprite_panels.h"

// Set by the build (ZK_GAME_INFO_WEB_HOST).
const char* const GameInfoWebHost = ZK_GAME_INFO_WEB_HOST;

namespace {

constexpr int kButtons = 9;
constexpr const char* kGameInfoPath = "/gameinfo/zk8/index.php";
// The quick-phrase tabs' normal pictures, and in the small layout.
constexpr int kWord1Normal = 516, kWord2Normal = 517, kSmallTabOffset = 4;

ButtonPictureSource& PictureSource() {
  static ButtonPictureSource source;
  return source;
}

std::function<void(const std::string&)>& InfoPageOpener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}

platform::Picture LoadButtonPicture(int id) {
  if (PictureSource()) return PictureSource()("GIF", id);
  return ResourcePicture("GIF", id);
}

// Gives the control the GIF picture; a picture that cannot be had leaves the one it shows.
template <class Control>
void ShowPicture(Control& control, int id) {
  if (platform::Picture p = LoadButtonPicture(id)) control.Picture = p;
}

// Entry i of ButtonImageIds as a number; 0 (no picture) when it is not one.
int ImageId(std::size_t i) { return ResourceIdFromText(ButtonImageIds[i]).value_or(0); }

// Button 2 reads "start" until its first press or until a game has been played.
bool StartLook() { return GamesPlayed < 1 && StartButtonLook != 0; }

int NormalPictureId(int k) {
  const auto i = static_cast<std::size_t>(k);
  if (k <= 1) return ImageId(2 * i);
  if (k == 2) return StartLook() ? ImageId(5) - 1 : ImageId(7) - 1;
  return ImageId(2 * i + 2);
}

int HoverPictureId(int k) {
  const auto i = static_cast<std::size_t>(k);
  if (k <= 1) return ImageId(2 * i + 1);
  if (k == 2) return StartLook() ? ImageId(5) : ImageId(7);
  return ImageId(2 * i + 3);
}

platform::ImageBox* Button(int k) {
  MainFormWindow& form = MainForm();
  return form.AnNiu.Exists(k) ? &form.AnNiu(k) : nullptr;
}

void ShowNormalLook(int k) {
  if (platform::ImageBox* b = Button(k)) ShowPicture(*b, NormalPictureId(k));
}

// Settings marks follow the settings panel, the quit buttons the quit panel.
void SetSettingsPanel(bool visible) {
  SettingsPanel.Visible(visible);
  for (Cls_Sprite& mark : SettingsMarks) mark.Visible(visible);
}
void SetQuitPanel(bool visible) {
  QuitPanel.Visible(visible);
  for (Cls_Sprite& button : QuitButtons) button.Visible(visible);
}

// Start / continue: the player is ready for the next game.
void StartOrContinue(MainFormWindow& form) {
  // From now on the continue look.
  StartButtonLook = 0;
  ShowPicture(form.AnNiu(2), ImageId(6));
  // The player's ready mark shows, above the other pictures.
  if (form.OK.Exists(0)) {
    form.OK(0).Visible = true;
    form.OK(0).ZOrder(0);
  }
  // The continue countdown stops.
  ContinueClockOn = 0;
  form.Time_Img.Visible = false;
  form.Number.Visible = false;
  // The button acts once per coming game.
  ButtonPressed[2] = -1;
  // The table is reset once for the coming game.
  if (TableResetDone == 0) {
    ResetGameState();
    ResetSeats();
    TableResetDone = -1;
  }
  // The results panel and its texts go.
  ResultsPanel.Visible(false);
  for (ResultRow& row : ResultRows) {
    for (OverlayText* cell : {&row.NameCell, &row.ScoreCell, &row.MaxComboCell, &row.ResultCell}) cell->Visible = 0;
  }
  // Ready outside a game; during a game the block stays blank (type 0).
  GameMessage msg = InGame == 0 ? SeatCommandBlock(SeatReady) : BlankBlock();
  QueueMessage(msg);
}

// The practice table has no result yet: placeholders.
void FillPracticeResults() {
  constexpr const char* kUnknown = "未知";
  ResultRows[0].NameCell.Text = Players[0].Account;
  ResultRows[1].NameCell.Text = kUnknown;
  for (ResultRow& row : ResultRows) {
    row.ScoreCell.Text = kUnknown;
    row.ResultCell.Text = kUnknown;
    row.MaxComboCell.Text = "0";
  }
}

void OpenInfoPage() {
  const std::string address = std::string(GameInfoWebHost) + kGameInfoPath;
  // What the desktop does with the address is not examined.
  if (InfoPageOpener()) {
    InfoPageOpener()(address);
  } else {
    platform::ShellOpen(address);
  }
}

}  // namespace

void AnNiu_Click(int Index) {
  MainFormWindow& form = MainForm();
  const bool testMode = TestMode == 1;
  switch (Index) {
    case 0:  // Send the chat line.
      if (!testMode) SendChatFromButton();
      break;
    case 1:  // Chat panel.
      if (testMode) break;
      form.PicTalk.Visible = !form.PicTalk.Visible;
      if (form.PicSmallWords.Visible) form.PicSmallWords.Visible = false;
      ResultsPanel.Visible(false);
      SetSettingsPanel(false);
      HistoryPanel.Visible(false);
      SetQuitPanel(false);
      BlinkCount = 0;
      break;
    case 2:  // Start / continue.
      if (testMode || ButtonPressed[2] != 0) break;
      StartOrContinue(form);
      break;
    case 3:  // Settings panel, also in the test mode.
      ResultsPanel.Visible(false);
      HistoryPanel.Visible(false);
      SetQuitPanel(false);
      SetSettingsPanel(!SettingsPanel.Visible());
      // A still table draws no frame of its own (in the test mode never): the panel shows now.
      RenderFrame();
      break;
    case 4:  // Minimise, also in the test mode.
      form.WindowState = platform::vbMinimized;
      break;
    case 5:  // Results panel.
      if (testMode) break;
      SetSettingsPanel(false);
      HistoryPanel.Visible(false);
      SetQuitPanel(false);
      // In a match the rows keep the last result.
      if (GameMode == 1) FillPracticeResults();
      ResultsPanel.Visible(!ResultsPanel.Visible());
      break;
    case 6:  // History panel: opens on its first page.
      if (testMode) break;
      ResultsPanel.Visible(false);
      SetSettingsPanel(false);
      SetQuitPanel(false);
      HistoryPanel.Visible(!HistoryPanel.Visible());
      if (HistoryPanel.Visible() && GamesPlayed >= 1) ShowHistoryPage(1);
      RenderFrame();
      break;
    case 7:  // The game information page, also in the test mode.
      OpenInfoPage();
      break;
    case 8:  // Leave: the test mode ends at once, a table asks first.
      if (testMode) {
        Running = 0;
        break;
      }
      ResultsPanel.Visible(false);
      SetSettingsPanel(false);
      HistoryPanel.Visible(false);
      SetQuitPanel(true);
      break;
    default:
      break;
  }
}

void AnNiu_MouseMove(int Index, int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {
  // Another lit button goes dark.
  for (int k = 0; k < kButtons; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (k != Index && ButtonHovered[i]) {
      ShowNormalLook(k);
      ButtonHovered[i] = false;
    }
  }
  // A button already lit is not loaded again.
  if (Index < 0 || Index >= kButtons) return;
  const auto i = static_cast<std::size_t>(Index);
  if (!ButtonHovered[i]) {
    ButtonHovered[i] = true;
    if (platform::ImageBox* b = Button(Index)) ShowPicture(*b, HoverPictureId(Index));
  }
}

void RestoreLitButtons() {
  // Every lit button takes its normal look again.
  for (int k = 0; k < kButtons; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (ButtonHovered[i]) ShowNormalLook(k);
    ButtonHovered[i] = false;
  }
  // The quick-phrase tabs go dark too.
  MainFormWindow& form = MainForm();
  const int tabOffset = ScaleY != 1.0f ? kSmallTabOffset : 0;
  if (Word1Lit != 0) {
    ShowPicture(form.imgword1, kWord1Normal + tabOffset);
    Word1Lit = 0;
  }
  if (Word2Lit != 0) {
    ShowPicture(form.imgword2, kWord2Normal + tabOffset);
    Word2Lit = 0;
  }
}

void PicContainer_MouseMove(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {
  // The aiming guide shows only while the pointer is over the table.
  MouseOverTable = 0;
  // The player card goes.
  MainForm().PicInformation.Visible = false;
  RestoreLitButtons();
}

void PicContainer_MouseDown(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {
  MainFormWindow& form = MainForm();
  if (form.PicSmallWords.Visible) form.PicSmallWords.Visible = false;
  if (form.PicTalk.Visible) form.PicTalk.Visible = false;
}

void PicContainer_KeyDown(int& KeyCode, int /*Shift*/) {
  // The quit buttons take their looks at the next pointer movement over the table.
  if (KeyCode == platform::vbKeyEscape) QuitPanel.Visible(true);
}

void BindButtonBarHandlers(MainFormWindow& form) {
  form.AnNiu.Click = [](int index) { AnNiu_Click(index); };
  form.AnNiu.MouseMove = [](int index, int button, int shift, float x, float y) {
    AnNiu_MouseMove(index, button, shift, x, y);
  };
  form.PicContainer.MouseMove = [](int button, int shift, float x, float y) { PicContainer_MouseMove(button, shift, x, y); };
  form.PicContainer.MouseDown = [](int button, int shift, float x, float y) { PicContainer_MouseDown(button, shift, x, y); };
  form.PicContainer.KeyDown = [](int& keyCode, int shift) { PicContainer_KeyDown(keyCode, shift); };
}

void SetButtonPictureSource(ButtonPictureSource source) { PictureSource() = std::move(source); }

void SetInfoPageOpener(std::function<void(const std::string&)> opener) { InfoPageOpener() = std::move(opener); }
