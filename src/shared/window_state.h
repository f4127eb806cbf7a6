// Shared variables owned by the main window that the game flow reads or writes. The window's
// set-up fills the pictures; the animation timer and the panels act on the rest.
#pragma once

#include <array>
#include <cstdint>

#include "platform/ui/picture.h"
#include "shared/value_types.h"

// 16-bit booleans, one per button of the button bar (0..8 used): true while the button may not
// act. Element 2 is the Start/Continue button, released again at the end of a game.
extern std::array<std::int16_t, 11> ButtonPressed;

// The table view's pointer pictures: 0 aiming, 1 placing the cue ball, 2 outside the placement box.
extern std::array<platform::Picture, 3> CursorIcons;
// The ball-group strips, 212 x 31: colour and grey strips of solids and stripes for both panels.
extern std::array<platform::Picture, 8> GroupPictures;

// Each pocket's animation frame: 0 idle, 1..11 the frame to show next, 12 finished.
extern std::array<std::uint8_t, 6> PocketAnimFrame;
// Source rectangle of each pocket's current animation frame.
extern std::array<Rect, 6> PocketAnimRect;
// 16-bit boolean: the cue-on-ball sound is to play at the next animation tick.
extern std::int16_t CueHitSoundReq;

// 16-bit boolean: the Start button shows its start look while no game has been played (set at
// start-up and by the session reset, cleared by the button's first press).
extern std::int16_t StartButtonLook;

// Stake options 1..5 of the own player and of the opponent; 0 none.
extern std::uint8_t RateChoice;
extern std::uint8_t OpponentRateChoice;
