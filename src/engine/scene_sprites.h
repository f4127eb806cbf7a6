// The sprites and overlay texts over the table view. They exist from start-up with every field
// zero; the window's set-up gives them their rectangles and places, the loading their textures,
// and the renderer draws them each frame in a fixed order (later ones cover earlier ones, every
// text lies above every sprite).
#pragma once

#include <array>
#include <functional>

#include "engine/overlay_text.h"
#include "engine/sprite.h"

extern Cls_Sprite CueSprite;        // the cue stick behind the cue ball
extern Cls_Sprite RatePanel;        // the stake panel shown before a match
extern std::array<Cls_Sprite, 7> RateButtons;   // its radio dot (0), agree (1..3) and refuse (4..6) looks
extern std::array<Cls_Sprite, 10> RateOptions;  // the x1 to x5 labels, grey and orange looks
extern std::array<Cls_Sprite, 3> RatePrompts;   // its three prompt lines
extern std::array<Cls_Sprite, 6> PocketSprites; // the sparkle over each pocket
extern Cls_Sprite BannerSprite;     // the shot-outcome banner, one 240 x 50 row of its picture
extern Cls_Sprite ComboSprite;      // the combo picture, one 140 x 120 cell of its picture
extern Cls_Sprite ResultsPanel;     // the game result panel
extern Cls_Sprite SettingsPanel;    // the settings panel
extern std::array<Cls_Sprite, 7> SettingsMarks; // option dots (0..2), record, play, apply, cancel
extern Cls_Sprite QuitPanel;        // the quit confirmation
extern std::array<Cls_Sprite, 2> QuitButtons;   // confirm (0) and cancel (1) highlights
extern Cls_Sprite HistoryPanel;     // the history of the session's games
extern Cls_Sprite GameStartSprite;  // the game-start banner
extern Cls_Sprite GuideLineSprite;  // the dotted aiming line from the cue ball to the pointer
extern Cls_Sprite GhostBallSprite;  // the 32 x 32 aim marker centred on the pointer
// The ready marks (0 the own seat's, 1 the other's): the pictures of the window's ready-mark
// images, which lie inside the table view, where the view covers them. Each is shown while its
// image is visible (FollowReadyMarks).
extern std::array<Cls_Sprite, 2> ReadyMarkSprites;

// Whether the window's ready-mark image of a seat is visible; given by the window's set-up.
// Without it no ready mark is drawn.
extern std::function<bool(int seat)> ReadyMarkShown;
// Each ready mark sprite shown exactly while ReadyMarkShown says its image is; run before a
// frame reads the sprites.
void FollowReadyMarks();

// The two information lines over the view.
extern OverlayText InfoTextA;
extern OverlayText InfoTextB;
// The results panel's rows: 0 the own player, 1 the opponent.
extern std::array<ResultRow, 2> ResultRows;
// The history panel: the two players' names, the won and lost counts, eight game rows.
extern std::array<OverlayText, 2> HistoryTitles;
extern std::array<OverlayText, 2> HistoryTotals;
extern std::array<HistoryRow, 8> HistoryRows;
// The stake countdown on the stake panel.
extern OverlayText RateText;
