// The table view's input: the placement clamp and overlap test, the release conditions and the
// shot's speed, the placement box in both layouts, the pointer movement (pointer looks, panels,
// the cue ball in hand) and the three keys, all given through the toolkit's event queue.
#include "window/table_view_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/cue_strike.h"
#include "engine/screen_to_table.h"
#include "game/physics_binding.h"
#include "platform/ui/key_codes.h"
#include "session/message_types.h"
#include "session/outgoing_messages.h"
#include "session/wire_encoding.h"
#include "window/table_window_fixture.h"

namespace {

// A queued table-action block: its kind (byte 8) and its point.
struct PointBlock {
  int type, kind, x, y;
};

int BlocksQueued() { return RingBytesHeld(SendRingRead, SendRingWrite) / static_cast<int>(GameMessageSize); }

PointBlock TakePointBlock() {
  const GameMessage m = TakeQueuedBlock();
  return {m.MsgType(), m[8], ReadSignedWord(m.At(57)), ReadSignedWord(m.At(59))};
}

// Three different pointer pictures, so that the look shown tells which one it is.
void UseDistinctCursorIcons() {
  for (int k = 0; k < 3; ++k) {
    CursorIcons[static_cast<std::size_t>(k)] =
        platform::Picture(platform::Image(8 + k, 8, platform::MakeRgba(50 * k, 0, 0)));
  }
}

// The cursor icon shown on the table view: 0..2, or -1 for the default pointer.
int PointerShown() {
  const platform::PictureBox& table = MainForm().PicTable;
  if (table.MousePointer.get() == platform::vbDefault) return -1;
  for (int k = 0; k < 3; ++k) {
    if (table.MousePointer.get() == platform::vbCustom && table.MouseIcon.get() == CursorIcons[static_cast<std::size_t>(k)]) {
      return k;
    }
  }
  return -2;
}

bool SameBits(const Vec3& a, const Vec3& b) {
  return a.x.Bits() == b.x.Bits() && a.y.Bits() == b.y.Bits() && a.z.Bits() == b.z.Bits();
}

using TableViewInputTest = TableWindowTest;

TEST_F(TableViewInputTest, ClampToPlayAreaMovesEachCoordinateOnItsOwn) {
  struct Case {
    double x, y, ex, ey;
  };
  const Case cases[] = {
      {0, 0, 0, 0},              {-344, 164, -344, 164},   // strictly inside: kept
      {-345, 0, -346, 0},        {-345, -160, -346, -160}, // left edge included
      {-345, -161, -340, -161},  {-345, 165, -346, 165},   // left, near the bottom corner
      {345, 0, 345, 0},          {346, 160, 345, 160},     // the right edge itself is kept
      {346, -160, 345, -160},    {346, 161, 340, 161},     {346, -161, 340, -161},
      {0, -165, 0, -167},        {-340, -165, -340, -167}, // bottom edge included
      {-341, -165, -341, -160},  {340, -166, 340, -167},   {341, -166, 341, -160},
      {0, 165, 0, 165},          {340, 170, 340, 165},     {341, 170, 341, 160},
      {-400, -200, -340, -160},  {-345, -165, -340, -160}, // the four corners
      {-400, 200, -346, 165},    {400, 200, 340, 160},     {400, -200, 340, -160},
  };
  for (const Case& c : cases) {
    const Vec3 q = ClampToPlayArea(Vec3{c.x, c.y, 0});
    EXPECT_EQ(double(q.x), c.ex) << c.x << "," << c.y;
    EXPECT_EQ(double(q.y), c.ey) << c.x << "," << c.y;
    EXPECT_EQ(double(q.z), -12.0) << c.x << "," << c.y;
  }
}

TEST_F(TableViewInputTest, OverlapsAnyBallCountsObjectBallsOnTheTableWithinTwoRadii) {
  struct Case {
    const char* name;
    double dx, dz;  // the point's offset from ball 5's centre in x, and its z
    bool overlaps;
  };
  const Case cases[] = {
      {"22 on the cloth", 22, -12, true},      {"24 on the cloth", 24, -12, true},
      {"24.5 on the cloth", 24.5, -12, false}, {"22 at z 0", 22, 0, false},
      {"20.78 at z 0", 20.78, 0, true},        {"20.8 at z 0", 20.8, 0, false},
  };
  PutBall(5, 100, 50);
  for (const Case& c : cases) {
    EXPECT_EQ(OverlapsAnyBall(Vec3{100 + c.dx, 50, c.dz}), c.overlaps) << c.name;
  }
  // A pocketed ball and the cue ball are never in the way; the last ball is tested.
  BallSet->FellInPocketNumber(5, 3);
  EXPECT_FALSE(OverlapsAnyBall(Vec3{100, 50, -12}));
  BallSet->BallTabPosition(0, Vec3{100, 50, -12});
  EXPECT_FALSE(OverlapsAnyBall(Vec3{100, 50, -12}));
  PutBall(15, 100, 50);
  EXPECT_TRUE(OverlapsAnyBall(Vec3{100, 50, -12}));

  // Through the view: a ball 22 units from the pointer blocks the practice placement (tested on
  // the clamped point) but not the match placement (tested on the point on z = 0). A refused
  // press ends the handler before the chat panel closes.
  constexpr float vx = 100, vy = 100;
  const Vec3 p = ScreenToTable(vx, vy, ScaleX);
  BallSet->FellInPocketNumber(15, 1);
  PutBall(5, double(p.x) + 22, p.y);
  MainFormWindow& form = MainForm();
  for (std::int32_t mode : {GameModePractice, GameModeMatch}) {
    SCOPED_TRACE(mode);
    GameMode = mode;
    GameState = StateFreeBall;
    form.PicTalk.Visible = true;
    MoveOnTable(vx, vy);
    PressOnTable(vx, vy);
    EXPECT_EQ(GameState, mode == GameModePractice ? StateFreeBall : StatePlacementSent);
    EXPECT_EQ(form.PicTalk.Visible.get(), mode == GameModePractice);
    ReleaseOnTable(vx, vy);
  }
}

TEST_F(TableViewInputTest, AReleaseShootsOnlyAfterTheSwingItsOwnPressStarted) {
  enum Panel { kNone, kResultsUnder, kResultsAside, kStakesUnder };
  struct Case {
    const char* name;
    std::int32_t mode, pressState;
    std::int16_t turn;
    std::int32_t outcome;
    Panel panel;
    bool dragOff;  // the pointer moves off the panel before the release
    bool shoots;
    int messages;
  };
  const Case cases[] = {
      {"practice", GameModePractice, StateAiming, 0, 1024, kNone, false, true, 0},
      {"match: the aim point goes first", GameModeMatch, StateAiming, 0, 1024, kNone, false, true, 1},
      {"a panel shown elsewhere", GameModeMatch, StateAiming, 0, 1024, kResultsAside, false, true, 1},
      {"the opponent's turn", GameModeMatch, StateAiming, 1, 1024, kNone, false, false, 0},
      {"the shot clock ran out", GameModeMatch, StateAiming, 0, 2, kNone, false, false, 0},
      {"over the stakes panel: swings but does not shoot", GameModeMatch, StateAiming, 0, 1024, kStakesUnder, false,
       false, 0},
      {"pressed on a panel", GameModePractice, StateAiming, 0, 1024, kResultsUnder, false, false, 0},
      {"pressed on a panel, dragged onto the table", GameModeMatch, StateAiming, 0, 1024, kResultsUnder, true, false, 0},
      {"pressed on the opponent's turn, aiming by the release", GameModeMatch, StateOpponentTurn, 0, 1024, kNone, false,
       false, 0},
  };
  const Vec2 off{900, 480};  // outside every panel
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWindow(1024, 768);
    GameMode = c.mode;
    GameState = c.pressState;
    ShotBlock.OpponentTurn = c.turn;
    ShotOutcome = c.outcome;
    CueSettingsEnabled = 1;
    Vec2 at{500, 300};
    if (c.panel == kResultsUnder || c.panel == kResultsAside) {
      ResultsPanel.Visible(true);
      if (c.panel == kResultsAside) at = off;
    }
    if (c.panel == kStakesUnder) RatePanel.Visible(true);
    MoveOnTable(at.x, at.y);
    PressOnTable(at.x, at.y);
    const bool swingStarted = c.pressState == StateAiming && c.panel != kResultsUnder;
    EXPECT_EQ(PowerCharging != 0, swingStarted);
    // Any press in the aiming state locks the strike point, on a panel or not.
    EXPECT_EQ(CueSettingsEnabled, c.pressState == StateAiming ? 0 : 1);
    GameState = StateAiming;
    if (c.dragOff) {
      at = off;
      MoveOnTable(at.x, at.y);
    }
    ReleaseOnTable(at.x, at.y);
    EXPECT_EQ(PowerCharging, 0);
    EXPECT_EQ(GameState, c.shoots ? StateResolveShot : StateAiming);
    ASSERT_EQ(BlocksQueued(), c.messages);
    if (c.messages > 0) {
      const PointBlock b = TakePointBlock();
      EXPECT_EQ(b.type, MsgTableAction);
      EXPECT_EQ(b.kind, TableActionAimPoint);
    }
  }

  // With aiming off no handler aims or shoots: the cue goes and the pointer is the normal one.
  OpenWindow(1024, 768);
  GameMode = GameModePractice;
  GameState = StateAiming;
  MoveOnTable(500, 300);
  AimEnabled = 0;
  CueSprite.Visible(true);
  MoveOnTable(520, 310);
  EXPECT_FALSE(CueSprite.Visible());
  EXPECT_EQ(MouseX, 500.0f);
  EXPECT_EQ(PointerShown(), -1);
  CueSprite.Visible(true);
  PressOnTable(520, 310);
  EXPECT_FALSE(CueSprite.Visible());
  EXPECT_EQ(PowerCharging, 0);
  CueSprite.Visible(true);
  ReleaseOnTable(520, 310);
  EXPECT_FALSE(CueSprite.Visible());
  EXPECT_EQ(GameState, StateAiming);
}

TEST_F(TableViewInputTest, TheReleaseAimsAtThePointerWithSpeedFromThePower) {
  struct Case {
    std::int16_t power;
    double speed;
  };
  // View x 48 is table x -362.5, which the aim point message rounds to the even -362.
  constexpr float vx = 48, vy = 300;
  for (const Case& c : {Case{0, 0.2}, Case{103, 5.2}, Case{97, 4.9087378640776699}}) {
    SCOPED_TRACE(c.power);
    OpenWindow(1024, 768);
    GameMode = GameModeMatch;
    GameState = StateAiming;
    MoveOnTable(vx, vy);
    PressOnTable(vx, vy);
    PowerBarValue = c.power;
    ReleaseOnTable(vx, vy);
    ASSERT_EQ(GameState, StateResolveShot);
    EXPECT_EQ(PointerShown(), -1);
    // The opponent is told the point under the pointer, and the shot aims at the same point.
    const Vec3 aim = ScreenToTable(vx, vy, ScaleX);
    ASSERT_EQ(BlocksQueued(), 1);
    const PointBlock b = TakePointBlock();
    EXPECT_EQ(b.kind, TableActionAimPoint);
    EXPECT_EQ(b.x, -362);
    EXPECT_EQ(b.y, static_cast<int>(std::nearbyint(double(aim.y))));
    EXPECT_EQ(AimTarget.x.Bits(), aim.x.Bits());
    EXPECT_EQ(AimTarget.y.Bits(), aim.y.Bits());
    EXPECT_EQ(double(AimTarget.z), -12.0);
    // The cue ball got what a shot of the expected speed gives, to the bit.
    const auto shot = ShotBlock.VelocityParts;
    Cls_Ball reference(ClientShotState());
    reference.BallTabPosition(0, BallSet->BallTabPosition(0));
    ShootCueBall(reference, Single(c.speed), 0);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(SameBits(shot[k], ShotBlock.VelocityParts[k])) << "part " << k;
  }
}

TEST_F(TableViewInputTest, AMatchPlacementNeedsAPressInsideTheBoxInBothLayouts) {
  struct Case {
    int width, height;
    float x, y;
    bool inside;
  };
  const Case cases[] = {
      {1024, 768, 64, 64, true},   {1024, 768, 63, 64, false},  {1024, 768, 64, 63, false},
      {1024, 768, 279, 487, true}, {1024, 768, 280, 487, false}, {1024, 768, 279, 488, false},
      {800, 600, 50, 50, true},    {800, 600, 49, 50, false},    {800, 600, 50, 49, false},
      {800, 600, 217, 380, true},  {800, 600, 218, 380, false},  {800, 600, 217, 381, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    OpenWindow(c.width, c.height);
    UseDistinctCursorIcons();
    MainFormWindow& form = MainForm();
    GameMode = GameModeMatch;
    GameState = StateFreeBall;
    MoveOnTable(c.x, c.y);
    EXPECT_EQ(PointerShown(), c.inside ? 1 : 2);
    PressOnTable(c.x, c.y);
    const Vec3 placed = ClampToPlayArea(ScreenToTable(c.x, c.y, ScaleX));
    if (c.inside) {
      EXPECT_EQ(GameState, StatePlacementSent);
      EXPECT_EQ(form.FollowPointer, 0);
      EXPECT_TRUE(SameBits(BallSet->BallTabPosition(0), placed));
      ASSERT_EQ(BlocksQueued(), 1);
      const PointBlock b = TakePointBlock();
      EXPECT_EQ(b.kind, TableActionCuePlaced);
      EXPECT_EQ(b.x, static_cast<int>(std::nearbyint(double(placed.x))));
      EXPECT_EQ(b.y, static_cast<int>(std::nearbyint(double(placed.y))));
    } else {
      EXPECT_EQ(GameState, StateFreeBall);
      EXPECT_EQ(form.FollowPointer, -1);
      EXPECT_EQ(BlocksQueued(), 0);
    }
  }
  // The first large-layout corner lands on the clamped corner of the play area.
  OpenWindow(1024, 768);
  GameMode = GameModeMatch;
  GameState = StateFreeBall;
  MoveOnTable(64, 64);
  PressOnTable(64, 64);
  const PointBlock corner = TakePointBlock();
  EXPECT_EQ(corner.x, -346);
  EXPECT_EQ(corner.y, 165);
}

TEST_F(TableViewInputTest, TheCueBallInHandFollowsThePointerUntilAPressOrReleaseInTheBox) {
  MainFormWindow& form = MainForm();
  const auto cue = [] { return BallSet->BallTabPosition(0); };
  const auto under = [](float x, float y) { return ClampToPlayArea(ScreenToTable(x, y, ScaleX)); };
  // Practice: the ball follows everywhere, held in the play area.
  GameMode = GameModePractice;
  GameState = StateFreeBall;
  MoveOnTable(5, 300);
  EXPECT_TRUE(SameBits(cue(), under(5, 300)));
  EXPECT_EQ(double(cue().x), -346.0);
  // Match: it follows over the whole table, and the placement track's point with it.
  GameMode = GameModeMatch;
  MoveOnTable(600, 300);
  EXPECT_TRUE(SameBits(cue(), under(600, 300)));
  EXPECT_TRUE(SameBits(PlacePoint, cue()));
  // Never onto a ball: on the cloth point 20 units off a ball's centre counts as in the way.
  const Vec3 p = ScreenToTable(700, 300, ScaleX);
  PutBall(3, double(p.x) + 20, p.y);
  MoveOnTable(700, 300);
  EXPECT_TRUE(SameBits(cue(), under(600, 300)));
  // A press inside the box refused on a ball stops the following, and so does the release there.
  const Vec3 q = ScreenToTable(100, 100, ScaleX);
  PutBall(3, q.x, q.y);
  PressOnTable(100, 100);
  EXPECT_EQ(form.FollowPointer, 0);
  EXPECT_EQ(GameState, StateFreeBall);
  ReleaseOnTable(100, 100);
  EXPECT_EQ(form.FollowPointer, 0);
  MoveOnTable(150, 200);
  EXPECT_TRUE(SameBits(cue(), under(600, 300)));
  // A press outside the box lets it follow again; on the opponent's turn it never does.
  PressOnTable(400, 200);
  EXPECT_EQ(form.FollowPointer, -1);
  MoveOnTable(420, 210);
  EXPECT_TRUE(SameBits(cue(), under(420, 210)));
  ReleaseOnTable(420, 210);
  ShotBlock.OpponentTurn = 1;
  MoveOnTable(440, 220);
  EXPECT_TRUE(SameBits(cue(), under(420, 210)));
  // A practice placement puts the ball down and starts the aiming; its release shoots nothing.
  ShotBlock.OpponentTurn = 0;
  GameMode = GameModePractice;
  BallSet->FellInPocketNumber(0, 2);
  MoveOnTable(300, 250);
  PressOnTable(300, 250);
  EXPECT_EQ(GameState, StateAimInit);
  EXPECT_EQ(BallSet->FellInPocketNumber(0), 0);
  EXPECT_EQ(PressedOnTable, 0);
  GameState = StateAiming;
  ReleaseOnTable(300, 250);
  EXPECT_EQ(GameState, StateAiming);
}

TEST_F(TableViewInputTest, PointerMovementKeepsTheAimPointAndPicksThePointerAndThePanelsDecide) {
  UseDistinctCursorIcons();
  MainFormWindow& form = MainForm();
  // The aiming pointer and aim point; the player card goes.
  GameMode = GameModeMatch;
  GameState = StateAiming;
  form.PicInformation.Visible = true;
  MoveOnTable(321, 123);
  EXPECT_EQ(MouseOverTable, -1);
  EXPECT_EQ(MouseX, 321.0f);
  EXPECT_EQ(MouseY, 123.0f);
  EXPECT_TRUE(SameBits(MouseTablePoint, ScreenToTable(321, 123, ScaleX)));
  EXPECT_FALSE(form.PicInformation.Visible.get());
  EXPECT_EQ(PointerShown(), 0);
  // The practice ball-in-hand pointer; other states leave the pointer as it is.
  GameMode = GameModePractice;
  GameState = StateFreeBall;
  MoveOnTable(500, 300);
  EXPECT_EQ(PointerShown(), 1);
  GameState = StateOpponentTurn;
  MoveOnTable(510, 300);
  EXPECT_EQ(PointerShown(), 1);

  // Visible panels: the last visible one in the order settings, quit, results, history, stakes
  // tells whether the pointer is off the panels, while any of them under the pointer gives the
  // normal pointer. (400, 130) is on the settings panel alone, (500, 250) on every panel.
  struct Case {
    const char* name;
    std::vector<Cls_Sprite*> shown;
    float x, y;
    std::int16_t custom;
    int pointer;
  };
  const Case cases[] = {
      {"none", {}, 400, 130, -1, 0},
      {"on the settings", {&SettingsPanel}, 400, 130, 0, -1},
      {"on the settings, the quit panel elsewhere", {&SettingsPanel, &QuitPanel}, 400, 130, -1, -1},
      {"on the quit panel and the results", {&QuitPanel, &ResultsPanel}, 500, 250, 0, -1},
      {"on the stakes panel", {&RatePanel}, 500, 250, 0, -1},
      {"on the history, the stakes panel decides", {&HistoryPanel, &RatePanel}, 270, 130, -1, -1},
      {"the settings shown elsewhere", {&SettingsPanel}, 100, 130, -1, 0},
  };
  GameState = StateAiming;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Cls_Sprite* s : {&SettingsPanel, &QuitPanel, &ResultsPanel, &HistoryPanel, &RatePanel}) s->Visible(false);
    for (Cls_Sprite* s : c.shown) s->Visible(true);
    CustomCursor = -1;
    MoveOnTable(c.x, c.y);
    EXPECT_EQ(CustomCursor, c.custom);
    EXPECT_EQ(PointerShown(), c.pointer);
  }
}

TEST_F(TableViewInputTest, KeysStartAPracticeRackMinimiseAndAskToQuit) {
  MainFormWindow& form = MainForm();
  // A press gives the table view the keys.
  GameState = StateOpponentTurn;
  MoveOnTable(500, 300);
  PressOnTable(500, 300);
  ReleaseOnTable(500, 300);
  // F2 only in practice.
  GameMode = GameModeMatch;
  uitest::TypeKey(form, platform::vbKeyF2);
  EXPECT_EQ(GameState, StateOpponentTurn);
  GameMode = GameModePractice;
  uitest::TypeKey(form, platform::vbKeyF2);
  EXPECT_EQ(GameState, StateFreeBallInit);
  // Esc in any state.
  for (std::int32_t state : {StateAiming, StateResolveShot, 0}) {
    QuitPanel.Visible(false);
    GameState = state;
    uitest::TypeKey(form, platform::vbKeyEscape);
    EXPECT_TRUE(QuitPanel.Visible()) << state;
  }
  uitest::TypeKey(form, platform::vbKeyF1);
  EXPECT_EQ(form.WindowState.get(), platform::vbMinimized);
}

}  // namespace
