// The sprites and overlay texts over the table view that the game flow shows, hides and places.
// They exist from start-up with every field zero; the window's set-up gives them their
// rectangles and places, the loading their textures, and the renderer draws them.
#pragma once

#include <array>

#include "engine/overlay_text.h"
#include "engine/sprite.h"

extern Cls_Sprite CueSprite;        // the cue stick behind the cue ball
extern Cls_Sprite GuideLineSprite;  // the dotted aiming line from the cue ball to the pointer
extern Cls_Sprite GhostBallSprite;  // the 32 x 32 aim marker centred on the pointer
extern Cls_Sprite BannerSprite;     // the shot-outcome banner, one 240 x 50 row of its picture
extern Cls_Sprite ComboSprite;      // the combo picture, one 140 x 120 cell of its picture
extern Cls_Sprite ResultsPanel;     // the game result panel
extern Cls_Sprite SettingsPanel;    // the settings panel
extern Cls_Sprite QuitPanel;        // the quit confirmation
extern Cls_Sprite HistoryPanel;     // the history of the session's games

// The second information line over the view.
extern OverlayText InfoTextB;
// The players' names over the history panel's two columns: 0 the own player, 1 the opponent.
extern std::array<OverlayText, 2> HistoryTitles;
// The results panel's rows: 0 the own player, 1 the opponent.
extern std::array<ResultRow, 2> ResultRows;
