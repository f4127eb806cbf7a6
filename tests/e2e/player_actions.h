// What a player does with the mouse, through xdotool on the player's own screen, and what the
// tests read back from that screen: buttons of the design, the table view, the power bar.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "e2e/two_players.h"

// Design pixels of the game area (1024 x 768) that the cases use.
namespace design {
inline constexpr double kStartButtonX = 750, kStartButtonY = 709;
// The power bar: the right end of the cue panel, 51 x 103, top-left at (180, 665).
inline constexpr double kBarLeft = 180, kBarTop = 665, kBarWidth = 51, kBarHeight = 103;
}  // namespace design

// Moves the pointer to the design point and clicks there.
bool ClickDesign(const Player& player, double x, double y);
// Moves the pointer to the pixel of the table view (nudged by a pixel first, so that the client
// sees a movement even when the pointer stood there already).
bool MoveInView(const Player& player, int x, int y);

// Reads the screen in short steps until `done` holds or the limit passes; the last reading in
// `image`.
bool WaitForScreen(const Player& player, int limitMs, platform::Image& image,
                   const std::function<bool(const platform::Image&)>& done);

// The power bar's rectangle as read from the screen.
platform::Image ReadPowerBar(const Player& player);
// The power the bar shows, from its reading and one of the full bar: the swing paints the lit
// picture over the bar's top rows and the unlit one below, so the top of the unlit rows tells it.
int PaintedPower(const Player& player, const platform::Image& bar, const platform::Image& full);

// Presses on the aim pixel and releases when the bar comes to the middle of [low, high], a step
// early for the time the release takes to arrive. The bar value seen at the release, or nothing
// at the limit (the button is released then too).
// The bar values read on the way, when `readings` is given.
std::optional<int> ShootWithin(const Player& player, int aimX, int aimY, int low, int high, int limitMs,
                               std::string* readings = nullptr);
