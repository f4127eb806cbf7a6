// The players' mouse and the readings of their screens.
#include "e2e/player_actions.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
// How far ahead of the power wanted the release is taken, in bar values: the bar moves 2 every
// 20 ms, and it paints a value before it steps past it.
constexpr int kReleaseLead = 2;
constexpr int kFullPower = 103;
constexpr int kLastDifferingRow = 100;

std::vector<std::string> MoveArgs(const Player& player, int x, int y) {
  return {"mousemove", std::to_string(player.View().left + x), std::to_string(player.View().top + y)};
}

}  // namespace

bool ClickDesign(const Player& player, double x, double y) {
  const ViewOnScreen& v = player.View();
  return player.Xdotool({"mousemove", std::to_string(v.X(x) + 1), std::to_string(v.Y(y)), "mousemove",
                         std::to_string(v.X(x)), std::to_string(v.Y(y)), "click", "1"});
}

bool MoveInView(const Player& player, int x, int y) {
  std::vector<std::string> args = MoveArgs(player, x + 1, y);
  const std::vector<std::string> back = MoveArgs(player, x, y);
  args.insert(args.end(), back.begin(), back.end());
  return player.Xdotool(args);
}

bool WaitForScreen(const Player& player, int limitMs, platform::Image& image,
                   const std::function<bool(const platform::Image&)>& done) {
  const auto limit = Clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    image = player.Screen();
    if (image.width > 0 && done(image)) return true;
    if (Clock::now() >= limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

platform::Image ReadPowerBar(const Player& player) {
  const ViewOnScreen& v = player.View();
  return player.Region(v.X(design::kBarLeft), v.Y(design::kBarTop), v.X(design::kBarWidth), v.Y(design::kBarHeight));
}

int PaintedPower(const Player& player, const platform::Image& bar, const platform::Image& full) {
  if (bar.width == 0 || bar.width != full.width || bar.height != full.height) return kFullPower;
  const auto differs = [&](int row) {
    int differing = 0;
    for (int x = 0; x < bar.width; ++x) {
      const platform::Rgba a = bar.At(x, row), b = full.At(x, row);
      const int dr = platform::RedOf(a) - platform::RedOf(b), dg = platform::GreenOf(a) - platform::GreenOf(b),
                db = platform::BlueOf(a) - platform::BlueOf(b);
      differing += dr * dr + dg * dg + db * db > 900 ? 1 : 0;
    }
    return differing >= 2;
  };
  // The unlit rows run from the value down to the bar's foot; the lit rows above match the full
  // bar, but for a row the small layout's stretch may shade apart. The two pictures differ in
  // the design's rows 2 to 100 only.
  const int foot = std::min(bar.height, static_cast<int>(kLastDifferingRow * player.View().scale));
  if (!differs(foot - 1)) return kFullPower;
  int row = foot;
  while (row > 0 && differs(row - 1)) --row;
  return static_cast<int>(std::lround(row / player.View().scale));
}

std::optional<int> ShootWithin(const Player& player, int aimX, int aimY, int low, int high, int limitMs,
                               std::string* readings) {
  if (!MoveInView(player, aimX, aimY)) return std::nullopt;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the cue follows the pointer
  if (player.FullBar().width == 0) player.FullBar() = ReadPowerBar(player);
  const platform::Image& full = player.FullBar();
  // The release aims at the run's middle: it is taken a step before the reading reaches it, in
  // the direction the bar moves (down from full first, then up from 0).
  const int middle = (low + high) / 2;
  // After a shot the bar may still show its release; the swing has begun once that changes.
  const int before = PaintedPower(player, ReadPowerBar(player), full);
  if (!player.Xdotool({"mousedown", "1"})) return std::nullopt;
  const auto limit = Clock::now() + std::chrono::milliseconds(limitMs);
  std::optional<int> released;
  bool swinging = false, rising = false;
  int last = kFullPower;
  while (Clock::now() < limit) {
    const int shown = PaintedPower(player, ReadPowerBar(player), full);
    swinging = swinging || shown != before;
    if (!swinging || shown == kFullPower) continue;
    if (readings != nullptr && shown != last) *readings += std::to_string(shown) + " ";
    if (shown > last) rising = true;
    if (shown < last && last < kFullPower) rising = false;
    last = shown;
    const bool due = rising ? shown >= middle - kReleaseLead && shown <= high : shown <= middle + kReleaseLead && shown >= low;
    if (due) {
      released = shown;
      break;
    }
  }
  player.Xdotool({"mouseup", "1"});
  return released;
}
