// Storage of the window's shared variables.
#include "shared/window_state.h"

std::array<std::int16_t, 11> ButtonPressed{};
std::array<platform::Picture, 3> CursorIcons;
std::array<platform::Picture, 8> GroupPictures;
std::array<std::uint8_t, 6> PocketAnimFrame{};
std::array<Rect, 6> PocketAnimRect{};
std::int16_t CueHitSoundReq = 0;
std::int16_t StartButtonLook = 0;
std::uint8_t RateChoice = 0;
std::uint8_t OpponentRateChoice = 0;
