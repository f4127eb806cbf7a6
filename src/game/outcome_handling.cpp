// ProcessShotResult: practice, and the match table by outcome and by whose shot it was.
#include "game/outcome_handling.h"

#include "engine/frame_renderer.h"
#include "engine/scene_sprites.h"
#include "game/game_banners.h"
#include "game/rule_judge.h"
#include "game/shot_outcome.h"
#include "platform/events/event_pump.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/players.h"
#include "shared/session_state.h"
#include "shared/window_state.h"
#include "window/main_form.h"

namespace {

constexpr std::int16_t kContinueSeconds = 10;

bool RewindPending() { return AbortGame == -1; }

// The cue goes when the turn was lost to the shot clock.
void HideCue() {
  if (CueSprite.Visible()) CueSprite.Visible(false);
}

// A banner row for a second; true when a rewind was requested meanwhile.
bool Banner(std::uint8_t row) {
  ShowGameBanner(BannerKindRow, row);
  return RewindPending();
}

// The combo picture of ComboCount for a second; true when a rewind was requested meanwhile.
bool Combo() {
  ShowGameBanner(BannerKindCombo, ComboCount);
  return RewindPending();
}

// The turn passes to the other player: the shooter's client waits for the opponent, the
// watching client aims (or places the cue ball with ballInHand).
void PassTurn(bool ownShot, bool ballInHand = false) {
  ComboCount = 0;
  if (ownShot) {
    GameState = StateOpponentTurnInit;
  } else {
    ShotBlock.OpponentTurn = 0;
    GameState = ballInHand ? StateFreeBallInit : StateAimInit;
  }
}

// A practice shot: no judging, no banners. A scratch gives ball in hand; a table with no ball
// left, the cue ball included, a new rack.
void HandlePracticeShot() {
  ShotBlock.OpponentTurn = 0;
  if (ListHasCueBall(ShotBlock.PottedCount, ShotBlock.PottedList)) {
    ShotOutcome = OutcomeScratch;
    GameState = StateFreeBallInit;
  } else {
    ShotOutcome = OutcomeHandled;
    GameState = StateAimInit;
  }
  if (ShotBlock.BallsOnTable == 0) GameState = StateNewRack;
}

// The black ball ended the game: the results panel, the messages, and the continue clock that
// sends the ready message. The state stays 5 until the next game start.
void EndOfGame(bool ownShot) {
  // The winning black ball counts into the shooter's run and shows its combo picture.
  if (ShooterWon != 0) {
    ComboCount = static_cast<std::uint8_t>(ComboCount + 1);
    if (Combo()) return;
  }
  MainFormWindow& form = MainForm();
  // The results panel, unless the window is minimised, over the panels that would cover it.
  if (form.WindowState != platform::vbMinimized) {
    ResultsPanel.Visible(true);
    for (ResultRow& row : ResultRows) {
      row.NameCell.Visible = -1;
      row.ScoreCell.Visible = -1;
      row.MaxComboCell.Visible = -1;
      row.ResultCell.Visible = -1;
    }
    if (SettingsPanel.Visible()) SettingsPanel.Visible(false);
    Cls_Sprite& covering = ownShot ? QuitPanel : HistoryPanel;
    if (covering.Visible()) covering.Visible(false);
  }
  form.Sysmsg(0).Clear();
  form.Sysmsg(0).AddItem("请点击【继续】按钮继续游戏！");
  // The Start/Continue button acts again; the next game needs its own reset.
  ButtonPressed[2] = 0;
  InGame = 0;
  TableResetDone = 0;
  form.Sysmsg(1).Clear();
  form.Sysmsg(1).AddItem("游戏将在10秒内开始");
  // The continue clock counts down from ten seconds; a watching client has none.
  if (SpectatorMode == 0) {
    ContinueClockOn = -1;
    ContinueClockTicks = 0;
    ContinueCountdown = kContinueSeconds;
    form.Number.Caption = "10";
    form.Number.ForeColor = platform::RGB(0, 255, 0);
    form.Number.Visible = true;
    form.Number.ZOrder(0);
  }
  ShotOutcome = OutcomeHandled;
}

}  // namespace

void ProcessShotResult() {
  // A pending rewind: the rewind's state follows.
  if (RewindPending()) return;
  if (GameMode == GameModePractice) {
    HandlePracticeShot();
    return;
  }
  // A match: by the outcome, and by whose shot it was, which the turn flag says.
  const bool own = ShotBlock.OpponentTurn == 0;
  switch (ShotOutcome) {
    case OutcomePot:
      ComboCount = static_cast<std::uint8_t>(ComboCount + 1);
      if (Combo() || Banner(BannerKeepShooting)) return;
      if (own) {
        ShotBlock.OpponentTurn = 0;
        GameState = StateAimInit;  // the outcome stays 1
      } else {
        GameState = StateOpponentTurnInit;
        ShotOutcome = OutcomeHandled;
      }
      return;

    case OutcomeTimeout:
      HideCue();
      if (GroupsAreSet()) {
        // Once the groups are set, the clock counts as a foul.
        if (Banner(BannerFoul)) return;
        FoulOwner = own ? FoulByOwnPlayer : FoulByOpponent;
        PassTurn(own);
      } else if (ShotsThisRack == 0) {
        // The clock on the break: a failed break, handled on the next pass.
        ShotOutcome = OutcomeFailedBreak;
        return;
      } else {
        if (Banner(BannerPlayersChange)) return;
        PassTurn(own);
      }
      ShotOutcome = OutcomeHandled;
      return;

    case OutcomeMiss:
      if (Banner(BannerPlayersChange)) return;
      PassTurn(own);
      ShotOutcome = OutcomeHandled;
      return;

    case OutcomeFailedBreak:
      if (Banner(BannerFailedBreak)) return;
      GameState = StateNewRack;
      if (own) {
        ShotBlock.OpponentTurn = 1;  // the opponent breaks the new rack; the outcome stays 8
      } else {
        ShotBlock.OpponentTurn = 0;
        ShotOutcome = OutcomeHandled;
      }
      return;

    case OutcomeFoul:
      if (own) {
        if (Banner(BannerFoul)) return;
        FoulOwner = FoulByOwnPlayer;
      } else {
        ShotBlock.OpponentTurn = 0;
        FoulOwner = FoulByOpponent;
        if (Banner(BannerFoul)) return;
      }
      PassTurn(own);
      ShotOutcome = OutcomeHandled;
      return;

    case OutcomeScratch:
      if (Banner(BannerFoul)) return;
      FoulOwner = own ? FoulByOwnPlayer : FoulByOpponent;
      PassTurn(own, true);
      ShotOutcome = OutcomeHandled;
      return;

    case OutcomeShootAgain:
      if (ComboCount != 0 && Combo()) return;
      if (Banner(BannerShootAgain)) return;
      if (own) {
        ShotBlock.OpponentTurn = 0;
        GameState = StateAimInit;  // the outcome stays 256
      } else {
        GameState = StateOpponentTurnInit;
        ShotOutcome = OutcomeHandled;
      }
      return;

    case OutcomeRackOver:
      EndOfGame(own);
      return;

    case OutcomeHandled:
      // Nothing pending: the table is drawn and events run until something moves the state on.
      RenderFrame();
      platform::DoEvents();
      return;

    case OutcomeCueBallAlone:
      if (Banner(BannerPlayersChange)) return;
      PassTurn(own, true);
      ShotOutcome = OutcomeHandled;
      return;

    default:
      return;
  }
}
