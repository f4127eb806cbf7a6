// The button bar through the toolkit's input driver: what each button does in and out of the
// offline test mode with each panel open, the Start button's latch over a run of games, the
// hover looks with the picture of each button, and the window background's press and Esc.
#include "window/button_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session_reset_state.h"
#include "common/temp_dir.h"
#include "common/ui_driver.h"
#include "common/virtual_clock.h"
#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/ui_system.h"
#include "session/message_types.h"
#include "session/outgoing_messages.h"
#include "session/session_timer.h"
#include "support/resource_pictures.h"
#include "window/interface_setup.h"
#include "window/main_form.h"
#include "window/sprite_panels.h"
#include "window/window_layout.h"

namespace {

struct Layout {
  const char* name;
  int width, height;  // the screen
  int idOffset;       // of the button pictures
};
constexpr Layout kLarge{"large", 1280, 1024, 0}, kSmall{"small", 800, 600, 400};

// A picture that names its resource id in its one pixel.
platform::Picture IdPicture(int id) { return platform::Picture(platform::Image(1, 1, platform::MakeRgba(id & 255, id >> 8, 7))); }
int IdOf(const platform::Picture& p) {
  if (!p || p.Width() != 1) return -1;
  const platform::Rgba px = p.Pixels().At(0, 0);
  return platform::BlueOf(px) == 7 ? platform::RedOf(px) | platform::GreenOf(px) << 8 : -1;
}

// The main window laid out for a screen and shown; the button pictures come from a source that
// names their ids and counts the loads.
class ButtonBarTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    uitest::StartOffscreen();
    SetUpWindow(kLarge);
  }
  void TearDown() override {
    SetButtonPictureSource({});
    SetInfoPageOpener({});
    ReleaseMainForm();
    platform::SetScreenSizePixels(0, 0);
    ResetSessionState();
    VirtualClockTest::TearDown();
  }
  void SetUpWindow(const Layout& layout) {
    ReleaseMainForm();
    ResetSessionState();
    AppPath = dir_.path();
    HeroXmlPath = dir_.File("Hero.xml");
    layout_ = layout;
    platform::SetScreenSizePixels(layout.width, layout.height);
    LayoutForScreen();
    InitResourceIds();
    InitInterface();
    loads_ = 0;
    SetButtonPictureSource([this](const char* type, int id) {
      ++loads_;
      return std::string(type) == "GIF" && missing_ != id ? IdPicture(id) : platform::Picture();
    });
    SetInfoPageOpener([this](const std::string& address) { opened_.push_back(address); });
    MainFormWindow& form = MainForm();
    for (int k = 0; k <= 8; ++k) form.AnNiu(k).Picture = IdPicture(0);
    form.Show();
  }

  static MainFormWindow& Form() { return MainForm(); }
  // Window pixels of a control's centre.
  static std::pair<int, int> CentreOf(const platform::Control& c) {
    const platform::PixelRect r = c.DrawnRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  static void ClickButton(int k) {
    const auto [x, y] = CentreOf(Form().AnNiu(k));
    uitest::ClickAt(Form(), x, y);
  }
  static void MoveOverButton(int k) {
    const auto [x, y] = CentreOf(Form().AnNiu(k));
    uitest::MouseMove(Form(), x, y);
  }
  // A point of the window background that no control covers, below the table view.
  static std::pair<int, int> Background() {
    const platform::PixelRect c = Form().PicContainer.DrawnRect();
    const float s = ScaleX;
    return {c.x + static_cast<int>(400 * s), c.y + static_cast<int>(700 * s)};
  }
  static void MoveOverBackground() {
    const auto [x, y] = Background();
    uitest::MouseMove(Form(), x, y);
  }
  int Shown(int k) const { return IdOf(Form().AnNiu(k).Picture) - (IdOf(Form().AnNiu(k).Picture) > 0 ? layout_.idOffset : 0); }

  TempDir dir_;
  Layout layout_ = kLarge;
  int loads_ = 0;
  int missing_ = -1;
  std::vector<std::string> opened_;
};

// --- Clicks --------------------------------------------------------------------------------

// What a button does to the four panels: hide, toggle, show or keep each.
enum Act : char { Hide = 'h', Toggle = 't', Show = 's', Keep = '-' };
struct ButtonRule {
  int button;
  bool inTestMode;       // acts in the offline test mode too
  Act results, settings, history, quit;
};
constexpr ButtonRule kRules[] = {
    {0, false, Keep, Keep, Keep, Keep},     {1, false, Hide, Hide, Hide, Hide},
    {2, false, Hide, Keep, Keep, Keep},     {3, true, Hide, Toggle, Hide, Hide},
    {4, true, Keep, Keep, Keep, Keep},      {5, false, Toggle, Hide, Hide, Hide},
    {6, false, Hide, Hide, Toggle, Hide},   {7, true, Keep, Keep, Keep, Keep},
    {8, false, Hide, Hide, Hide, Show},
};

bool After(Act act, bool before) {
  switch (act) {
    case Hide: return false;
    case Toggle: return !before;
    case Show: return true;
    default: return before;
  }
}

TEST_F(ButtonBarTest, EachButtonActsOnThePanelsAsItsCommandSaysInAndOutOfTheTestMode) {
  Cls_Sprite* panels[4] = {&ResultsPanel, &SettingsPanel, &HistoryPanel, &QuitPanel};
  const char* names[4] = {"results", "settings", "history", "quit"};
  for (const ButtonRule& rule : kRules) {
    for (std::int16_t testMode : {0, 1}) {
      for (int open = -1; open < 4; ++open) {
        SCOPED_TRACE(::testing::Message() << "button " << rule.button << (testMode ? " test mode" : "") << " open "
                                          << (open < 0 ? "none" : names[open]));
        TestMode = testMode;
        Running = -1;
        ButtonPressed[2] = 0;
        Form().WindowState = platform::vbNormal;
        Form().PicTalk.Visible = false;
        Form().PicSmallWords.Visible = true;
        opened_.clear();
        BlinkCount = 8;
        TakeQueuedBlocks();
        for (int p = 0; p < 4; ++p) panels[p]->Visible(p == open);
        for (Cls_Sprite& m : SettingsMarks) m.Visible(open == 1);
        for (Cls_Sprite& b : QuitButtons) b.Visible(open == 3);

        ClickButton(rule.button);

        const bool acts = testMode == 0 || rule.inTestMode;
        const Act acts4[4] = {rule.results, rule.settings, rule.history, rule.quit};
        for (int p = 0; p < 4; ++p) {
          EXPECT_EQ(panels[p]->Visible(), acts ? After(acts4[p], p == open) : p == open) << names[p];
        }
        // The marks follow the settings panel, the quit buttons the quit panel.
        for (const Cls_Sprite& m : SettingsMarks) EXPECT_EQ(m.Visible(), SettingsPanel.Visible());
        for (const Cls_Sprite& b : QuitButtons) EXPECT_EQ(b.Visible(), QuitPanel.Visible());
        // The button's own effects.
        const bool chat = rule.button == 1 && acts;
        EXPECT_EQ(Form().PicTalk.Visible.get(), chat);
        EXPECT_EQ(Form().PicSmallWords.Visible.get(), !chat);
        EXPECT_EQ(BlinkCount, chat ? 0 : 8);
        EXPECT_EQ(TakeQueuedBlocks().size(), rule.button == 2 && acts ? 1u : 0u);
        EXPECT_EQ(Form().WindowState.get(), rule.button == 4 ? platform::vbMinimized : platform::vbNormal);
        EXPECT_EQ(opened_, rule.button == 7 ? std::vector<std::string>{std::string(GameInfoWebHost) +
                                                                       "/gameinfo/zk8/index.php"}
                                            : std::vector<std::string>{});
        EXPECT_EQ(Running, rule.button == 8 && testMode == 1 ? 0 : -1);
      }
    }
  }
}

TEST_F(ButtonBarTest, ResultsShowPlaceholdersOnThePracticeTableAndTheLastResultInAMatch) {
  Players[0].Account = "alice";
  ResultRows[1].NameCell.Text = "bob";
  ResultRows[1].ScoreCell.Text = "120";
  GameMode = 2;
  ClickButton(5);
  EXPECT_TRUE(ResultsPanel.Visible());
  EXPECT_EQ(ResultRows[1].NameCell.Text, "bob");
  EXPECT_EQ(ResultRows[1].ScoreCell.Text, "120");
  ClickButton(5);
  GameMode = 1;
  ClickButton(5);
  for (const ResultRow& row : ResultRows) {
    EXPECT_EQ(row.ScoreCell.Text, "未知");
    EXPECT_EQ(row.ResultCell.Text, "未知");
    EXPECT_EQ(row.MaxComboCell.Text, "0");
  }
  EXPECT_EQ(ResultRows[0].NameCell.Text, "alice");
  EXPECT_EQ(ResultRows[1].NameCell.Text, "未知");
}

TEST_F(ButtonBarTest, TheStartButtonActsOncePerComingGameAndSendsABlankBlockDuringAGame) {
  MainFormWindow& form = Form();
  Players[0].Seat = 4;
  StartButtonLook = -1;
  SessionToken = {0x12, 0x34};
  ComboCount = 5;  // the per-game reset puts it back to 0
  auto expectReady = [](const GameMessage& m) {
    EXPECT_EQ(m.MsgType(), MsgSeatCommand);
    EXPECT_EQ(m.SeatByte(), 4);
    EXPECT_EQ(m.FlagByte(), SeatReady);
  };
  // After the set-up the button waits for the own seat information.
  ClickButton(2);
  EXPECT_TRUE(TakeQueuedBlocks().empty());
  // The seat information arms it: one press, one ready block, and the table reset once.
  ButtonPressed[2] = 0;
  ContinueClockOn = -1;
  form.Time_Img.Visible = true;
  form.Number.Visible = true;
  ResultsPanel.Visible(true);
  ResultRows[0].ScoreCell.Visible = -1;
  ClickButton(2);
  std::vector<GameMessage> sent = TakeQueuedBlocks();
  ASSERT_EQ(sent.size(), 1u);
  expectReady(sent[0]);
  EXPECT_EQ(ButtonPressed[2], -1);
  EXPECT_EQ(StartButtonLook, 0);
  EXPECT_EQ(Shown(2), 156);
  EXPECT_TRUE(form.OK(0).Visible.get());
  EXPECT_EQ(ContinueClockOn, 0);
  EXPECT_FALSE(form.Time_Img.Visible.get());
  EXPECT_FALSE(form.Number.Visible.get());
  EXPECT_FALSE(ResultsPanel.Visible());
  EXPECT_EQ(ResultRows[0].ScoreCell.Visible, 0);
  EXPECT_EQ(TableResetDone, -1);
  EXPECT_EQ(ComboCount, 0);
  // A second press before the next game does nothing.
  ClickButton(2);
  EXPECT_TRUE(TakeQueuedBlocks().empty());
  // Armed again while a game runs (the table already reset): a blank block, all zero but the
  // session token, and no second reset.
  ButtonPressed[2] = 0;
  InGame = -1;
  ComboCount = 3;
  ClickButton(2);
  sent = TakeQueuedBlocks();
  ASSERT_EQ(sent.size(), 1u);
  for (std::size_t i = 0; i < GameMessageSize; ++i) {
    EXPECT_EQ(sent[0][i], i == 260 ? 0x12 : i == 261 ? 0x34 : 0) << "byte " << i;
  }
  EXPECT_EQ(ComboCount, 3);
  // The end of a game re-arms it and clears the reset: the next press is a ready block again.
  ButtonPressed[2] = 0;
  InGame = 0;
  TableResetDone = 0;
  ClickButton(2);
  sent = TakeQueuedBlocks();
  ASSERT_EQ(sent.size(), 1u);
  expectReady(sent[0]);
  EXPECT_EQ(ComboCount, 0);
  ClickButton(2);
  EXPECT_TRUE(TakeQueuedBlocks().empty());
}

// --- Hover looks ---------------------------------------------------------------------------

TEST_F(ButtonBarTest, ButtonsLightOneAtATimeAndTheBackgroundPutsEveryLookBack) {
  for (const Layout& layout : {kLarge, kSmall}) {
    SCOPED_TRACE(layout.name);
    SetUpWindow(layout);
    MainFormWindow& form = Form();
    enum Where { Button, Background };
    struct Step {
      Where where;
      int button;
      std::vector<std::pair<int, int>> shown;  // button, picture id (large layout)
      int loads;                               // pictures loaded by the step
    };
    const Step steps[] = {
        {Button, 3, {{3, 159}}, 1},
        {Button, 3, {{3, 159}}, 0},                       // already lit: not loaded again
        {Button, 5, {{3, 158}, {5, 163}}, 2},             // straight onto another button
        {Button, 0, {{5, 162}, {0, 151}}, 2},
        {Button, 1, {{0, 150}, {1, 153}}, 2},
        {Button, 8, {{1, 152}, {8, 169}}, 2},
        {Background, 0, {{8, 168}}, 1},
        {Background, 0, {{8, 168}}, 0},
        // The Start button reads "start" before its first press while no game has been played.
        {Button, 2, {{2, 155}}, 1},
        {Background, 0, {{2, 154}}, 1},
    };
    StartButtonLook = -1;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      const Step& s = steps[i];
      const int before = loads_;
      if (s.where == Button) {
        MoveOverButton(s.button);
      } else {
        MoveOverBackground();
      }
      for (const auto& [k, id] : s.shown) EXPECT_EQ(Shown(k), id) << "step " << i << " button " << k;
      EXPECT_EQ(loads_ - before, s.loads) << "step " << i;
      for (int k = 0; k <= 8; ++k) {
        EXPECT_EQ(ButtonHovered[static_cast<std::size_t>(k)], s.where == Button && k == s.button) << "step " << i;
      }
    }
    // After a game the continue look, also when the pointer leaves.
    GamesPlayed = 1;
    MoveOverButton(2);
    EXPECT_EQ(Shown(2), 157);
    MoveOverBackground();
    EXPECT_EQ(Shown(2), 156);
    // A picture that cannot be had leaves the button as it is; the button counts as lit.
    missing_ = 161 + layout.idOffset;
    MoveOverButton(4);
    EXPECT_EQ(Shown(4), 0);
    EXPECT_TRUE(ButtonHovered[4]);
    MoveOverBackground();
    EXPECT_EQ(Shown(4), 160);
    EXPECT_FALSE(ButtonHovered[4]);
    // The background also puts back the quick-phrase tabs, hides the player card and clears
    // the table flag.
    Word1Lit = Word2Lit = -1;
    form.PicInformation.Visible = true;
    MouseOverTable = -1;
    MoveOverBackground();
    const int tabs = layout.idOffset ? 520 : 516;
    EXPECT_EQ(IdOf(form.imgword1.Picture), tabs);
    EXPECT_EQ(IdOf(form.imgword2.Picture), tabs + 1);
    EXPECT_EQ(Word1Lit, 0);
    EXPECT_EQ(Word2Lit, 0);
    EXPECT_FALSE(form.PicInformation.Visible.get());
    EXPECT_EQ(MouseOverTable, 0);
  }
}

TEST_F(ButtonBarTest, APressOnTheBackgroundClosesThePopUpsAndEscShowsTheQuitPanelAlone) {
  MainFormWindow& form = Form();
  form.PicTalk.Visible = true;
  form.PicSmallWords.Visible = true;
  const auto [x, y] = Background();
  uitest::ClickAt(form, x, y);
  EXPECT_FALSE(form.PicTalk.Visible.get());
  EXPECT_FALSE(form.PicSmallWords.Visible.get());
  uitest::TypeKey(form, platform::vbKeyF2);
  EXPECT_FALSE(QuitPanel.Visible());
  uitest::TypeKey(form, platform::vbKeyEscape);
  EXPECT_TRUE(QuitPanel.Visible());
  EXPECT_FALSE(QuitButtons[0].Visible());
  EXPECT_FALSE(QuitButtons[1].Visible());
}

// --- The table view hands its input on ------------------------------------------------------

TEST_F(ButtonBarTest, TheTableViewHandsItsPressesAndMovementsToThePanelsAndPutsTheButtonsBack) {
  MainFormWindow& form = Form();
  AimEnabled = -1;
  // Window pixels of a view point.
  const platform::PixelRect view = form.PicTable.DrawnRect();
  auto at = [&](const Cls_Sprite& s, int dx, int dy) {
    return std::pair<int, int>{view.x + int(s.Translate().x) + dx, view.y + int(s.Translate().y) + dy};
  };
  MoveOverButton(6);
  ASSERT_TRUE(ButtonHovered[6]);
  // Over the view: the lit button goes dark; over the quit panel's cancel button its sprite hides.
  ClickButton(8);
  const auto [cx, cy] = at(QuitButtons[1], 40, 17);
  uitest::MouseMove(form, cx, cy);
  EXPECT_FALSE(ButtonHovered[6]);
  EXPECT_EQ(Shown(6), 164);
  EXPECT_FALSE(QuitButtons[1].Visible());
  EXPECT_TRUE(QuitButtons[0].Visible());
  // A press there cancels the quit.
  uitest::ClickAt(form, cx, cy);
  EXPECT_FALSE(QuitPanel.Visible());
  // Without aiming only the quit panel answers.
  ClickButton(3);
  AimEnabled = 0;
  const Vec2 cancel = SettingsMarks[6].Translate();
  uitest::ClickAt(form, view.x + int(cancel.x) + 30, view.y + int(cancel.y) + 16);
  EXPECT_TRUE(SettingsPanel.Visible());
  AimEnabled = -1;
  uitest::ClickAt(form, view.x + int(cancel.x) + 30, view.y + int(cancel.y) + 16);
  EXPECT_FALSE(SettingsPanel.Visible());
}

}  // namespace
