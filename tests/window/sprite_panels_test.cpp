// The sprite panels as the table view hands them presses and pointer movements: which edges of
// each area count, the history's pages, the settings' dots and what Apply makes of them (random
// track, sounds), the stake negotiation through its phases, and the hover looks.
#include "window/sprite_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/recording_sound_device.h"
#include "common/session_reset_state.h"
#include "common/temp_dir.h"
#include "common/ui_driver.h"
#include "common/virtual_clock.h"
#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "platform/events/program_end.h"
#include "session/message_types.h"
#include "session/outgoing_messages.h"
#include "shared/screen_scale.h"
#include "support/hero_history.h"
#include "support/sound.h"
#include "window/background_track.h"
#include "window/button_bar.h"
#include "window/main_form.h"
#include "window/panel_layout.h"

namespace {

struct Layout {
  const char* name;
  float scale;
};
constexpr Layout kLayouts[] = {{"large", 1.0f}, {"small", 0.78125f}};

// A point at an offset from a sprite's place.
Vec2 At(const Cls_Sprite& s, double dx, double dy) { return Vec2{s.Translate().x + dx, s.Translate().y + dy}; }
bool StandsAt(const Cls_Sprite& s, const Vec2& p) {
  return double(s.Translate().x) == double(p.x) && double(s.Translate().y) == double(p.y);
}
void Press(double x, double y) { SpritePanelsPress(float(x), float(y)); }
void Press(const Vec2& p) { Press(p.x, p.y); }
void Move(const Vec2& p) { SpritePanelsHover(p.x.Float(), p.y.Float()); }
// The centre of a sprite's box.
Vec2 Centre(const Cls_Sprite& s) { return At(s, s.SpriteRect().Right / 2.0, s.SpriteRect().Bottom / 2.0); }

// The panels placed as the set-up places them, every one hidden, aiming enabled; the program
// folder and the session history file in a temporary folder.
class SpritePanelsTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    uitest::StartOffscreen();
    ResetSessionState();
    ReleaseMainForm();
    AppPath = dir_.path();
    HeroXmlPath = dir_.File("Hero.xml");
    UseLayout(kLayouts[0]);
  }
  void TearDown() override {
    SetRandomSource({});
    ResetSoundForTests();
    SoundRecording::Uninstall();
    SoundOn = MusicOn = 0;
    ReleaseMainForm();
    ResetSessionState();
    VirtualClockTest::TearDown();
  }
  static void UseLayout(const Layout& layout) {
    ResetSceneSprites();
    ScaleX = ScaleY = layout.scale;
    LayoutSprites();
    LayoutTextCells();
    LayoutHitRects();
    AimEnabled = -1;
    HistoryFirstGame = 1;
    RatePhase = 0;
    RateChoice = OpponentRateChoice = 0;
    GamesPlayed = 0;
  }

  TempDir dir_;
};

// --- Edges ---------------------------------------------------------------------------------

// Bounds in view pixels.
struct Bounds {
  double left, top, right, bottom;
};
Bounds OfRect(const Rect& r) { return {double(r.Left), double(r.Top), double(r.Right), double(r.Bottom)}; }
Bounds OnPanel(const Cls_Sprite& panel, double l, double t, double r, double b) {
  const double x = panel.Translate().x, y = panel.Translate().y;
  return {x + l, y + t, x + r, y + b};
}
Bounds OfSprite(const Cls_Sprite& s) { return OnPanel(s, 0, 0, s.SpriteRect().Right, s.SpriteRect().Bottom); }

// One area: whether its edges count, the state it is pressed in, its bounds, and whether the
// press acted.
struct Area {
  const char* name;
  bool edgesCount;
  std::function<void()> prepare;
  std::function<Bounds()> bounds;
  std::function<bool()> acted;
};

TEST_F(SpritePanelsTest, EachAreaCountsItsEdgesOrNotAsItsPanelDoes) {
  const Area areas[] = {
      {"results close", false, [] { ResultsPanel.Visible(true); }, [] { return OfRect(ResultsCloseRect); },
       [] { return !ResultsPanel.Visible(); }},
      {"history close", false, [] { HistoryPanel.Visible(true); }, [] { return OfRect(HistoryCloseRect); },
       [] { return !HistoryPanel.Visible(); }},
      {"history next", false,
       [] {
         HistoryPanel.Visible(true);
         GamesPlayed = 20;
       },
       [] { return OfRect(HistoryNextRect); }, [] { return HistoryFirstGame == 9; }},
      {"history previous", false,
       [] {
         HistoryPanel.Visible(true);
         GamesPlayed = 20;
         HistoryFirstGame = 9;
       },
       [] { return OfRect(HistoryPrevRect); }, [] { return HistoryFirstGame == 1; }},
      {"settings sound off", true, [] { SettingsPanel.Visible(true); },
       [] { return OnPanel(SettingsPanel, 163, 59, 203, 77); },
       [] { return StandsAt(SettingsMarks[0], At(SettingsPanel, 166, 59)); }},
      {"settings cloth red", true, [] { SettingsPanel.Visible(true); },
       [] { return OnPanel(SettingsPanel, 107, 152, 147, 170); },
       [] { return StandsAt(SettingsMarks[2], At(SettingsPanel, 113, 153)); }},
      {"quit cancel", true,
       [] {
         QuitPanel.Visible(true);
         QuitButtons[1].Visible(true);
       },
       [] { return OfSprite(QuitButtons[1]); }, [] { return !QuitPanel.Visible() && !QuitButtons[1].Visible(); }},
      {"stake option x2", false,
       [] {
         RatePhase = 1;
         RatePanel.Visible(true);
       },
       [] { return OnPanel(RatePanel, 120, 100, 200, 130); }, [] { return RateChoice == 2; }},
      {"stake option x5", false,
       [] {
         RatePhase = 1;
         RatePanel.Visible(true);
       },
       [] { return OnPanel(RatePanel, 166, 130, 248, 160); }, [] { return RateChoice == 5; }},
  };
  for (const Layout& layout : kLayouts) {
    for (const Area& area : areas) {
      SCOPED_TRACE(std::string(layout.name) + " " + area.name);
      UseLayout(layout);
      const Bounds b = area.bounds();
      const double midX = (b.left + b.right) / 2, midY = (b.top + b.bottom) / 2;
      struct Probe {
        const char* where;
        double x, y;
        bool acts;
      };
      const Probe probes[] = {
          {"centre", midX, midY, true},
          {"left edge", b.left, midY, area.edgesCount},       {"right edge", b.right, midY, area.edgesCount},
          {"top edge", midX, b.top, area.edgesCount},         {"bottom edge", midX, b.bottom, area.edgesCount},
          {"just inside left", b.left + 0.25, midY, true},    {"just inside bottom", midX, b.bottom - 0.25, true},
          {"just outside left", b.left - 0.25, midY, false},  {"just outside right", b.right + 0.25, midY, false},
          {"just outside top", midX, b.top - 0.25, false},    {"just outside bottom", midX, b.bottom + 0.25, false},
      };
      for (const Probe& p : probes) {
        UseLayout(layout);
        area.prepare();
        Press(p.x, p.y);
        EXPECT_EQ(area.acted(), p.acts) << p.where << " (" << p.x << ", " << p.y << ")";
      }
    }
  }
}

TEST_F(SpritePanelsTest, HiddenPanelsAndPanelsOtherThanQuitWithoutAimingIgnorePresses) {
  // Hidden: nothing answers.
  QuitButtons[1].Visible(true);
  Press(Centre(QuitButtons[1]));
  Press(At(SettingsPanel, 170, 65));
  EXPECT_TRUE(QuitButtons[1].Visible());
  EXPECT_TRUE(StandsAt(SettingsMarks[0], At(SettingsPanel, 114, 59)));
  // Without aiming only the quit panel answers, its cancel button hidden or not.
  AimEnabled = 0;
  ResultsPanel.Visible(true);
  Press(double(ResultsCloseRect.Left) + 5, double(ResultsCloseRect.Top) + 5);
  EXPECT_TRUE(ResultsPanel.Visible());
  QuitPanel.Visible(true);
  QuitButtons[1].Visible(false);
  Press(Centre(QuitButtons[1]));
  EXPECT_FALSE(QuitPanel.Visible());
  // Confirm leaves the table (offline: at once).
  MainForm();
  TestMode = 1;
  Running = -1;
  QuitPanel.Visible(true);
  EXPECT_THROW(Press(Centre(QuitButtons[0])), platform::ProgramEnded);
  EXPECT_EQ(Running, 0);
}

// --- History -------------------------------------------------------------------------------

// The five fields the result handler stores for game n.
std::string Summary(int n) { return "S" + std::to_string(n) + " c" + std::to_string(n) + " " + std::to_string(n) + " d" + std::to_string(n) + " T" + std::to_string(n); }

// The games the rows show: each row's game number, 0 for a blank row; every shown row must hold
// its game's five fields in order.
std::vector<int> ShownGames() {
  std::vector<int> games;
  for (const HistoryRow& row : HistoryRows) {
    const std::string cells[] = {row.LeftScoreCell.Text, row.LeftComboCell.Text, row.GameNoCell.Text,
                                 row.RightComboCell.Text, row.RightScoreCell.Text};
    if (cells[2].empty()) {
      for (const std::string& c : cells) EXPECT_EQ(c, "");
      games.push_back(0);
      continue;
    }
    const int n = std::stoi(cells[2]);
    const std::string joined = cells[0] + " " + cells[1] + " " + cells[2] + " " + cells[3] + " " + cells[4];
    EXPECT_EQ(joined, Summary(n));
    games.push_back(n);
  }
  return games;
}

std::vector<int> Games(int from, int to) {
  std::vector<int> games;
  for (int n = from; n <= to; ++n) games.push_back(n);
  while (games.size() < 8) games.push_back(0);
  return games;
}

TEST_F(SpritePanelsTest, HistoryOpensOnItsFirstPageAndPagesReachEveryGame) {
  MainForm();
  enum Step { Open, Next, Prev };
  struct Case {
    int games;
    std::vector<std::pair<Step, std::vector<int>>> steps;
  };
  const Case cases[] = {
      {8, {{Open, Games(1, 8)}, {Next, Games(1, 8)}, {Prev, Games(1, 8)}}},
      {9, {{Open, Games(1, 8)}, {Next, Games(9, 9)}, {Next, Games(9, 9)}, {Prev, Games(1, 8)}}},
      {16, {{Open, Games(1, 8)}, {Next, Games(9, 16)}, {Next, Games(9, 16)}, {Prev, Games(1, 8)}}},
      {20,
       {{Open, Games(1, 8)}, {Next, Games(9, 16)}, {Next, Games(17, 20)}, {Next, Games(17, 20)},
        {Prev, Games(9, 16)}, {Prev, Games(1, 8)}, {Prev, Games(1, 8)}, {Next, Games(9, 16)},
        // Closing and opening again starts on the first page.
        {Open, Games(1, 8)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.games) + " games");
    UseLayout(kLayouts[0]);
    CreateHeroHistory(HeroXmlPath);
    for (int n = 1; n <= c.games; ++n) AddHeroGame(HeroXmlPath, n, Summary(n));
    GamesPlayed = static_cast<std::int16_t>(c.games);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const auto& [step, shown] = c.steps[i];
      if (step == Open) {
        if (HistoryPanel.Visible()) AnNiu_Click(6);
        AnNiu_Click(6);
        ASSERT_TRUE(HistoryPanel.Visible());
      }
      const Rect& r = step == Next ? HistoryNextRect : HistoryPrevRect;
      if (step != Open) Press(r.Left + 13, r.Top + 12);
      EXPECT_EQ(ShownGames(), shown) << "step " << i;
    }
  }
}

TEST_F(SpritePanelsTest, HistoryRowsShowShortOrMissingSummariesBlankWhereFieldsLack) {
  MainForm();
  CreateHeroHistory(HeroXmlPath);
  AddHeroGame(HeroXmlPath, 1, "500 2");
  AddHeroGame(HeroXmlPath, 2, Summary(2));
  // Game 3 was never written; game 4 has an empty field where two blanks meet.
  AddHeroGame(HeroXmlPath, 4, "-300  4 1 -50 extra");
  GamesPlayed = 4;
  AnNiu_Click(6);
  auto cells = [](const HistoryRow& r) {
    return std::vector<std::string>{r.LeftScoreCell.Text, r.LeftComboCell.Text, r.GameNoCell.Text,
                                    r.RightComboCell.Text, r.RightScoreCell.Text};
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(cells(HistoryRows[0]), (V{"500", "2", "", "", ""}));
  EXPECT_EQ(cells(HistoryRows[1]), (V{"S2", "c2", "2", "d2", "T2"}));
  EXPECT_EQ(cells(HistoryRows[2]), (V{"", "", "", "", ""}));
  EXPECT_EQ(cells(HistoryRows[3]), (V{"-300", "", "4", "1", "-50"}));
}

// --- Settings ------------------------------------------------------------------------------

// A press at an offset from the settings panel's place.
void PressSettings(double dx, double dy) { Press(At(SettingsPanel, dx, dy)); }
void PressApply() { Press(Centre(SettingsMarks[5])); }

class SettingsApplyTest : public SpritePanelsTest {
 protected:
  void SetUp() override {
    SpritePanelsTest::SetUp();
    // Three distinct track files, so the log names the track chosen.
    for (int track = 1; track <= 3; ++track) {
      SoundPaths[static_cast<std::size_t>(3 + track)] = dir_.File("track" + std::to_string(track) + ".wav");
      TempDir::Write(SoundPaths[static_cast<std::size_t>(3 + track)], "RIFF");
    }
    rec_.Install();
    InitDirectSound();
    SoundOn = MusicOn = -1;
  }
  // Rnd gives these numbers in turn; counts the draws.
  void Draws(std::vector<float> numbers) {
    draws_ = 0;
    SetRandomSource([this, numbers] { return numbers.at(draws_++); });
  }
  SoundRecording rec_;
  std::size_t draws_ = 0;
};

TEST_F(SettingsApplyTest, MusicOnPicksTheTrackFromTheRandomDrawsAtTheirBounds) {
  const float justAboveHalf = std::nextafter(0.5f, 1.0f), justBelowHalf = std::nextafter(0.5f, 0.0f);
  // 0.8f lies above 0.8; the float just below it lies under 0.8.
  const float belowPoint8 = std::nextafter(0.8f, 0.0f);
  struct Case {
    std::vector<float> draws;
    int track;
  };
  const Case cases[] = {
      {{0.0f}, 1},
      {{0.5f}, 1},
      {{justAboveHalf, 0.5f}, 2},
      {{justAboveHalf, justBelowHalf}, 1},
      {{belowPoint8, 0.5f}, 2},
      {{belowPoint8, 0.1f}, 1},
      {{0.8f, 0.5f}, 3},
      {{0.8f, 0.1f}, 3},
      {{std::nextafter(1.0f, 0.0f), 0.9f}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.draws.front() << " then " << (c.draws.size() > 1 ? c.draws[1] : -1));
    SettingsPanel.Visible(true);
    Draws(c.draws);
    rec_.log.clear();
    PressApply();
    EXPECT_EQ(draws_, c.draws.size());
    const std::string track = "Background track" + std::to_string(c.track) + ".wav";
    EXPECT_THAT(rec_.log, ::testing::Contains("play " + track + " looping"));
    EXPECT_EQ(MusicOn, -1);
    EXPECT_FALSE(SettingsPanel.Visible());
  }
}

TEST_F(SettingsApplyTest, DotsTakeEffectOnlyOnApplyAndCancelKeepsThemForTheNextOpening) {
  MainForm();
  Draws({0.1f});
  PressApply();  // opened hidden: nothing
  EXPECT_EQ(draws_, 0u);
  AnNiu_Click(3);
  ASSERT_TRUE(SettingsPanel.Visible());
  PressSettings(170, 65);   // sound off
  PressSettings(170, 95);   // music off
  PressSettings(60, 160);   // cloth blue
  EXPECT_TRUE(StandsAt(SettingsMarks[0], At(SettingsPanel, 166, 59)));
  EXPECT_TRUE(StandsAt(SettingsMarks[1], At(SettingsPanel, 166, 89)));
  EXPECT_TRUE(StandsAt(SettingsMarks[2], At(SettingsPanel, 59, 153)));
  EXPECT_EQ(SoundOn, -1);
  // Record and play do nothing; cancel hides the panel and every mark and changes no setting.
  Press(Centre(SettingsMarks[3]));
  Press(Centre(SettingsMarks[4]));
  EXPECT_TRUE(SettingsPanel.Visible());
  Press(Centre(SettingsMarks[6]));
  EXPECT_FALSE(SettingsPanel.Visible());
  for (const Cls_Sprite& mark : SettingsMarks) EXPECT_FALSE(mark.Visible());
  EXPECT_EQ(SoundOn, -1);
  EXPECT_EQ(MusicOn, -1);
  // Opened again, the moved dots show; apply turns the sounds and the music off.
  AnNiu_Click(3);
  for (const Cls_Sprite& mark : SettingsMarks) EXPECT_TRUE(mark.Visible());
  EXPECT_TRUE(StandsAt(SettingsMarks[0], At(SettingsPanel, 166, 59)));
  PlayBackSound(SoundPaths[4], -1);
  rec_.log.clear();
  PressApply();
  EXPECT_EQ(SoundOn, 0);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(rec_.log, std::vector<std::string>{"stop Background track1.wav"});
  EXPECT_EQ(draws_, 0u);
  // Sound and music on again: a track starts, also while one plays already.
  AnNiu_Click(3);
  PressSettings(110, 60);
  PressSettings(110, 90);
  Draws({0.9f, 0.9f});
  PressApply();
  EXPECT_EQ(SoundOn, -1);
  EXPECT_EQ(rec_.log.back(), "play Background track3.wav looping");
}

// --- Stakes --------------------------------------------------------------------------------

// The stake panel as the game start shows it to the player who chooses.
void StartChoosing() {
  RatePhase = 1;
  RatePanel.Visible(true);
  for (std::size_t k : {0u, 2u, 4u}) RateButtons[k].Visible(true);
  for (std::size_t k : {1u, 3u, 5u, 7u, 9u}) RateOptions[k].Visible(true);
  RatePrompts[0].Visible(true);
  RateCountdownStart = 10;
  RateText.Text = "10";
  RateChoice = 1;
}

// The opponent's offer of option k as the server relays it.
void OpponentOffers(int k) {
  const double dots[5][2] = {{50, 110}, {139, 110}, {216, 110}, {80, 143}, {182, 143}};
  OpponentRateChoice = static_cast<std::uint8_t>(k);
  const Vec2 dot = At(RatePanel, dots[k - 1][0], dots[k - 1][1]);
  RateButtons[0].SetSpriteTranslate(dot.x, dot.y);
  for (std::size_t i = 0; i < 10; ++i) RateOptions[i].Visible(i % 2 == 0);
  RatePhase = 4;
  RatePrompts[0].Visible(false);
  RatePrompts[1].Visible(false);
  RatePrompts[2].Visible(true);
}

// The centre of option k's click area.
Vec2 OptionCentre(int k) {
  const double centres[5][2] = {{80, 115}, {160, 115}, {240, 115}, {105, 145}, {207, 145}};
  return At(RatePanel, centres[k - 1][0], centres[k - 1][1]);
}

// Visible looks, as a string: the seven buttons, then the ten option labels, then the prompts.
std::string Looks() {
  std::string s;
  for (const Cls_Sprite& b : RateButtons) s += b.Visible() ? '1' : '.';
  s += ' ';
  for (const Cls_Sprite& o : RateOptions) s += o.Visible() ? '1' : '.';
  s += ' ';
  for (const Cls_Sprite& p : RatePrompts) s += p.Visible() ? '1' : '.';
  return s;
}

void ExpectOffer(const GameMessage& m, int step, int choice) {
  EXPECT_EQ(m.MsgType(), MsgTableAction);
  EXPECT_EQ(m.SubKind(), TableActionRateOffer);
  EXPECT_EQ(m[12], choice);
  EXPECT_EQ(m[14], step);
}

TEST_F(SpritePanelsTest, StakesGoFromChoosingThroughAnOfferToAgreement) {
  Players[0].Seat = 2;
  StartChoosing();
  // Choosing: the confirm button lights under the pointer; the refuse button stays disabled.
  Move(Centre(RateButtons[2]));
  EXPECT_EQ(Looks(), "1..11.. .1.1.1.1.1 1..");
  Move(At(RatePanel, 5, 5));
  EXPECT_EQ(Looks(), "1.1.1.. .1.1.1.1.1 1..");
  // x3: the dot moves there and the option shows its grey look; nothing is sent yet.
  Press(OptionCentre(3));
  EXPECT_EQ(RateChoice, 3);
  EXPECT_TRUE(StandsAt(RateButtons[0], At(RatePanel, 216, 110)));
  EXPECT_EQ(Looks(), "1.1.1.. .1.11..1.1 1..");
  EXPECT_TRUE(TakeQueuedBlocks().empty());
  // Confirm: the choice goes out, the prompt says the opponent chooses, the countdown restarts.
  RateText.Text = "4";
  Press(Centre(RateButtons[3]));
  std::vector<GameMessage> sent = TakeQueuedBlocks();
  ASSERT_EQ(sent.size(), 1u);
  ExpectOffer(sent[0], RatePropose, 3);
  EXPECT_EQ(sent[0].SeatByte(), 2);
  EXPECT_EQ(RatePhase, 2);
  EXPECT_EQ(RateText.Text, "10");
  // Choice sent: both buttons disabled; presses do nothing.
  Move(Centre(RateButtons[2]));
  EXPECT_EQ(Looks(), "11..1.. .1.1.1.1.1 .1.");
  Press(Centre(RateButtons[3]));
  Press(OptionCentre(1));
  EXPECT_TRUE(TakeQueuedBlocks().empty());
  EXPECT_EQ(RateChoice, 3);
  // The opponent offers x2; refused, the player chooses again and cannot take x2 itself.
  OpponentOffers(2);
  Move(Centre(RateButtons[5]));
  EXPECT_EQ(Looks(), "1.1...1 1.1.1.1.1. ..1");
  Move(At(RatePanel, 5, 5));
  EXPECT_EQ(Looks(), "1.1..1. 1.1.1.1.1. ..1");
  RateText.Text = "2";
  Press(Centre(RateButtons[6]));
  EXPECT_EQ(RatePhase, 1);
  EXPECT_EQ(RateText.Text, "10");
  EXPECT_EQ(Looks(), "1.1..1. .11..1.1.1 1..");
  Press(OptionCentre(4));
  EXPECT_EQ(RateChoice, 4);
  Press(OptionCentre(2));
  EXPECT_EQ(RateChoice, 4);
  EXPECT_TRUE(StandsAt(RateButtons[0], At(RatePanel, 80, 143)));
  Press(Centre(RateButtons[3]));
  sent = TakeQueuedBlocks();
  ASSERT_EQ(sent.size(), 1u);
  ExpectOffer(sent[0], RatePropose, 4);
  // The opponent offers x5 and the player agrees, the panel hidden or not: the choice is the
  // option where the dot stands.
  OpponentOffers(5);
  RatePanel.Visible(false);
  Press(Centre(RateButtons[3]));
  sent = TakeQueuedBlocks();
  ASSERT_EQ(sent.size(), 1u);
  ExpectOffer(sent[0], RateAccept, 5);
  EXPECT_EQ(RatePhase, 0);
  // Settled: the next movement closes the panel and every item.
  RatePanel.Visible(true);
  Move(At(RatePanel, 5, 5));
  EXPECT_FALSE(RatePanel.Visible());
  EXPECT_EQ(Looks(), "....... .......... ...");
}

// --- Hover looks ---------------------------------------------------------------------------

TEST_F(SpritePanelsTest, SettingsAndQuitButtonsHideWhileThePointerIsOverThem) {
  SettingsPanel.Visible(true);
  QuitPanel.Visible(true);
  for (Cls_Sprite& s : SettingsMarks) s.Visible(true);
  // Each button in turn: it alone is hidden; the dots keep their looks.
  for (std::size_t k = 3; k <= 6; ++k) {
    Move(Centre(SettingsMarks[k]));
    for (std::size_t i = 0; i < SettingsMarks.size(); ++i) EXPECT_EQ(SettingsMarks[i].Visible(), i != k) << k << " " << i;
  }
  for (std::size_t k = 0; k < 2; ++k) {
    Move(At(QuitButtons[k], 0, 0));  // the corner counts
    EXPECT_EQ(QuitButtons[k].Visible(), false);
    EXPECT_EQ(QuitButtons[1 - k].Visible(), true);
  }
  // A hidden panel's buttons keep their looks.
  QuitPanel.Visible(false);
  Move(Centre(QuitButtons[0]));
  EXPECT_TRUE(QuitButtons[0].Visible());
}

}  // namespace
