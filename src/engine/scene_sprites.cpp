// Storage of the table view's sprites and overlay texts.
#include "engine/scene_sprites.h"

// Holds the view's sprites and texts as globals for the set-up, loading and drawing code to share,
// and sets the two ready marks' visibility from a callback, which the loading leaves untouched.
Cls_Sprite CueSprite;
Cls_Sprite RatePanel;
std::array<Cls_Sprite, 7> RateButtons;
std::array<Cls_Sprite, 10> RateOptions;
std::array<Cls_Sprite, 3> RatePrompts;
std::array<Cls_Sprite, 6> PocketSprites;
Cls_Sprite BannerSprite;
Cls_Sprite ComboSprite;
Cls_Sprite ResultsPanel;
Cls_Sprite SettingsPanel;
std::array<Cls_Sprite, 7> SettingsMarks;
Cls_Sprite QuitPanel;
std::array<Cls_Sprite, 2> QuitButtons;
Cls_Sprite HistoryPanel;
Cls_Sprite GameStartSprite;
Cls_Sprite GuideLineSprite;
Cls_Sprite GhostBallSprite;
std::array<Cls_Sprite, 2> ReadyMarkSprites;
std::function<bool(int seat)> ReadyMarkShown;

OverlayText InfoTextA;
OverlayText InfoTextB;
std::array<ResultRow, 2> ResultRows;
std::array<OverlayText, 2> HistoryTitles;
std::array<OverlayText, 2> HistoryTotals;
std::array<HistoryRow, 8> HistoryRows;
OverlayText RateText;

void FollowReadyMarks() {
  // The function is tested before the call because calling an empty std::function throws
  // std::bad_function_call; while it is empty, both marks are hidden.
  for (int i = 0; i < 2; ++i) ReadyMarkSprites[static_cast<std::size_t>(i)].Visible(ReadyMarkShown && ReadyMarkShown(i));
}
