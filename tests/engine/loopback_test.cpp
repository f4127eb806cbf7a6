// Shooter and receiver: one simulation shoots, its velocity parts and strike settings travel
// through the wire encodings of a shot report, an independent simulation starts the received
// shot, and both must agree on every frame, bit for bit, shot after shot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "common/sim_world.h"
#include "engine/cue_strike.h"
#include "session/wire_encoding.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kShotsPerScale = 300;  // the sanitizer build runs the same sweep, shorter
#else
constexpr int kShotsPerScale = 2500;
#endif

// The bytes of a shot report that the receiver simulates from.
struct ShotWire {
  std::uint8_t power = 0, elevation = 0, spinX = 0, spinY = 0;
  std::uint8_t parts[3][8] = {};
};

class Loopback {
 public:
  explicit Loopback(float scale, unsigned seed)
      : scale_(scale), rng_(seed), shooter_(std::make_unique<SimWorld>(16, scale)),
        receiver_(std::make_unique<SimWorld>(16, scale)) {}

  // One random shot from the shooter's table; returns false when the two simulations differ.
  bool Shot(int n) {
    SetUpTable();
    SimWorld& a = *shooter_;
    std::uniform_real_distribution<double> ax(-345, 345), ay(-165, 165);
    std::uniform_int_distribution<int> power(0, 103), elevation(0, 16), pick(0, 3);
    a.storage.AimTarget = Vec3{ax(rng_), ay(rng_), -12};
    a.storage.PowerBarValue = static_cast<std::int16_t>(power(rng_));
    a.storage.CueElevation = static_cast<std::int16_t>(pick(rng_) == 0 ? elevation(rng_) : 0);
    PickMarker(a);
    ShootCueBall(a.balls, a.storage.PowerBarValue / 103.0 * 5 + 0.2, 0);

    // The report: power, elevation, the strike point in design pixels, the unquantised parts.
    ShotWire wire;
    wire.power = static_cast<std::uint8_t>(a.storage.PowerBarValue);
    wire.elevation = static_cast<std::uint8_t>(a.storage.CueElevation);
    wire.spinX = MarkerToWireByte(a.storage.SpinMarkerX, scale_);
    wire.spinY = MarkerToWireByte(a.storage.SpinMarkerY, scale_);
    for (int k = 0; k < 3; ++k) WriteShotVector(wire.parts[k], a.storage.ShotBlock.VelocityParts[k]);

    SimWorld& b = *receiver_;
    ShotRecord& shot = b.storage.ShotBlock;
    shot.ShotPower = wire.power;
    shot.ShotElevation = wire.elevation;
    shot.SpinX = static_cast<float>(wire.spinX * scale_);
    shot.SpinY = static_cast<float>(wire.spinY * scale_);
    for (int k = 0; k < 3; ++k) shot.VelocityParts[k] = ReadShotVector(wire.parts[k]);
    ClearRecording(b.state);
    ApplyRemoteShot(b.balls);

    std::vector<std::uint64_t> ha, hb;
    a.RunToRest(&ha);
    b.RunToRest(&hb);
    if (ha != hb) {
      ADD_FAILURE() << "shot " << n << " at scale " << scale_ << ": " << ha.size() << " and " << hb.size()
                    << " frames, first difference at frame " << FirstDifference(ha, hb);
      return false;
    }
    frames_ += static_cast<int>(ha.size());
    for (int i = 1; i <= a.storage.PocketedList[0]; ++i) ++pocketed_;
    return true;
  }

  int frames() const { return frames_; }
  int pocketed() const { return pocketed_; }

 private:
  // Racks when few balls remain; gives the cue ball back after a scratch, on a free spot.
  void SetUpTable() {
    int onTable = 0;
    for (int i = 1; i < 16; ++i) onTable += shooter_->balls.FellInPocketNumber(i) == 0;
    if (onTable < 3) {
      for (auto* w : {shooter_.get(), receiver_.get()}) {
        w->balls.InitPositions();
        w->balls.AnyBallInMotion(0);
      }
      return;
    }
    if (shooter_->balls.FellInPocketNumber(0) == 0) return;
    std::uniform_int_distribution<int> px(-345, 345), py(-165, 165);
    for (;;) {
      const int x = px(rng_), y = py(rng_);
      bool free = true;
      for (int i = 1; i < 16 && free; ++i) {
        if (shooter_->balls.FellInPocketNumber(i) != 0) continue;
        const Vec3 p = shooter_->balls.BallTabPosition(i);
        free = std::hypot(p.x - x, p.y - y) > 25;
      }
      if (!free) continue;
      for (auto* w : {shooter_.get(), receiver_.get()}) {
        w->balls.FellInPocketNumber(0, 0);
        w->Place(0, x, y);
      }
      return;
    }
  }

  // A strike point inside the cue-ball disc, as the panel's mouse handlers set it from a whole
  // pixel of the scaled panel.
  void PickMarker(SimWorld& w) {
    std::uniform_int_distribution<int> px(0, 100);
    for (;;) {
      const double X = px(rng_), Y = px(rng_);
      const double dx = X - 59 * scale_, dy = Y - 60 * scale_;
      if (dx * dx + dy * dy >= 900.0 * scale_ * scale_) continue;
      w.storage.SpinMarkerX = static_cast<float>(X - 15 * scale_);
      w.storage.SpinMarkerY = static_cast<float>(Y - 15 * scale_);
      return;
    }
  }

  static std::size_t FirstDifference(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    std::size_t f = 0;
    while (f < a.size() && f < b.size() && a[f] == b[f]) ++f;
    return f;
  }

  float scale_;
  std::mt19937 rng_;
  std::unique_ptr<SimWorld> shooter_, receiver_;
  int frames_ = 0;
  int pocketed_ = 0;
};

TEST(Loopback, ShooterAndReceiverAgreeOnEveryFrame) {
  for (float scale : {1.0f, 0.78125f}) {
    Loopback loop(scale, scale == 1.0f ? 7u : 11u);
    for (int n = 0; n < kShotsPerScale; ++n) {
      if (!loop.Shot(n)) break;
    }
    EXPECT_GT(loop.frames(), kShotsPerScale * 50) << "the shots move";
    EXPECT_GT(loop.pocketed(), kShotsPerScale / 20) << "and pocket balls";
  }
}

}  // namespace
