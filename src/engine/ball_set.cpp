// The ball set: racking, the guarded accessors, starting a shot, pocket regions, cue codes.
#include "engine/ball_set.h"

#include <algorithm>
#include <cassert>

#include "engine/cue_strike.h"
#include "engine/fixed_angles.h"
#include "engine/screen_to_table.h"
#include "engine/table_geometry.h"
#include "engine/vector_math.h"
#include "shared/game_states.h"

namespace tg = table_geometry;

namespace {

constexpr double kR = tg::kBallRadius;
constexpr Vec3 kZero{0, 0, 0};

}  // namespace

Cls_Ball::Cls_Ball(const ShotState& state) : state_(state) {
  worldMatrix_ = MatrixIdentity();
  // Replaces whatever count came with state, so that LoopCount() and the guarded accessors start
  // out covering the whole set.
  state_.BallCount = tg::kBallCount;
  BallRenderIndex = 0;
}

// Bounds the loops here and Guarded() alike: a BallCount of -3 gives 0 and no ball is touched, 20
// gives 16 and Balls is not overrun.
int Cls_Ball::LoopCount() const { return std::clamp<int>(state_.BallCount, 0, kMaxBalls); }

void Cls_Ball::InitPositions() {
  // Row k of the rack stands at x_k = 182 + (2k r) sin(pi/3), rounded to single.
  const double s = fixed_angles::kRackRow.sin;
  Single x[5];
  // Neighbours in adjacent rows lie r apart in y, so this spacing makes them touch: (2r
  // sin(pi/3))^2 + r^2 = 3r^2 + r^2 = (2r)^2.
  for (int k = 0; k < 5; ++k) x[k] = 182.0 + (2.0 * k * kR) * s;
  struct Spot {
    int ball;
    int row;
    double y;
  };
  static constexpr Spot kRack[] = {
      {1, 0, 0},                                                                          // apex
      {14, 1, kR},      {6, 1, -kR},                                                      //
      {9, 2, 2 * kR},   {8, 2, 0},      {13, 2, -2 * kR},                                 //
      {12, 3, 3 * kR},  {5, 3, kR},     {10, 3, -kR},     {7, 3, -3 * kR},                //
      {11, 4, 4 * kR},  {4, 4, 2 * kR}, {15, 4, 0},       {2, 4, -2 * kR}, {3, 4, -4 * kR},
  };
  Balls[0].Matrix = MatrixTranslation(-182.0, 0.0, -kR);
  // A centre at z = -r rests the ball against the plane z = 0, on the eye's side. The pure
  // translation also drops any rotation left from earlier play.
  for (const Spot& spot : kRack) Balls[spot.ball].Matrix = MatrixTranslation(x[spot.row], spot.y, -kR);

  // SpinAxis, LastRollAxis and the cue codes are not reset here and carry over into the new rack.
  for (int i = 0; i < LoopCount(); ++i) {
    BallRecord& b = Balls[i];
    b.Velocity = b.VelocityPart1 = b.VelocityPart2 = b.VelocityPart3 = b.RotationVector = kZero;
    b.PocketNumber = 0;
  }
}

Vec3 Cls_Ball::BallTabPosition(int indx) const {
  if (!Guarded(indx)) return kZero;
  const Matrix4& m = Balls[indx].Matrix;
  return {m._41, m._42, m._43};
}

void Cls_Ball::BallTabPosition(int indx, const Vec3& position) {
  if (!Guarded(indx)) return;
  Matrix4& m = Balls[indx].Matrix;
  // Only the centre moves; the rotation rows stay, so the ball's picture keeps its orientation.
  m._41 = position.x;
  m._42 = position.y;
  m._43 = position.z;
}

Vec2 Cls_Ball::BallPicPosition(int indx) const {
  if (!Guarded(indx)) return {0, 0};
  return TableToScreen(BallTabPosition(indx), state_.ScaleX);
}

Vec3 Cls_Ball::BallVelocity(int indx) const { return Guarded(indx) ? Balls[indx].Velocity : kZero; }

void Cls_Ball::BallVelocity(int indx, const Vec3& v) {
  if (Guarded(indx)) Balls[indx].Velocity = v;
}

Vec3 Cls_Ball::BallVelocityDri(int indx) const { return Guarded(indx) ? Balls[indx].VelocityPart1 : kZero; }

Vec3 Cls_Ball::BallSpin(int indx) const { return Guarded(indx) ? Balls[indx].SpinAxis : kZero; }

void Cls_Ball::BallSpin(int indx, const Vec3& axis) {
  if (Guarded(indx)) Balls[indx].SpinAxis = axis;
}

std::int16_t Cls_Ball::FellInPocketNumber(int indx) const { return Guarded(indx) ? Balls[indx].PocketNumber : 0; }

void Cls_Ball::FellInPocketNumber(int indx, std::int16_t pocketNumber) {
  if (Guarded(indx)) Balls[indx].PocketNumber = pocketNumber;
}

const Matrix4& Cls_Ball::BallMatrix(int indx) const {
  // Checked against the 16 records, not BallCount, and only in builds with assertions enabled; the
  // caller must keep the index in range.
  assert(indx >= 0 && indx < kMaxBalls);
  return Balls[indx].Matrix;
}

void Cls_Ball::BallMatrix(int indx, const Matrix4& m) {
  assert(indx >= 0 && indx < kMaxBalls);
  Balls[indx].Matrix = m;
}

std::int16_t Cls_Ball::InTheGame(int indx) const {
  assert(indx >= 0 && indx < kMaxBalls);
  return Balls[indx].PocketNumber > 0 ? -1 : 0;
}

void Cls_Ball::FireCueBall(Vec3& VelVctr, Vec3& VelVctr2, Vec3& VelVctr3, const Vec3& Axis, std::int16_t flag) {
  // Must come before the rounding below, which writes back through the reference parameters;
  // afterwards the full-precision parts would be gone.
  state_.ShotBlock.VelocityParts = {VelVctr, VelVctr2, VelVctr3};
  if (flag != 0) {
    VelVctr = QuantizeVector3(VelVctr);
    VelVctr2 = QuantizeVector3(VelVctr2);
    VelVctr3 = QuantizeVector3(VelVctr3);
  }
  BallRecord& cue = Balls[0];
  cue.VelocityPart1 = VelVctr;
  cue.VelocityPart2 = VelVctr2;
  cue.VelocityPart3 = VelVctr3;
  cue.SpinAxis = Axis;
  // Summed after any rounding, so Velocity agrees with the stored parts. Floating-point addition
  // depends on grouping, so keep the order (1 + 2) + 3.
  cue.Velocity = Vec3Add(Vec3Add(cue.VelocityPart1, cue.VelocityPart2), cue.VelocityPart3);
  anyBallInMotion_ = -1;
  state_.GameState = StateResolveShot;
}

// Judges by the ball's centre alone and never reads PocketNumber. The regions are tested in turn
// and the first match wins; 6 is what remains when none matches.
std::int16_t Cls_Ball::IsInPocket(int index) const {
  assert(index >= 0 && index < kMaxBalls);
  const auto& V = tg::kCushionPolygon;
  const Matrix4& m = Balls[index].Matrix;
  const double x = m._41;
  const double y = m._42;
  const Single xl = x - kR, xr = x + kR, yb = y - kR, yt = y + kR;
  // The middle pockets use a wider reach than the corners: with the centre 1.2r inside the mouth
  // line, y - 1.5r is already past it, while y - r is not.
  const Single yb15 = y - 1.5 * kR, yt15 = y + 1.5 * kR;
  // A corner can be entered from two sides, so each corner test joins two cases: past the side
  // line near the corner's end, or past the long cushion's line near it.
  if ((xl < V[5][1].x && y < V[5][3].y) || (yb < V[1][1].y && x < V[0][0].x)) return 0;
  if (yb15 < V[1][0].y && x > V[0][3].x && x < V[1][0].x) return 1;
  if ((xr > V[2][1].x && y < V[2][0].y) || (yb < V[1][1].y && x > V[1][3].x)) return 2;
  if ((xr > V[2][1].x && y > V[2][3].y) || (yt > V[3][1].y && x > V[3][0].x)) return 3;
  if (yt15 > V[3][0].y && x > V[4][0].x && x < V[3][3].x) return 4;
  // Region 5 tests the cushion lines where the other corners test the jaw ends.
  if ((yt > V[3][1].y && x < V[5][1].x) || (xl < V[5][1].x && y > V[4][2].y)) return 5;
  return 6;
}

void Cls_Ball::SetCueInfo(int kind, std::int16_t value) {
  switch (kind) {
    case kCueInfoVertical: Balls[0].CueInfo1 = value; break;
    case kCueInfoSpinKind: Balls[0].SpinKind = value; break;
    case kCueInfoStrength: Balls[0].SpinStrength = value; break;
    default: break;
  }
}

void Cls_Ball::GetCueInfo(int kind, std::int16_t& value) const {
  switch (kind) {
    case kCueInfoVertical: value = Balls[0].CueInfo1; break;
    case kCueInfoSpinKind: value = Balls[0].SpinKind; break;
    case kCueInfoStrength: value = Balls[0].SpinStrength; break;
    default: break;
  }
}

void Cls_Ball::StopAllBalls() {
  for (int i = 0; i < LoopCount(); ++i) {
    BallRecord& b = Balls[i];
    // The parts must be cleared along with Velocity, since Velocity is rebuilt from them and the
    // ball would move again. Positions, spin axes and pocket numbers stay.
    b.Velocity = b.VelocityPart1 = b.VelocityPart2 = b.VelocityPart3 = b.RotationVector = kZero;
  }
  anyBallInMotion_ = 0;
}
