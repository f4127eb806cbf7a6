// The panels' presses and hover looks as the table view hands them on, and the two small panels:
// the quit confirmation and the results.
#include "window/sprite_panels.h"

#include "engine/scene_sprites.h"
#include "game/quit_game.h"
#include "shared/game_state.h"
#include "shared/window_state.h"
#include "window/panel_hit.h"

void SpritePanels_MouseDown(float X, float Y) {
  if (AimEnabled == 0) {
    QuitPanel_MouseDown(X, Y);
    return;
  }
  HistoryPanel_MouseDown(X, Y);
  QuitPanel_MouseDown(X, Y);
  SettingsPanel_MouseDown(X, Y);
  ResultsPanel_MouseDown(X, Y);
  RatePanel_MouseDown(X, Y);
}

void SpritePanels_MouseMove(float X, float Y) {
  if (SettingsPanel.Visible()) SettingsPanel_MouseMove(X, Y);
  if (QuitPanel.Visible()) QuitPanel_MouseMove(X, Y);
  RatePanel_MouseMove(X, Y);
}

void QuitPanel_MouseDown(float X, float Y) {
  if (!QuitPanel.Visible()) return;
  if (QuitButtons[0].UnderCursor(X, Y)) {
    QuitGame();
  } else if (QuitButtons[1].UnderCursor(X, Y)) {
    QuitPanel.Visible(false);
    QuitButtons[0].Visible(false);
    QuitButtons[1].Visible(false);
  }
}

void QuitPanel_MouseMove(float X, float Y) {
  for (Cls_Sprite& button : QuitButtons) button.Visible(!button.UnderCursor(X, Y));
}

void ResultsPanel_MouseDown(float X, float Y) {
  if (ResultsPanel.Visible() && StrictlyInside(ResultsCloseRect, X, Y)) ResultsPanel.Visible(false);
}
