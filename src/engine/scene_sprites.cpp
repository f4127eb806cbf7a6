// Storage of the table view's sprites and overlay texts.
#include "engine/scene_sprites.h"

Cls_Sprite CueSprite;
Cls_Sprite GuideLineSprite;
Cls_Sprite GhostBallSprite;
Cls_Sprite BannerSprite;
Cls_Sprite ComboSprite;
Cls_Sprite ResultsPanel;
Cls_Sprite SettingsPanel;
Cls_Sprite QuitPanel;
Cls_Sprite HistoryPanel;

OverlayText InfoTextB;
std::array<ResultRow, 2> ResultRows;
std::array<OverlayText, 2> HistoryTitles;
