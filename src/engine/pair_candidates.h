// The quick tests of the ball-to-ball pass, four inner balls at a time: which pairs of the outer
// ball's copies with the inner balls are worth the full contact test.
#pragma once

#include <array>
#include <cstdint>

#include "shared/value_types.h"

// The pass's positions (x, y) and velocities by component, one lane per ball.
struct PairLanes {
  static constexpr int kLanes = 16;
  alignas(16) std::array<float, kLanes> px{}, py{}, vx{}, vy{}, vz{};

  void Set(int j, const Vec3& p, const Vec3& v) {
    px[j] = p.x.Float();
    py[j] = p.y.Float();
    vx[j] = v.x.Float();
    vy[j] = v.y.Float();
    vz[j] = v.z.Float();
  }
};

// Bit j (j < n, n at most 16) is set unless the copies Pi, Vi and lane j have equal velocities or
// are out of reach (Cls_CollisionController::OutOfReach of the centre and velocity differences,
// each difference rounded to single, g and A summed y first): the pairs left to the contact time.
std::uint32_t PairCandidates(const Vec3& Pi, const Vec3& Vi, const PairLanes& lanes, int n,
                             Single contactDistanceSq);
