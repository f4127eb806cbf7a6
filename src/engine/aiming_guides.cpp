// Placing the cue and the guide line over the table view.
#include "engine/aiming_guides.h"

#include <cmath>
#include <numbers>

#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "platform/events/clock.h"
#include "shared/rounding.h"

namespace {

// A component of the aim direction below this size counts as 0.
constexpr double kEpsilon = 0.0015;
constexpr double kPi = std::numbers::pi;

// -1, 0 or 1 for a component of the aim direction.
int Side(double d) { return d >= kEpsilon ? 1 : (d <= -kEpsilon ? -1 : 0); }

// The guide picture's bands are 3 pixels high; the first band starts at row 33.
constexpr std::int32_t kBandHeight = 3;
constexpr std::int32_t kFirstBandTop = 33;
// The bands the line runs through, from the first band up: rows 33, 30, ... 3.
constexpr std::int32_t kRunningBands = kFirstBandTop / kBandHeight;
// The dots run by the clock, not by the frames drawn: every step moves them on by this many
// bands (a pixel each), 60 pixels a second, the pace of a loop that moved them one band a frame
// at 60 Hz, while a still table draws only one frame a step.
constexpr platform::Millis kGuideStepMs = 50;
constexpr std::int32_t kBandsPerStep = 3;

}  // namespace

void PlaceCueSprite(const Cls_Ball& balls, const Vec3& target) {
  const double r = BallRadius, L = CueSpriteLength, h = CueSpriteHeight;
  // The tip end of the picture is the rotation centre.
  CueSprite.RotationCentern(Vec2{L, (h + 2) / 2});
  // From the cue ball to the target, on the table and on the screen.
  const Vec3 c = balls.BallTabPosition(0);
  const double dx = double(target.x) - double(c.x);
  const double dy = double(target.y) - double(c.y);
  const Vec2 p = balls.BallPicPosition(0);
  // The direction in table axes and the tip's offset from the ball's centre, away from it.
  const int sx = Side(dx), sy = Side(dy);
  double phi = 0, ox = -r, oy = 0;
  if (sx != 0 && sy != 0) {
    const double theta = std::atan(std::fabs(dy) / std::fabs(dx));
    const double cr = r * std::cos(theta), sr = r * std::sin(theta);
    if (sx > 0 && sy > 0) {
      phi = theta, ox = -cr, oy = sr;
    } else if (sx < 0 && sy > 0) {
      phi = kPi - theta, ox = cr, oy = sr;
    } else if (sx < 0) {
      phi = kPi + theta, ox = cr, oy = -sr;
    } else {
      phi = -theta, ox = -cr, oy = -sr;
    }
  } else if (sx == 0 && sy > 0) {
    phi = kPi / 2, ox = 0, oy = r;
  } else if (sx == 0 && sy < 0) {
    phi = -kPi / 2, ox = 0, oy = -r;
  } else if (sx < 0) {
    phi = kPi, ox = r, oy = 0;
  }
  // Turn the cue and put its tip against the ball.
  CueSprite.RotationAngle(phi);
  CueSprite.Translate(Vec2{double(p.x) + ox - L, double(p.y) + oy - h / 2});
}

void PlaceAimLine(const Vec2& from, const Vec2& to) {
  // The line is as long as the distance, rounded; nothing to draw when it is 0.
  const double dx = double(to.x) - double(from.x);
  const double dy = double(to.y) - double(from.y);
  const std::int32_t n = rounding::RoundInt32(std::sqrt(dx * dx + dy * dy));
  if (n == 0) return;
  // The screen direction of the line, under the sprites' counter-clockwise rotation.
  double phi;
  if (to.x == from.x) {
    phi = to.y > from.y ? -kPi / 2 : kPi / 2;
  } else if (to.x > from.x) {
    phi = -std::atan(dy / dx);
  } else {
    phi = kPi - std::atan(dy / dx);
  }
  // The band of dots for this moment.
  const std::int32_t t = GuideBandTop(platform::NowMs());
  GuideLineSprite.SetSpriteRect(0, t, n, t + kBandHeight);
  // Start at the cue ball, turned about its left end's middle row, and show it.
  GuideLineSprite.Translate(from);
  GuideLineSprite.RotationCentern(Vec2{0, 1});
  GuideLineSprite.RotationAngle(phi);
  GuideLineSprite.Visible(true);
}

std::int32_t GuideBandTop(platform::Millis now) {
  const platform::Millis steps = now / kGuideStepMs;
  const auto band = static_cast<std::int32_t>((steps * kBandsPerStep) % kRunningBands);
  return kFirstBandTop - band * kBandHeight;
}

platform::Millis NextGuideStep(platform::Millis now) { return (now / kGuideStepMs + 1) * kGuideStepMs; }
