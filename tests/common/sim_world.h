// One independent simulation for tests and benchmarks: its own shot state, ball set, table
// geometry and collision pass, and a per-frame hash of what both clients must agree on.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ball_set.h"
#include "engine/collision_controller.h"
#include "engine/shot_simulation.h"
#include "engine/shot_state.h"
#include "engine/table_geometry.h"

struct SimWorld {
  ShotStateStorage storage;
  ShotState state = storage.Bind();
  Cls_Ball balls{state};
  TableGeometry table;
  Cls_CollisionController collisions{state};

  // A racked table with ballCount balls in the passes, on the layout of the given scale.
  explicit SimWorld(int ballCount = 16, float scale = 1.0f) {
    table.CreatePockets();
    table.CreateBumpers();
    storage.BallCount = static_cast<std::int16_t>(ballCount);
    storage.ScaleX = storage.ScaleY = scale;
    storage.SpinMarkerX = storage.SpinMarkerY = 46.0f * scale;
    balls.InitPositions();
    collisions.Setup(balls, table);
  }

  void Place(int i, double x, double y) { balls.BallTabPosition(i, Vec3{x, y, -table_geometry::kBallRadius}); }
  // Takes ball i out of play: pocketed, parked on pocket 0's centre.
  void Park(int i) {
    balls.FellInPocketNumber(i, 1);
    balls.BallTabPosition(i, table_geometry::kPocketCentres[0]);
  }
  // Only the listed balls stay on the table.
  void KeepOnly(std::initializer_list<int> kept) {
    for (int i = 0; i < 16; ++i) {
      bool keep = false;
      for (int k : kept) keep = keep || k == i;
      if (!keep) Park(i);
    }
  }

  // Runs the started shot to rest with the bookkeeping cleared first, like the shot resolution.
  int RunToRest(std::vector<std::uint64_t>* hashes = nullptr);
  std::uint64_t FrameHash() const;
};

namespace sim_hash {

// FNV-1a over 32-bit words. A zero of either sign hashes as +0: the wire carries no sign for a
// zero component, and the sign of a zero never changes the physics.
inline void Add(std::uint64_t& h, std::uint32_t word) {
  for (int k = 0; k < 4; ++k) {
    h ^= (word >> (8 * k)) & 0xFF;
    h *= 0x100000001b3ULL;
  }
}
inline void Add(std::uint64_t& h, Single s) { Add(h, s == 0 ? 0u : s.Bits()); }
inline void Add(std::uint64_t& h, const Vec3& v) {
  Add(h, v.x);
  Add(h, v.y);
  Add(h, v.z);
}

}  // namespace sim_hash

// Every ball's position, velocity and velocity parts and pocket number, and the frame's flags.
inline std::uint64_t SimWorld::FrameHash() const {
  const auto word = [](std::int16_t v) { return static_cast<std::uint32_t>(static_cast<std::uint16_t>(v)); };
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (int i = 0; i < 16; ++i) {
    const BallRecord& b = balls.Ball(i);
    sim_hash::Add(h, Vec3{b.Matrix._41, b.Matrix._42, b.Matrix._43});
    sim_hash::Add(h, b.Velocity);
    sim_hash::Add(h, b.VelocityPart1);
    sim_hash::Add(h, b.VelocityPart2);
    sim_hash::Add(h, b.VelocityPart3);
    sim_hash::Add(h, word(b.PocketNumber));
  }
  const int index = storage.FrameNo - 1;  // the frame just recorded
  if (index >= 0 && index < kReplayFrameCount) {
    const ReplayFrame& f = (*storage.ReplayFrames)[index];
    for (std::int16_t flag : f.BallInPocket) sim_hash::Add(h, word(flag));
    sim_hash::Add(h, word(f.BallHitFlag));
    sim_hash::Add(h, word(f.CushionHitFlag));
    sim_hash::Add(h, word(f.PocketFlag));
  }
  return h;
}

inline int SimWorld::RunToRest(std::vector<std::uint64_t>* hashes) {
  ClearShotBookkeeping(state);
  if (!hashes) return SimulateShotToRest(balls, collisions);
  return SimulateShotToRest(balls, collisions, [&] { hashes->push_back(FrameHash()); });
}
