// Storage of the window's shared variables.
#include "shared/window_state.h"

// Defines the one copy of the pictures, rectangles, sound requests and choices that the window
// shares with the game flow. Numbers and flags start at zero, so no button is blocked or hovered,
// no pocket is animating and no sound is pending. Pictures and click areas carry nothing useful
// until the set-up fills them.
std::array<std::int16_t, 11> ButtonPressed{};
std::array<bool, 11> ButtonHovered{};
std::array<platform::Picture, 3> CursorIcons;
std::array<platform::Picture, 8> GroupPictures;
platform::Picture ClockBarFull;
platform::Picture ClockBarEmpty;
platform::Picture PowerBarFull;
platform::Picture PowerBarEmpty;
platform::Picture SpinMarkerPicture;
platform::Picture FanPicture;
std::array<platform::RectF, 17> FanDstRects{};
std::array<platform::RectF, 17> FanSrcRects{};
Rect ResultsCloseRect;
Rect HistoryPrevRect;
Rect HistoryNextRect;
Rect HistoryCloseRect;
std::int16_t AnimTickCount = 0;
std::array<std::uint8_t, 6> PocketAnimFrame{};
std::array<Rect, 6> PocketAnimRect{};
std::int16_t BallHitSoundReq = 0;
std::int16_t CushionHitSoundReq = 0;
std::int16_t PocketSoundReq = 0;
std::int16_t CueHitSoundReq = 0;
std::int16_t StartButtonLook = 0;
std::uint8_t RateChoice = 0;
std::uint8_t OpponentRateChoice = 0;
std::uint8_t RateCountdownStart = 0;
std::int16_t Word1Lit = 0;
std::int16_t Word2Lit = 0;
std::int16_t RenderPaused = 0;
