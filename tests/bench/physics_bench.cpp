// Simulating shots to rest with their recording: a full-power break and a mid-game shot.
// Reported per shot (the benchmark's time) and per frame (the counter "per_frame").
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "common/sim_world.h"
#include "engine/cue_strike.h"

namespace {

struct TableLayout {
  std::array<Vec3, 16> positions;
  std::array<std::int16_t, 16> pockets;
};

TableLayout Save(const SimWorld& w) {
  TableLayout t;
  for (int i = 0; i < 16; ++i) {
    t.positions[i] = w.balls.BallTabPosition(i);
    t.pockets[i] = w.balls.FellInPocketNumber(i);
  }
  return t;
}

void Restore(SimWorld& w, const TableLayout& t) {
  for (int i = 0; i < 16; ++i) {
    w.balls.BallTabPosition(i, t.positions[i]);
    w.balls.FellInPocketNumber(i, t.pockets[i]);
  }
  w.balls.AnyBallInMotion(0);
}

// One shot from the layout, simulated to rest; returns its frames.
int Shoot(SimWorld& w, const TableLayout& layout, Vec3 aim, int power) {
  Restore(w, layout);
  w.storage.AimTarget = aim;
  w.storage.PowerBarValue = static_cast<std::int16_t>(power);
  ShootCueBall(w.balls, power / 103.0 * 5 + 0.2, 0);
  ClearShotBookkeeping(w.state);
  return SimulateShotToRest(w.balls, w.collisions);
}

void Report(benchmark::State& state, int frames) {
  state.counters["frames"] = frames;
  state.counters["per_frame"] =
      benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FullPowerBreak(benchmark::State& state) {
  auto w = std::make_unique<SimWorld>();
  const TableLayout rack = Save(*w);
  int frames = 0;
  for (auto _ : state) {
    frames = Shoot(*w, rack, Vec3{182, 0, -12}, 103);
    benchmark::DoNotOptimize(w->storage.FrameNo);
  }
  Report(state, frames);
}
BENCHMARK(BM_FullPowerBreak);

void BM_MidGameShot(benchmark::State& state) {
  // The table as a full-power break leaves it, then a medium shot at the nearest object ball.
  auto w = std::make_unique<SimWorld>();
  Shoot(*w, Save(*w), Vec3{182, 0, -12}, 103);
  const TableLayout afterBreak = Save(*w);
  const Vec3 cue = w->balls.BallTabPosition(0);
  int target = 1;
  double best = 1e9;
  for (int i = 1; i < 16; ++i) {
    if (w->balls.FellInPocketNumber(i) != 0) continue;
    const Vec3 p = w->balls.BallTabPosition(i);
    const double d = (p.x - cue.x) * (p.x - cue.x) + (p.y - cue.y) * (p.y - cue.y);
    if (d < best) best = d, target = i;
  }
  const Vec3 aim = w->balls.BallTabPosition(target);
  int frames = 0;
  for (auto _ : state) {
    frames = Shoot(*w, afterBreak, aim, 50);
    benchmark::DoNotOptimize(w->storage.FrameNo);
  }
  Report(state, frames);
}
BENCHMARK(BM_MidGameShot);

}  // namespace
