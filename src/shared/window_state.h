// Shared variables owned by the main window that the game flow reads or writes. The window's
// set-up fills the pictures; the animation timer and the panels act on the rest.
#pragma once

#include <array>
#include <cstdint>

#include "platform/ui/paint.h"
#include "platform/ui/picture.h"
#include "shared/value_types.h"

// 16-bit booleans, one per button of the button bar (0..8 used): true while the button may not
// act. Element 2 is the Start/Continue button, released again at the end of a game.
extern std::array<std::int16_t, 11> ButtonPressed;

// Booleans, one per button of the button bar (0..8 used): true while the button shows its hover
// picture. All false after the set-up.
extern std::array<bool, 11> ButtonHovered;

// The table view's pointer pictures: 0 aiming, 1 placing the cue ball, 2 outside the placement box.
extern std::array<platform::Picture, 3> CursorIcons;
// The ball-group strips, 212 x 31: colour and grey strips of solids and stripes for both panels.
extern std::array<platform::Picture, 8> GroupPictures;

// The shot-clock bar's lit and unlit pictures, 336 x 16 (the bar shows 15 rows of them).
extern platform::Picture ClockBarFull;
extern platform::Picture ClockBarEmpty;
// The power panel, 231 x 103, with its power bar lit and unlit; loaded at start-up.
extern platform::Picture PowerBarFull;
extern platform::Picture PowerBarEmpty;
// The strike-point marker, 30 x 60: the marker in rows 0..29 above its mask in rows 30..59.
extern platform::Picture SpinMarkerPicture;
// The 17 lit-fan frames of the cue elevation side by side, 913 x 72.
extern platform::Picture FanPicture;
// Where frame k of the elevation fan is drawn in picPower (scaled pixels of the panel), and where
// it lies in FanPicture (picture pixels): x, y, width, height. Filled by the set-up.
extern std::array<platform::RectF, 17> FanDstRects;
extern std::array<platform::RectF, 17> FanSrcRects;

// Click areas of the panels' buttons in view pixels (Left, Top, Right, Bottom), computed by the
// set-up from the panel positions of the layout in force.
extern Rect ResultsCloseRect;
extern Rect HistoryPrevRect;
extern Rect HistoryNextRect;
extern Rect HistoryCloseRect;

// The animation timer's tick counter, 0..999 and then 0 again; its parity picks the pocket ticks.
extern std::int16_t AnimTickCount;

// Each pocket's animation frame: 0 idle, 1..11 the frame to show next, 12 finished.
extern std::array<std::uint8_t, 6> PocketAnimFrame;
// Source rectangle of each pocket's current animation frame.
extern std::array<Rect, 6> PocketAnimRect;
// 16-bit booleans: sounds the next animation tick plays. Ball on ball, ball on cushion and ball
// into pocket are raised by the ball renderer during playback, cue on ball when a shot has been
// simulated.
extern std::int16_t BallHitSoundReq;
extern std::int16_t CushionHitSoundReq;
extern std::int16_t PocketSoundReq;
// 16-bit boolean: the cue-on-ball sound is to play at the next animation tick.
extern std::int16_t CueHitSoundReq;

// 16-bit boolean: the Start button shows its start look while no game has been played (set at
// start-up and by the session reset, cleared by the button's first press).
extern std::int16_t StartButtonLook;

// Stake options 1..5 of the own player and of the opponent; 0 none.
extern std::uint8_t RateChoice;
extern std::uint8_t OpponentRateChoice;
// Seconds the stake countdown starts from (from the game start); the stake panel shows it again
// whenever the countdown restarts.
extern std::uint8_t RateCountdownStart;

// 16-bit booleans: the quick-phrase tabs imgword1 and imgword2 show their hover pictures. The
// window background and the table view put them back.
extern std::int16_t Word1Lit;
extern std::int16_t Word2Lit;

// 16-bit flag: while non-zero the frame renderer draws nothing and only lets events run. Only the
// main window's resize handler writes it, always with 0.
extern std::int16_t RenderPaused;
