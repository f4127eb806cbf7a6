// Shooter and receiver: one simulation shoots, its velocity parts and strike settings travel
// through the wire encodings of a shot report, an independent simulation starts the received
// shot, and both must agree on every frame, bit for bit, shot after shot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "common/shared_state.h"
#include "common/sim_world.h"
#include "engine/cue_strike.h"
#include "game/shot_messages.h"
#include "game/shot_resolution.h"
#include "session/game_message.h"
#include "session/wire_encoding.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kShotsPerScale = 300;  // the sanitizer build runs the same sweep, shorter
constexpr int kCrossLayoutShots = 100;
#else
constexpr int kShotsPerScale = 2500;
constexpr int kCrossLayoutShots = 500;
#endif

// The bytes of a shot report that the receiver simulates from.
struct ShotWire {
  std::uint8_t power = 0, elevation = 0, spinX = 0, spinY = 0;
  std::uint8_t parts[3][8] = {};
};

class Loopback {
 public:
  explicit Loopback(float scale, unsigned seed) : Loopback(scale, scale, seed) {}
  // The shooter on the layout of one scale, the receiver on that of the other.
  Loopback(float shooterScale, float receiverScale, unsigned seed)
      : scale_(shooterScale), receiverScale_(receiverScale), rng_(seed),
        shooter_(std::make_unique<SimWorld>(16, shooterScale)),
        receiver_(std::make_unique<SimWorld>(16, receiverScale)) {}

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
    shot.SpinX = static_cast<float>(wire.spinX * receiverScale_);
    shot.SpinY = static_cast<float>(wire.spinY * receiverScale_);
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

  // One random shot, its report built by the shooter's encoder and read as the receiver's
  // handler reads it; true when the shot checks that both clients build at rest differ.
  bool CheckFieldsDiffer() {
    SetUpTable();
    SimWorld& a = *shooter_;
    // Each shot starts from the shooter's table, whatever the last one left on the receiver's.
    for (int i = 0; i < 16; ++i) {
      receiver_->balls.FellInPocketNumber(i, a.balls.FellInPocketNumber(i));
      receiver_->balls.BallTabPosition(i, a.balls.BallTabPosition(i));
    }
    std::uniform_real_distribution<double> ax(-345, 345), ay(-165, 165);
    std::uniform_int_distribution<int> power(0, 103), elevation(0, 16), pick(0, 1);
    a.storage.AimTarget = Vec3{ax(rng_), ay(rng_), -12};
    a.storage.PowerBarValue = static_cast<std::int16_t>(power(rng_));
    a.storage.CueElevation = static_cast<std::int16_t>(pick(rng_) == 0 ? elevation(rng_) : 0);
    PickMarker(a);
    ShootCueBall(a.balls, a.storage.PowerBarValue / 103.0 * 5 + 0.2, 0);

    // The shooter's report, from the shooter's settings on its layout.
    PowerBarValue = a.storage.PowerBarValue;
    CueElevation = a.storage.CueElevation;
    SpinMarkerX = a.storage.SpinMarkerX;
    SpinMarkerY = a.storage.SpinMarkerY;
    ScaleX = ScaleY = scale_;
    const GameMessage report = BuildShotReport(a.storage.ShotBlock);

    // The receiver's entry, as its shot report handler fills it on its own layout.
    SimWorld& b = *receiver_;
    ShotRecord& shot = b.storage.ShotBlock;
    shot.ShotPower = report[12];
    shot.ShotElevation = report[14];
    shot.SpinX = WireByteToMarker(report[16], receiverScale_);
    shot.SpinY = WireByteToMarker(report[17], receiverScale_);
    shot.SpinAxis = ReadShotVector(report.At(118));
    for (std::size_t k = 0; k < 3; ++k) shot.VelocityParts[k] = ReadShotVector(report.At(126 + 8 * k));
    ClearRecording(b.state);
    ApplyRemoteShot(b.balls);

    a.RunToRest();
    b.RunToRest();
    return CheckAtRest(a).Bytes != CheckAtRest(b).Bytes;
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

  // The shot check a client sends for the shot at rest in w: ball positions and flags, cushion,
  // first ball hit and the pocketed balls.
  static GameMessage CheckAtRest(const SimWorld& w) {
    ShotAtRest rest;
    for (int i = 0; i < 16; ++i) {
      rest.Centres[static_cast<std::size_t>(i)] = w.balls.BallTabPosition(i);
      rest.InPocket[static_cast<std::size_t>(i)] = w.balls.FellInPocketNumber(i) > 0;
    }
    rest.PocketedList = w.storage.PocketedList;
    rest.CushionTouchedInShot = w.storage.CushionTouchedInShot;
    rest.FirstBallHit = w.storage.FirstBallHit;
    FillShotRecord(rest);
    return BuildShotCheck(ShotBlock);
  }

  static std::size_t FirstDifference(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    std::size_t f = 0;
    while (f < a.size() && f < b.size() && a[f] == b[f]) ++f;
    return f;
  }

  float scale_;  // the shooter's
  float receiverScale_;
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

TEST(Loopback, ShooterAndReceiverOnDifferentLayoutsAgreeOnTheShotCheck) {
  // Random shots with spin and raised cues; both clients derive the cue codes from the strike
  // point in design pixels, so their checks of every shot agree byte for byte.
  constexpr float kSmall = 0.78125f;
  for (const auto& [shooter, receiver] : {std::pair{1.0f, kSmall}, std::pair{kSmall, 1.0f}}) {
    Loopback loop(shooter, receiver, shooter == 1.0f ? 13u : 17u);
    int differ = 0;
    for (int n = 0; n < kCrossLayoutShots; ++n) differ += loop.CheckFieldsDiffer() ? 1 : 0;
    EXPECT_EQ(differ, 0) << "of " << kCrossLayoutShots << " shots from scale " << shooter << " to " << receiver;
  }
  ResetSharedState();
}
