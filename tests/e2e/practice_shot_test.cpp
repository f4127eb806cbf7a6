// One practice shot played with the mouse, as a player plays it: the real client, started by
// zekal8-lobby for zekal8-server on a display of its own (in each layout), driven with xdotool and
// watched only through the screen. The cue ball in hand follows the pointer and a click places
// it; the cue shows at the ball, aimed at the pointer; a press swings the power, the release
// shoots, the shot is played back, the cue ball is drawn where it came to rest, and the cue
// comes back to it and follows the pointer for the next shot. Screenshots of the aimed shot,
// the playback, the ball at rest and the next aim are kept under artefacts/.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/sim_world.h"
#include "engine/cue_strike.h"
#include "engine/screen_to_table.h"
#include "shared/shot_record.h"
// Last: it brings Xlib, whose macros would clash with the headers above.
#include "e2e/client_through_lobby.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::Image;
using platform::Rgba;

struct Point {
  int x, y;  // pixels of the table view
};

// Where things are on the screen in one layout: the table view's top-left corner, the cue
// panel's power bar (the right end of the panel), the view pixels of the spots below, and the
// layout's scale, which the ball's size on the screen follows.
struct Geometry {
  const char* name;
  int screenWidth, screenHeight;
  int viewLeft, viewTop;
  int barLeft, barTop, barWidth, barHeight;
  float scale;
  Point rack, place, aim;
};
// The large layout on a 1280 x 1024 screen (the panel at (8, 685), 231 x 103) and the small one on
// an 800 x 600 screen (the panel at (0, 520), 180 x 80). Where the rack puts the cue ball
// (table -182, 0), where it is placed (-250, 0), and the aim point straight above it near the
// top rail: the shot runs up and down the table on the line x = -250, far from the rack and from
// every pocket, whatever the power.
constexpr Geometry kLarge{"large", 1280, 1024, 8, 124, 8 + 180, 685, 51, 103, 1.0f, {279, 279}, {192, 279}, {192, 30}};
constexpr Geometry kSmall{"small", 800, 600, 0, 81, 142, 520, 38, 80, 0.78125f, {218, 218}, {150, 218}, {150, 23}};
const Geometry* g = &kLarge;

// A design length in pixels of the layout.
int Scaled(int length) { return int(std::lround(length * double(g->scale))); }
// The rows where a ball's centre can lie (the play area, y 165 to -165), and the shot's column
// with room to spare.
int PlayTop() { return Scaled(60); }
int PlayBottom() { return Scaled(500); }
int ColumnHalfWidth() { return Scaled(40); }

int Lowest(Rgba p) { return std::min({platform::RedOf(p), platform::GreenOf(p), platform::BlueOf(p)}); }
int Highest(Rgba p) { return std::max({platform::RedOf(p), platform::GreenOf(p), platform::BlueOf(p)}); }
// The lit face of the white cue ball: bright and without colour.
bool Chalk(Rgba p) { return Lowest(p) > 150 && Highest(p) - Lowest(p) < 40; }
// The white ball with its shaded rim.
bool Pale(Rgba p) { return Lowest(p) > 80 && Highest(p) - Lowest(p) < 45; }
// The cloth and the cushions: green.
bool Cloth(Rgba p) {
  return platform::GreenOf(p) > platform::RedOf(p) + 30 && platform::GreenOf(p) > platform::BlueOf(p) + 20;
}

Rgba At(const Image& screen, Point p) { return screen.At(g->viewLeft + p.x, g->viewTop + p.y); }

// The centre of the one white ball drawn with its centre inside the box (view pixels, edges
// included): a square of 13 chalk pixels a side (on the large layout) lies inside it, and its
// pale disc has a ball's size (24 table units, 31 pixels across on the large layout). Nothing
// when there is none, or more than one.
std::optional<Point> FindCueBall(const Image& screen, int left, int top, int right, int bottom) {
  std::vector<Point> cores;
  const int half = Scaled(6);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      bool core = true;
      for (int dy = -half; dy <= half && core; ++dy) {
        for (int dx = -half; dx <= half && core; ++dx) core = Chalk(At(screen, {x + dx, y + dy}));
      }
      if (core) cores.push_back({x, y});
    }
  }
  if (cores.empty()) return std::nullopt;
  // The pale pixels joined to the first core, within a ball's reach of it.
  const Point seed = cores.front();
  const int kReach = Scaled(22);
  std::vector<char> seen((2 * kReach + 1) * (2 * kReach + 1), 0);
  std::vector<Point> stack{seed};
  long sumX = 0, sumY = 0, count = 0;
  while (!stack.empty()) {
    const Point p = stack.back();
    stack.pop_back();
    if (std::abs(p.x - seed.x) > kReach || std::abs(p.y - seed.y) > kReach) continue;
    char& mark = seen[(p.y - seed.y + kReach) * (2 * kReach + 1) + (p.x - seed.x + kReach)];
    if (mark != 0 || !Pale(At(screen, p))) continue;
    mark = 1;
    sumX += p.x;
    sumY += p.y;
    ++count;
    stack.insert(stack.end(), {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}});
  }
  const double area = double(g->scale) * double(g->scale);
  if (count < 450 * area || count > 1100 * area) return std::nullopt;
  // A pixel's centre lies half a pixel inside its corner.
  const Point centre{int(std::lround(double(sumX) / count + 0.5)), int(std::lround(double(sumY) / count + 0.5))};
  for (const Point& c : cores) {
    if (std::abs(c.x - centre.x) > Scaled(12) || std::abs(c.y - centre.y) > Scaled(12)) return std::nullopt;
  }
  return centre;
}

std::optional<Point> FindCueBallNear(const Image& screen, Point p, int reach) {
  return FindCueBall(screen, p.x - reach, p.y - reach, p.x + reach, p.y + reach);
}

bool Near(const std::optional<Point>& found, Point p, int tolerance = 2) {
  return found && std::abs(found->x - p.x) <= tolerance && std::abs(found->y - p.y) <= tolerance;
}

// The cue is drawn against the ball on the side (dx, dy): from its tip at the ball's edge on,
// nothing of the cloth shows.
bool CueOnSide(const Image& screen, Point ball, int dx, int dy) {
  for (int d = Scaled(18); d <= Scaled(36); ++d) {
    if (Cloth(At(screen, {ball.x + d * dx, ball.y + d * dy}))) return false;
  }
  return true;
}

bool ClothOnSide(const Image& screen, Point ball, int dx, int dy) {
  for (int d = Scaled(18); d <= Scaled(36); ++d) {
    if (!Cloth(At(screen, {ball.x + d * dx, ball.y + d * dy}))) return false;
  }
  return true;
}

// Pixels of the power bar that differ between two screens.
int BarDifference(const Image& a, const Image& b) {
  int differing = 0;
  for (int y = g->barTop; y < g->barTop + g->barHeight; ++y) {
    for (int x = g->barLeft; x < g->barLeft + g->barWidth; ++x) differing += a.At(x, y) != b.At(x, y) ? 1 : 0;
  }
  return differing;
}

// The row the bar shows lit down to: the swing paints the panel's top v rows (v times the scale)
// from the lit picture and the rest from the unlit one, so this is the first row whose bar
// differs from the full bar, or FullPowerBar when none does. The two pictures differ in every
// row from 2 to 100 (on the large layout); a bar at 101 or 102 looks full, one at 1 as at 2.
int PaintedRow(const Image& shown, const Image& full) {
  const auto differs = [&](int row) {
    int differing = 0;
    for (int x = g->barLeft; x < g->barLeft + g->barWidth; ++x) {
      const Rgba a = shown.At(x, g->barTop + row), b = full.At(x, g->barTop + row);
      const int dr = platform::RedOf(a) - platform::RedOf(b), dg = platform::GreenOf(a) - platform::GreenOf(b),
                db = platform::BlueOf(a) - platform::BlueOf(b);
      differing += dr * dr + dg * dg + db * db > 900 ? 1 : 0;
    }
    return differing >= 2;
  };
  // On the small layout an earlier paint's edge, blended into a row it covered in part, may be
  // left in one row: the lit part ends where two rows differ in a row.
  const bool scaled = g->scale != 1.0f;
  for (int row = 0; row < g->barHeight; ++row) {
    if (differs(row) && (!scaled || row + 1 == g->barHeight || differs(row + 1))) return row;
  }
  return FullPowerBar;
}

// The powers a release can have taken while the bar shows that reading. From 103 the swing
// paints a value and then steps it by 2: falling through the odd values to 0, rising through
// the even ones to 103, neither of which it paints.
std::vector<int> ReleasePowers(int painted) {
  if (painted <= 2) return {0, 2, 4};     // painted 1 (then 0, then 2) or 2
  if (painted >= 101) return {99, 101, 103};  // painted 101, or 102 (then 103, then 101)
  return {painted % 2 != 0 ? painted - 2 : painted + 2};
}

// The same for the row the bar shows lit down to: on the small layout a row stands for the
// powers within a row of it.
std::vector<int> ReleasePowersOfRow(int row) {
  if (g->scale == 1.0f) return ReleasePowers(row);
  const double shown = row >= FullPowerBar ? g->barHeight : row;
  std::vector<int> powers;
  for (int v = 0; v <= FullPowerBar; ++v) {
    if (std::abs(v * double(g->scale) - shown) > 1.0) continue;
    for (int p : ReleasePowers(v)) {
      if (std::find(powers.begin(), powers.end(), p) == powers.end()) powers.push_back(p);
    }
  }
  return powers;
}

// Where the cue ball comes to rest, in view pixels, after the client's shot from the place to
// the aim point at that power: the same simulation on a racked table of its own.
Point SimulatedRest(int power) {
  SimWorld world(16, g->scale);
  world.Place(0, -250, 0);
  world.storage.PowerBarValue = static_cast<std::int16_t>(power);
  SetAimTargetFromScreen(world.balls, g->aim.x, g->aim.y);
  ShootCueBall(world.balls, Single(power / double(FullPowerBar) * 5 + 0.2), 0);
  world.RunToRest();
  const Vec2 p = TableToScreen(world.balls.BallTabPosition(0), g->scale);
  return {int(std::lround(p.x.Float())), int(std::lround(p.y.Float()))};
}

// Runs xdotool with those arguments on the test's display; true when it succeeded.
bool Xdotool(const std::vector<std::string>& args) {
  ChildProcess tool;
  if (!tool.Start("/usr/bin/xdotool", args)) return false;
  const auto status = tool.Wait(10000);
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

std::vector<std::string> MoveTo(Point p) {
  return {"mousemove", std::to_string(g->viewLeft + p.x), std::to_string(g->viewTop + p.y)};
}

// Reads the screen in short steps until `done` holds for a reading or the limit passes; the
// reading is left in `image`. False at the limit (or when the screen cannot be read).
template <typename Done>
bool WaitForScreen(const ScreenReader& screen, int limitMs, Image& image, Done done) {
  const auto limit = Clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    image = screen.ReadAll();
    if (image.width > 0 && done(image)) return true;
    if (Clock::now() >= limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Moves the pointer onto p and waits until `done` holds. A pointer that stands still makes no
// movement the client could miss: while nothing shows, the pointer is moved off p by a pixel
// and back every few seconds, as a player nudges the mouse.
template <typename Done>
bool MovePointerUntil(const ScreenReader& screen, Point p, int limitMs, Image& image, Done done) {
  const auto limit = Clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    std::vector<std::string> moves = MoveTo({p.x + 1, p.y});
    const std::vector<std::string> back = MoveTo(p);
    moves.insert(moves.end(), back.begin(), back.end());
    if (!Xdotool(moves)) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count();
    if (WaitForScreen(screen, int(std::clamp<long>(left, 0, 3000)), image, done)) return true;
    if (Clock::now() >= limit) return false;
  }
}

std::string Keep(const Image& image, const std::string& name) {
  std::filesystem::create_directories("artefacts");
  const std::string path = std::string("artefacts/practice_shot_") + g->name + "_" + name + ".png";
  EXPECT_TRUE(platform::SavePng(image, path));
  std::printf("screenshot: %s\n", std::filesystem::absolute(path).c_str());
  return path;
}

// Limits in milliseconds, generous for the sanitizer build on a loaded machine.
constexpr int kStepLimit = 60000, kShotLimit = 180000;

class PracticeShotThroughTheLobby : public ::testing::TestWithParam<const Geometry*> {};

TEST_P(PracticeShotThroughTheLobby, PlacesAimsShootsPlaysBackAndIsReadyForTheNextShot) {
  if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "needs Xvfb";
  if (!std::filesystem::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs xdotool";
  g = GetParam();
  const Point kRackSpot = g->rack, kPlaceSpot = g->place, kAimSpot = g->aim;
  ClientThroughTheLobby run;
  const std::string failure = run.Start(g->screenWidth, g->screenHeight, kStepLimit);
  ASSERT_EQ(failure, "");
  ScreenReader screen(run.Display());
  ASSERT_TRUE(screen.ok());
  Image image;

  // The practice table: the cue ball in hand on its spot of the rack.
  ASSERT_TRUE(WaitForScreen(screen, kStepLimit, image, [&](const Image& s) {
    return Near(FindCueBallNear(s, kRackSpot, 10), kRackSpot);
  })) << "the rack was not drawn with the cue ball on its spot; see " << Keep(image, "failed") << "\n" << run.Log();

  // The ball in hand follows the pointer onto the place; a click puts it there.
  ASSERT_TRUE(MovePointerUntil(screen, kPlaceSpot, kStepLimit, image, [&](const Image& s) {
    return Near(FindCueBallNear(s, kPlaceSpot, 10), kPlaceSpot) && !FindCueBallNear(s, kRackSpot, 10);
  })) << "the cue ball did not follow the pointer; see " << Keep(image, "failed");
  ASSERT_TRUE(Xdotool({"click", "1"}));

  // Aiming: the pointer on the aim point, the cue at the placed ball on the far side from it.
  ASSERT_TRUE(MovePointerUntil(screen, kAimSpot, kStepLimit, image, [&](const Image& s) {
    return Near(FindCueBallNear(s, kPlaceSpot, 10), kPlaceSpot) && CueOnSide(s, kPlaceSpot, 0, 1);
  })) << "the cue was not drawn at the placed ball; see " << Keep(image, "failed");
  const Image aimed = image;
  Keep(aimed, "1_aimed");

  // The press swings the power: the bar changes from full; the release shoots.
  ASSERT_TRUE(Xdotool({"mousedown", "1"}));
  const bool swung = WaitForScreen(screen, kStepLimit, image, [&](const Image& s) { return BarDifference(s, aimed) > 20; });
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));
  ASSERT_TRUE(swung) << "the power did not swing while the button was held; see " << Keep(image, "failed");

  // The playback: the cue ball is seen running along its line, off its place, in two readings
  // one after the other; the first is kept, and the power of the shot read from its bar.
  std::optional<Point> last;
  Image earlier;
  ASSERT_TRUE(WaitForScreen(screen, kShotLimit, image, [&](const Image& s) {
    auto ball = FindCueBall(s, kPlaceSpot.x - ColumnHalfWidth(), PlayTop(), kPlaceSpot.x + ColumnHalfWidth(), PlayBottom());
    if (Near(ball, kPlaceSpot, 3)) ball.reset();
    const bool running = ball && last && !Near(ball, *last);
    if (!running) {
      last = ball;
      earlier = s;
    }
    return running;
  })) << "the shot was not played back; see " << Keep(image, "failed");
  const std::string playback = Keep(earlier, "2_playback");
  const int painted = PaintedRow(earlier, aimed);

  // At rest: the bar full again, the cue ball drawn on the shot's line, and the cue at it
  // again, still aimed at the pointer above.
  std::optional<Point> rest;
  ASSERT_TRUE(WaitForScreen(screen, kShotLimit, image, [&](const Image& s) {
    rest = FindCueBall(s, kPlaceSpot.x - ColumnHalfWidth(), PlayTop(), kPlaceSpot.x + ColumnHalfWidth(), PlayBottom());
    return BarDifference(s, aimed) <= 2 && rest && CueOnSide(s, *rest, 0, 1);
  })) << "the cue ball was not shown at rest with the cue at it; see " << Keep(image, "failed");
  const std::string atRest = Keep(image, "3_at_rest");
  EXPECT_TRUE(ClothOnSide(image, *rest, -1, 0)) << atRest;
  // It rests where the simulation of the shot at the power on the bar puts it.
  std::string expected;
  bool found = false;
  for (int power : ReleasePowersOfRow(painted)) {
    const Point p = SimulatedRest(power);
    expected += " power " + std::to_string(power) + " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    found = found || Near(rest, p, 3);
  }
  EXPECT_TRUE(found) << "the cue ball rests at (" << rest->x << ", " << rest->y << "); the bar shows " << painted
                     << ", so the shot ends at" << expected << "; see " << playback << " and " << atRest;

  // The next shot: the cue follows the pointer round the ball, which stays where it rests.
  const Point nextAim{rest->x + Scaled(250), rest->y};
  EXPECT_TRUE(MovePointerUntil(screen, nextAim, kStepLimit, image, [&](const Image& s) {
    return Near(FindCueBallNear(s, *rest, 10), *rest) && CueOnSide(s, *rest, -1, 0);
  })) << "the cue did not follow the pointer after the shot; see " << Keep(image, "failed");
  Keep(image, "4_next_aim");

  // Closing the lobby window ends the server, and the client goes with them.
  const pid_t client = run.Client();
  run.CloseLobby();
  EXPECT_TRUE(run.Lobby().Wait(10000));
  EXPECT_TRUE(run.Server().Wait(10000));
  EXPECT_TRUE(EndsWithin(client, 30000));
  // Nothing the client wrote on its standard error, which the lobby passes on, is a sanitizer's
  // report.
  EXPECT_TRUE(run.Lobby().ReadToEnd(10000));
  const std::string log = run.Log();
  EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
  EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Layouts, PracticeShotThroughTheLobby, ::testing::Values(&kLarge, &kSmall),
                         [](const ::testing::TestParamInfo<const Geometry*>& info) { return std::string(info.param->name); });

}  // namespace
