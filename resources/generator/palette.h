// The colours that tell the parts of the pictures apart: the balls, the cloths, and the one
// colour of each cell of the banner, combo and sparkle sheets.
#pragma once

#include <array>

#include "canvas.h"

namespace resgen::palette {

// Ball n's colour (1..15; n and n + 8 share it); 0 the cue ball, 8 the black.
inline constexpr std::array<Rgba, 9> kBallColours = {
    Hex(0xF4F1E6),  // cue ball, ivory white
    Hex(0xF6C200),  // 1 yellow
    Hex(0x1546B4),  // 2 blue
    Hex(0xD41C1C),  // 3 red
    Hex(0x5B2C91),  // 4 purple
    Hex(0xF2700F),  // 5 orange
    Hex(0x0E7C3E),  // 6 green
    Hex(0x7E1D1D),  // 7 maroon
    Hex(0x141414),  // 8 black
};
constexpr Rgba BallColour(int n) { return kBallColours[static_cast<std::size_t>(n <= 8 ? n : n - 8)]; }
constexpr bool IsStripe(int n) { return n >= 9 && n <= 15; }
inline constexpr Rgba kBallWhite = Hex(0xF6F3E8);
inline constexpr Rgba kNumberInk = Hex(0x161616);

// The three cloths: JPEG 201 green, 202 blue, 203 red.
inline constexpr std::array<Rgba, 3> kCloth = {Hex(0x1F7A45), Hex(0x1E5C9E), Hex(0xA0262E)};

// Banner rows 1..7: the emblem between the two halves of the text.
inline constexpr std::array<Rgba, 7> kBannerRow = {Hex(0x2F7FD8), Hex(0x2DB24A), Hex(0xE0342C), Hex(0xF0B323),
                                                  Hex(0xF07A1E), Hex(0x9A4FD8), Hex(0x1FB5B0)};
// Combo cells 1..8: the badge behind the number.
inline constexpr std::array<Rgba, 8> kComboCell = {Hex(0x3A86E0), Hex(0x28B463), Hex(0x9BC62A), Hex(0xF2C12E),
                                                  Hex(0xF39A1E), Hex(0xEE5A24), Hex(0xD9254F), Hex(0xA030C8)};
// Sparkle frames 1..11: the core at the cell's centre, bright white-gold fading to orange.
Rgba SparkleCore(int frame);

// Lit blade of the elevation fan, and the power bar's lit colours from top to bottom.
inline constexpr Rgba kFanLit = Hex(0xFFB21E);
inline constexpr Rgba kFanUnlit = Hex(0x3A4452);
// The aiming guide's dots.
inline constexpr Rgba kGuideDot = Hex(0xFFFFFF);
// The strike-point marker.
inline constexpr Rgba kMarker = Hex(0xE01818);

// Window chrome: the dark frame around the table and the gold trim.
inline constexpr Rgba kChrome = Hex(0x1C2430);
inline constexpr Rgba kChromeDark = Hex(0x10151C);
inline constexpr Rgba kGold = Hex(0xD9AE4E);
inline constexpr Rgba kGoldDark = Hex(0x8C6A24);

}  // namespace resgen::palette
