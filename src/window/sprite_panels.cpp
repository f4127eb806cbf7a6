// The panels' presses and hover looks as the table view hands them on, and the two small panels:
// the quit confirmation and the results.
#include "window/sprite_panels.h"

#include "engine/scene_sprites.h"
#include "game/quit_game.h"
#include "shared/game_state.h"
#include "shared/window_state.h"
#include "window/panel_hit.h"

void SpritePanelsPress(float X, float Y) {
  if (AimEnabled == 0) {
    QuitPanelPress(X, Y);
    return;
  }
  HistoryPanelPress(X, Y);
  QuitPanelPress(X, Y);
  SettingsPanelPress(X, Y);
  ResultsPanelPress(X, Y);
  RatePanelPress(X, Y);
}

void SpritePanelsHover(float X, float Y) {
  if (SettingsPanel.Visible()) SettingsPanelHover(X, Y);
  if (QuitPanel.Visible()) QuitPanelHover(X, Y);
  RatePanelHover(X, Y);
}

void QuitPanelPress(float X, float Y) {
  if (!QuitPanel.Visible()) return;
  if (QuitButtons[0].UnderCursor(X, Y)) {
    QuitGame();
  } else if (QuitButtons[1].UnderCursor(X, Y)) {
    QuitPanel.Visible(false);
    QuitButtons[0].Visible(false);
    QuitButtons[1].Visible(false);
  }
}

void QuitPanelHover(float X, float Y) {
  for (Cls_Sprite& button : QuitButtons) button.Visible(!button.UnderCursor(X, Y));
}

void ResultsPanelPress(float X, float Y) {
  if (ResultsPanel.Visible() && StrictlyInside(ResultsCloseRect, X, Y)) ResultsPanel.Visible(false);
}
