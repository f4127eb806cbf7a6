// The table view's input handlers and the placement helpers.
#include "window/table_view_input.h"

#include <algorithm>

#include "engine/cue_strike.h"
#include "engine/scene_sprites.h"
#include "engine/screen_to_table.h"
#include "engine/table_constants.h"
#include "engine/vector_math.h"
#include "game/scene_objects.h"
#include "game/shot_outcome.h"
#include "game/state_handlers.h"
#include "platform/ui/key_codes.h"
#include "session/outgoing_messages.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/rounding.h"
#include "shared/screen_scale.h"
#include "shared/window_state.h"
#include "window/lit_buttons.h"
#include "window/main_form.h"
#include "window/sprite_panels.h"

namespace {

// The match placement box in design pixels of the view, edges included.
constexpr float kBoxLeft = 64, kBoxRight = 279, kBoxTop = 64, kBoxBottom = 487;
// Distance from the play area's edges within which a clamped coordinate goes 5 units inside.
constexpr double kCornerMargin = 5;

void DefaultPointer() { MainForm().PicTable.MousePointer = platform::vbDefault; }

void CustomPointer(const platform::Picture& icon) {
  platform::PictureBox& table = MainForm().PicTable;
  table.MouseIcon = icon;
  table.MousePointer = platform::vbCustom;
}

// With aiming off the cue goes and the view shows the normal pointer.
void AimingOff() {
  if (CueSprite.Visible()) CueSprite.Visible(false);
  DefaultPointer();
}

bool AnyPanelVisible() {
  return ResultsPanel.Visible() || SettingsPanel.Visible() || HistoryPanel.Visible() || QuitPanel.Visible() ||
         RatePanel.Visible();
}

// The table point under the view pixel, each coordinate rounded to a whole pixel first.
Vec3 TablePointAtPixel(float X, float Y) {
  return ScreenToTable(rounding::RoundInt32(X), rounding::RoundInt32(Y), ScaleX);
}

// The pointer's look for the state: the aiming cursor, or a ball-in-hand cursor.
void ChoosePointer(float X, float Y) {
  if (GameState == StateAiming) {
    CustomPointer(CursorIcons[0]);
  } else if (GameState == StateFreeBall && GameMode == GameModePractice) {
    CustomPointer(CursorIcons[1]);
  } else if (GameState == StateFreeBall && GameMode == GameModeMatch) {
    CustomPointer(CursorIcons[InPlacementBox(X, Y) ? 1 : 2]);
  }
}

// Over a visible panel the normal pointer shows and nothing is shot or
// placed; the last visible panel in this order decides.
void PanelHover(float X, float Y) {
  for (const Cls_Sprite* panel : {&SettingsPanel, &QuitPanel, &ResultsPanel, &HistoryPanel, &RatePanel}) {
    if (!panel->Visible()) continue;
    if (panel->UnderCursor(X, Y)) {
      CustomCursor = 0;
      DefaultPointer();
    } else {
      CustomCursor = -1;
    }
  }
}

// Press in the aiming state: the swing starts unless the first visible of the results, settings,
// history and quit panels lies under the pointer. The stakes panel is not consulted.
void StartPowerSwing(float X, float Y) {
  PowerCharging = -1;
  for (const Cls_Sprite* panel : {&ResultsPanel, &SettingsPanel, &HistoryPanel, &QuitPanel}) {
    if (!panel->Visible()) continue;
    PowerCharging = panel->UnderCursor(X, Y) ? 0 : -1;
    break;
  }
}

// Press in the ball-in-hand state. False when the placement is refused on top of a ball, which
// ends the press handler at once.
bool PlaceCueBall(float X, float Y) {
  MainFormWindow& form = MainForm();
  Vec3 p = TablePointAtPixel(X, Y);
  if (GameMode == GameModeMatch) {
    // Outside the box the press only lets the ball follow the pointer again.
    if (!InPlacementBox(X, Y)) {
      form.FollowPointer = -1;
      return true;
    }
    form.FollowPointer = 0;
    if (OverlapsAnyBall(p)) return false;
    if (ShotBlock.OpponentTurn != 0) return true;
    p = ClampToPlayArea(p);
    BallSet->BallTabPosition(0, p);
    GameState = StatePlacementSent;
    SendPointMessage(TableActionCuePlaced, rounding::RoundInt16(p.x), rounding::RoundInt16(p.y));
  } else if (GameMode == GameModePractice) {
    p = ClampToPlayArea(p);
    if (OverlapsAnyBall(p)) return false;
    BallSet->BallTabPosition(0, p);
    BallSet->FellInPocketNumber(0, 0);
    // The release of this press must not shoot.
    PressedOnTable = 0;
    GameState = StateAimInit;
  }
  return true;
}

}  // namespace

bool InPlacementBox(float X, float Y) {
  return X >= kBoxLeft * ScaleX && X <= kBoxRight * ScaleX && Y >= kBoxTop * ScaleY && Y <= kBoxBottom * ScaleY;
}

Vec3 ClampToPlayArea(const Vec3& p) {
  const double L = PlayLeft, R = PlayRight, B = PlayBottom, T = PlayTop;
  const double x = p.x, y = p.y;
  Vec3 q = p;
  if (!(L < x && x < R && B < y && y < T)) {
    if (x <= L) {
      q.x = y < B + kCornerMargin ? L + kCornerMargin : L - 1;
    } else if (x > R) {
      q.x = (B + kCornerMargin <= y && y <= T - kCornerMargin) ? R : R - kCornerMargin;
    }
    if (y <= B) {
      q.y = (x < L + kCornerMargin || x > R - kCornerMargin) ? B + kCornerMargin : B - 2;
    } else if (y >= T) {
      q.y = x <= R - kCornerMargin ? T : T - kCornerMargin;
    }
  }
  q.z = -double(BallRadius);
  return q;
}

bool OverlapsAnyBall(const Vec3& p) {
  const int count = std::min<int>(rounding::RoundInt32(BallCount), Cls_Ball::kMaxBalls);
  for (int i = 1; i <= count - 1; ++i) {
    if (BallSet->FellInPocketNumber(i) != 0) continue;
    const Single d = Vec3Length(Vec3Subtract(BallSet->BallTabPosition(i), p));
    if (2 * BallRadius >= d) return true;
  }
  return false;
}

void PicTable_MouseMove(int /*Button*/, int /*Shift*/, float X, float Y) {
  MainFormWindow& form = MainForm();
  // The pointer is over the table; with aiming off nothing else follows it.
  MouseOverTable = -1;
  if (AimEnabled == 0) {
    AimingOff();
    return;
  }
  // The aim point follows the pointer.
  MouseX = X;
  MouseY = Y;
  MouseTablePoint = ScreenToTable(X, Y, ScaleX);
  // The player card and the lit buttons go, as over the window background.
  if (form.PicInformation.Visible) form.PicInformation.Visible = false;
  RestoreLitButtons();
  // With a panel shown the flag keeps the last movement's value until the panels decide.
  if (!AnyPanelVisible()) CustomCursor = -1;
  if (CustomCursor != 0) ChoosePointer(X, Y);
  // The panels under the pointer take its look and light their buttons.
  PanelHover(X, Y);
  SpritePanelsHover(X, Y);
  // The cue ball in hand follows the pointer over the whole table, never onto a ball.
  if (GameState != StateFreeBall) return;
  const Vec3 p = TablePointAtPixel(X, Y);
  if (OverlapsAnyBall(p)) return;
  if (GameMode == GameModePractice) {
    BallSet->BallTabPosition(0, ClampToPlayArea(p));
  } else if (ShotBlock.OpponentTurn == 0 && form.FollowPointer != 0) {
    const Vec3 placed = ClampToPlayArea(p);
    BallSet->BallTabPosition(0, placed);
    PlacePoint = placed;
  }
}

void PicTable_MouseDown(int /*Button*/, int /*Shift*/, float X, float Y) {
  MainFormWindow& form = MainForm();
  // With aiming off only the quit confirmation answers.
  if (AimEnabled == 0) {
    AimingOff();
    QuitPanelPress(X, Y);
    return;
  }
  // The swing starts; the strike point is locked for this shot, on a panel or not.
  if (GameState == StateAiming) {
    StartPowerSwing(X, Y);
    CueSettingsEnabled = 0;
  }
  // The panels take the press.
  SpritePanelsPress(X, Y);
  // Ball in hand: the cue ball is placed; otherwise the press may end in a shot.
  if (GameState == StateFreeBall) {
    if (CustomCursor != 0 && !PlaceCueBall(X, Y)) return;
  } else {
    PressedOnTable = -1;
  }
  // The quick-phrase and chat panels close.
  if (form.PicSmallWords.Visible) form.PicSmallWords.Visible = false;
  if (form.PicTalk.Visible) form.PicTalk.Visible = false;
}

void PicTable_MouseUp(int /*Button*/, int /*Shift*/, float X, float Y) {
  MainFormWindow& form = MainForm();
  if (AimEnabled == 0) {
    AimingOff();
    return;
  }
  // The cue ball in hand follows the pointer again after any release.
  form.FollowPointer = -1;
  // A press that may not end in a shot ends here.
  if (PressedOnTable == 0) return;
  // Only the release of the press that started the swing shoots: a press on a panel dragged
  // onto the table, or one made in another state, fires nothing.
  const bool swinging = PowerCharging != 0;
  if (swinging) PowerCharging = 0;
  if (GameState == StateFreeBall) form.FollowPointer = InPlacementBox(X, Y) ? 0 : -1;
  if (GameState == StateAiming && CustomCursor != 0 && ShotBlock.OpponentTurn == 0 &&
      ShotOutcome != OutcomeTimeout && swinging) {
    // The opponent is told the final aim point.
    if (GameMode != GameModePractice) {
      const Vec3 aim = ScreenToTable(X, Y, ScaleX);
      SendPointMessage(TableActionAimPoint, rounding::RoundInt16(aim.x), rounding::RoundInt16(aim.y));
    }
    // Speed 0.2 at power 0 to 5.2 at full power; the shot goes on to be simulated.
    SetAimTargetFromScreen(*BallSet, X, Y);
    ShootCueBall(*BallSet, Single(PowerBarValue / double(FullPowerBar) * 5 + 0.2), 0);
    // The normal pointer while the balls roll.
    DefaultPointer();
  }
}

void PicTable_KeyDown(int& KeyCode, int /*Shift*/) {
  switch (KeyCode) {
    case platform::vbKeyF2:
      if (GameMode == GameModePractice) NewRackInit();
      break;
    case platform::vbKeyF1:
      MainForm().WindowState = platform::vbMinimized;
      break;
    case platform::vbKeyEscape:
      QuitPanel.Visible(true);
      break;
    default:
      break;
  }
}
