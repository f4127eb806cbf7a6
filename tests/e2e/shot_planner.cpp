// Planning shots over the client's own simulation.
#include "e2e/shot_planner.h"

#include <algorithm>
#include <cmath>

#include "common/sim_world.h"
#include "engine/cue_strike.h"
#include "engine/screen_to_table.h"
#include "engine/table_geometry.h"
#include "shared/shot_record.h"

namespace {

constexpr int kCueBall = 0, kBlack = 8;
constexpr double kBallRadius = table_geometry::kBallRadius;
// The design's strike-point marker at the centre of the cue-ball widget.
constexpr float kCentreMarker = 46.0f;
// The pointer stays this far inside the view, and candidates lie within this many pixels of
// the ideal aim pixel.
constexpr int kViewMargin = 4;
// Powers tried first, to pass over aims that cannot work at all.
constexpr int kProbePowers[] = {24, 48, 72};
// Aims tried across the line, in pixels from the ideal one, nearest first.
constexpr int kAcrossSteps[] = {0, 1, -1, 2, -2, 3, -3};
// The coarse sweep of the bar, and the runs it keeps: three steps and more.
constexpr int kSweepStart = 2, kSweepStep = 4, kShortestCoarseRun = 3;
// A run of this many powers ends the search; a narrower run than the other is no plan: a
// release by the mouse lands a few values off the reading it waits for.
constexpr int kWideEnough = 16, kNarrowestRun = 8;
constexpr double kLongestLine = 1200;
// The sweep round the cue ball when no straight line serves: this many directions, each aimed
// at a point this far along it (table units), pulled into the view.
constexpr int kSweepDirections = 720;
constexpr double kSweepReach = 120;
// Places tried for the cue ball in hand: a grid of this step, the best few of it planned.
constexpr int kHandGridStep = 16, kHandInset = 16;
constexpr std::size_t kHandPlansTried = 10;
constexpr int kHandWideEnough = 10;
// The thinnest cut tried: the cosine between the aim and the line to the pocket.
constexpr double kThinnestCut = 0.35;

struct Point {
  double x, y;
};

Point Unit(Point v) {
  const double n = std::hypot(v.x, v.y);
  return n > 0 ? Point{v.x / n, v.y / n} : Point{0, 0};
}


// The run of true values, longest first (the earliest of equal runs).
void LongestRun(const std::vector<bool>& ok, int& low, int& high) {
  low = 0;
  high = -1;
  for (int start = 0; start < static_cast<int>(ok.size());) {
    if (!ok[static_cast<std::size_t>(start)]) {
      ++start;
      continue;
    }
    int end = start;
    while (end + 1 < static_cast<int>(ok.size()) && ok[static_cast<std::size_t>(end + 1)]) ++end;
    if (end - start > high - low) {
      low = start;
      high = end;
    }
    start = end + 1;
  }
}

}  // namespace

// The distance from p to the segment a-b.
double SegmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool ShotFacts::Potted(int ball) const { return std::find(potted.begin(), potted.end(), ball) != potted.end(); }

TurnAfter OpenTableTurn(const ShotFacts& facts, bool isBreak) {
  if (facts.Potted(kBlack)) return TurnAfter::GameOver;
  if (facts.potted.size() == 1 && facts.Potted(kCueBall))
    return isBreak ? TurnAfter::RackAgain : TurnAfter::OtherPlayerInHand;
  if (facts.Potted(kCueBall)) return TurnAfter::OtherPlayerInHand;
  if (!facts.potted.empty()) return TurnAfter::SameShooter;
  if (isBreak && !(facts.cushion && facts.firstBallHit != 0)) return TurnAfter::RackAgain;
  return TurnAfter::OtherPlayer;
}

ShotPlanner::ShotPlanner(const std::array<LoggedBall, 16>& balls, float scale) : balls_(balls), scale_(scale) {
  for (std::size_t i = 0; i < 16; ++i) {
    exact_[2 * i] = balls_[i].x;
    exact_[2 * i + 1] = balls_[i].y;
  }
}

ShotPlanner ShotPlanner::FromRack(float scale, double cueX, double cueY) {
  ShotPlanner planner(Rack(), scale);
  SimWorld world;
  for (std::size_t i = 0; i < 16; ++i) {
    const Vec3 p = world.balls.BallTabPosition(static_cast<int>(i));
    planner.exact_[2 * i] = p.x;
    planner.exact_[2 * i + 1] = p.y;
  }
  planner.PlaceCueBall(cueX, cueY);
  return planner;
}

void ShotPlanner::PlaceCueBall(double x, double y) {
  exact_[0] = x;
  exact_[1] = y;
  balls_[0] = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), true};
}

std::array<LoggedBall, 16> ShotPlanner::Rack() {
  SimWorld world;
  std::array<LoggedBall, 16> balls;
  for (int i = 0; i < 16; ++i) {
    const Vec3 p = world.balls.BallTabPosition(i);
    balls[static_cast<std::size_t>(i)] = {static_cast<int>(std::lround(p.x.Float())),
                                          static_cast<int>(std::lround(p.y.Float())), true};
  }
  return balls;
}

ShotFacts ShotPlanner::Simulate(int aimX, int aimY, int power, float markerX, float markerY) const {
  return SimulateOn(LoggedTable(), aimX, aimY, power, markerX, markerY);
}

ShotFacts ShotPlanner::SimulateOn(const std::array<double, 32>& table, int aimX, int aimY, int power, float markerX,
                                  float markerY) const {
  SimWorld world(16, scale_);
  for (int i = 0; i < 16; ++i) {
    if (balls_[static_cast<std::size_t>(i)].onTable)
      world.Place(i, table[static_cast<std::size_t>(2 * i)], table[static_cast<std::size_t>(2 * i + 1)]);
    else
      world.Park(i);
  }
  world.storage.SpinMarkerX = markerX >= 0 ? markerX : kCentreMarker * scale_;
  world.storage.SpinMarkerY = markerY >= 0 ? markerY : kCentreMarker * scale_;
  world.storage.PowerBarValue = static_cast<std::int16_t>(power);
  // As the table view's release does it.
  SetAimTargetFromScreen(world.balls, aimX, aimY);
  ShootCueBall(world.balls, Single(power / double(FullPowerBar) * 5 + 0.2), 0);
  world.RunToRest();
  ShotFacts facts;
  facts.firstBallHit = world.storage.FirstBallHit;
  facts.cushion = world.storage.CushionTouchedInShot != 0;
  const int count = std::clamp<int>(world.storage.PocketedList[0], 0, 16);
  for (int k = 1; k <= count; ++k) facts.potted.push_back(world.storage.PocketedList[static_cast<std::size_t>(k)]);
  for (int i = 0; i < 16; ++i) {
    const Vec3 p = world.balls.BallTabPosition(i);
    facts.rest[static_cast<std::size_t>(i)] = {static_cast<int>(std::lround(p.x.Float())),
                                               static_cast<int>(std::lround(p.y.Float())),
                                               world.balls.FellInPocketNumber(i) == 0};
  }
  return facts;
}

bool ShotPlanner::Meets(ShotGoal goal, const std::vector<int>& permitted, const ShotFacts& facts) const {
  switch (goal) {
    case ShotGoal::PotBlack:
      return facts.Potted(kBlack) && !facts.Potted(kCueBall);
    case ShotGoal::ScratchCueBall:
      return facts.Potted(kCueBall) && !facts.Potted(kBlack);
    case ShotGoal::BallAndCushion: {
      const bool allowed = permitted.empty()
                               ? facts.firstBallHit != 0 && facts.firstBallHit != kBlack
                               : std::find(permitted.begin(), permitted.end(), facts.firstBallHit) != permitted.end();
      return allowed && facts.cushion && facts.potted.empty();
    }
  }
  return false;
}

PlannedShot ShotPlanner::Plan(ShotGoal goal, const std::vector<int>& permitted, int margin) const {
  const Point cue{exact_[0], exact_[1]};
  const double viewWidth = 1024 * scale_, viewHeight = 558 * scale_;

  // The directions worth trying, each with the ball it is built on and how promising it looks
  // (smaller first).
  struct Line {
    Point direction;
    int ball;
    double order;
  };
  std::vector<Line> lines;
  if (goal == ShotGoal::PotBlack && balls_[kBlack].onTable) {
    const Point black{double(balls_[kBlack].x), double(balls_[kBlack].y)};
    for (const Vec3& pocket : table_geometry::kPocketCentres) {
      // The ghost ball: where the cue ball touches the black to send it at the pocket.
      const Point toPocket = Unit({double(pocket.x) - black.x, double(pocket.y) - black.y});
      const Point ghost{black.x - 2 * kBallRadius * toPocket.x, black.y - 2 * kBallRadius * toPocket.y};
      const Point aim{ghost.x - cue.x, ghost.y - cue.y};
      const Point u = Unit(aim);
      const double cut = u.x * toPocket.x + u.y * toPocket.y;
      if (std::hypot(aim.x, aim.y) < kBallRadius || cut < kThinnestCut) continue;
      lines.push_back({u, kBlack, -cut});  // the straighter the better
    }
  } else if (goal == ShotGoal::ScratchCueBall) {
    for (const Vec3& pocket : table_geometry::kPocketCentres) {
      const Point to{double(pocket.x) - cue.x, double(pocket.y) - cue.y};
      lines.push_back({Unit(to), -1, std::hypot(to.x, to.y)});  // the nearer the better
    }
  } else if (goal == ShotGoal::BallAndCushion) {
    for (int j = 1; j < 16; ++j) {
      const bool allowed =
          permitted.empty() ? j != kBlack : std::find(permitted.begin(), permitted.end(), j) != permitted.end();
      const LoggedBall& b = balls_[static_cast<std::size_t>(j)];
      if (!allowed || !b.onTable) continue;
      const Point to{b.x - cue.x, b.y - cue.y};
      lines.push_back({Unit(to), j, std::hypot(to.x, to.y)});
    }
  }
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.order < b.order; });

  PlannedShot best;
  int bestWidth = 0;
  // Tries the lines in order; true once a run is wide enough.
  const auto tryLines = [&](const std::vector<Line>& tried) {
  for (const Line& line : tried) {
    // The farthest point of the line that the pointer can take inside the view: the longer the
    // lever, the finer a pixel turns the aim.
    double far = 0;
    for (double t = 2 * kBallRadius; t < kLongestLine; t += 1) {
      const Vec2 s = TableToScreen(Vec3{cue.x + line.direction.x * t, cue.y + line.direction.y * t, 0.0}, scale_);
      if (double(s.x) < kViewMargin || double(s.y) < kViewMargin || double(s.x) > viewWidth - kViewMargin ||
          double(s.y) > viewHeight - kViewMargin)
        break;
      far = t;
    }
    if (far < 2 * kBallRadius) continue;
    const Vec2 ideal = TableToScreen(Vec3{cue.x + line.direction.x * far, cue.y + line.direction.y * far, 0.0}, scale_);
    // Across the line on the screen (view y grows downwards, table y upwards).
    const Point across{line.direction.y, line.direction.x};
    const auto pixel = [&](int k) {
      return std::pair<int, int>{static_cast<int>(std::lround(double(ideal.x) + k * across.x)),
                                 static_cast<int>(std::lround(double(ideal.y) + k * across.y))};
    };
    for (int k : kAcrossSteps) {
      const auto [x, y] = pixel(k);
      // A power is good when the aim and its neighbours across the line all give the goal: the
      // margin covers the rounding of the logged places.
      const auto good = [&](int power) {
        for (int j = -margin; j <= margin; ++j) {
          const auto [nx, ny] = pixel(k + j);
          if (!Meets(goal, permitted, Simulate(nx, ny, power))) return false;
        }
        return true;
      };
      bool promising = false;
      for (int power : kProbePowers) promising = promising || Meets(goal, permitted, Simulate(x, y, power));
      if (!promising) continue;
      // A coarse sweep of the bar, then every power of its longest run.
      std::vector<bool> coarse;
      for (int power = kSweepStart; power <= FullPowerBar; power += kSweepStep) coarse.push_back(good(power));
      int low = 0, high = -1;
      LongestRun(coarse, low, high);
      if (high - low + 1 < kShortestCoarseRun) continue;
      const int from = kSweepStart + low * kSweepStep, to = kSweepStart + high * kSweepStep;
      std::vector<bool> fine;
      for (int power = from; power <= to; ++power) fine.push_back(good(power));
      LongestRun(fine, low, high);
      const int width = high - low + 1;
      if (width >= kNarrowestRun && width > bestWidth) {
        bestWidth = width;
        best = {true, x, y, from + low, from + high, line.ball};
      }
      if (bestWidth >= kWideEnough) return true;
    }
  }
  return false;
  };
  if (tryLines(lines) || best.found || goal != ShotGoal::PotBlack || !balls_[kBlack].onTable) return best;
  // No straight line pockets the black: every direction round the cue ball, at a few powers,
  // for a kiss or a cushion that does; the directions found are then planned like lines.
  std::vector<Line> found;
  for (int step = 0; step < kSweepDirections; ++step) {
    const double angle = 2 * M_PI * step / kSweepDirections;
    const Point u{std::cos(angle), std::sin(angle)};
    const Vec2 s = TableToScreen(Vec3{cue.x + u.x * kSweepReach, cue.y + u.y * kSweepReach, 0.0}, scale_);
    const int x = static_cast<int>(std::lround(std::clamp<double>(s.x, kViewMargin, viewWidth - kViewMargin)));
    const int y = static_cast<int>(std::lround(std::clamp<double>(s.y, kViewMargin, viewHeight - kViewMargin)));
    for (int power : kProbePowers) {
      if (Meets(goal, permitted, Simulate(x, y, power))) {
        found.push_back({u, kBlack, double(step)});
        break;
      }
    }
  }
  tryLines(found);
  return best;
}

PlannedPlacement ShotPlanner::PlanFromHand(ShotGoal goal, int left, int top, int right, int bottom) const {
  // Each place scored by how open and how straight its line to the goal is (smaller first).
  struct Place {
    int x, y;
    Vec3 table;
    double score;
  };
  std::vector<Place> places;
  const auto clearOf = [&](Point a, Point b, int skip) {
    for (int i = 1; i < 16; ++i) {
      const LoggedBall& o = balls_[static_cast<std::size_t>(i)];
      if (i == skip || !o.onTable) continue;
      if (SegmentDistance({double(o.x), double(o.y)}, a, b) < 2 * kBallRadius + 2) return false;
    }
    return true;
  };
  // The box's edges lie on the play area's: places a ball's radius inside them are not clamped.
  for (int y = top + kHandInset; y <= bottom - kHandInset; y += kHandGridStep) {
    for (int x = left + kHandInset; x <= right - kHandInset; x += kHandGridStep) {
      const Vec3 t = ScreenToTable(x, y, scale_);
      const Point c{double(t.x), double(t.y)};
      bool free = true;
      for (int i = 1; i < 16 && free; ++i) {
        const LoggedBall& o = balls_[static_cast<std::size_t>(i)];
        free = !o.onTable || std::hypot(o.x - c.x, o.y - c.y) > 2 * kBallRadius + 2;
      }
      if (!free) continue;
      double best = 1e9;
      if (goal == ShotGoal::PotBlack && balls_[kBlack].onTable) {
        const Point black{double(balls_[kBlack].x), double(balls_[kBlack].y)};
        for (const Vec3& pocket : table_geometry::kPocketCentres) {
          const Point p{double(pocket.x), double(pocket.y)};
          const Point toPocket = Unit({p.x - black.x, p.y - black.y});
          const Point ghost{black.x - 2 * kBallRadius * toPocket.x, black.y - 2 * kBallRadius * toPocket.y};
          const Point u = Unit({ghost.x - c.x, ghost.y - c.y});
          const double cut = u.x * toPocket.x + u.y * toPocket.y;
          if (cut < kThinnestCut || !clearOf(c, ghost, kBlack) || !clearOf(black, p, kBlack)) continue;
          best = std::min(best, (1 - cut) * 1000 + std::hypot(ghost.x - c.x, ghost.y - c.y) + std::hypot(p.x - black.x, p.y - black.y));
        }
      } else {
        best = 0;
      }
      if (best < 1e9) places.push_back({x, y, t, best});
    }
  }
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.score < b.score; });
  PlannedPlacement chosen;
  int chosenWidth = 0;
  for (std::size_t k = 0; k < places.size() && k < kHandPlansTried; ++k) {
    ShotPlanner from = *this;
    from.PlaceCueBall(places[k].table.x, places[k].table.y);
    const PlannedShot plan = from.Plan(goal, {}, kPlacedMargin);
    const int width = plan.found ? plan.powerHigh - plan.powerLow + 1 : 0;
    if (width > chosenWidth) {
      chosenWidth = width;
      chosen = {true, places[k].x, places[k].y, plan};
    }
    if (chosenWidth >= kHandWideEnough) break;
  }
  return chosen;
}
