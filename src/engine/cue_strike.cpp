// The cue strike model: strike offset and cue codes, strike point, power split, cue elevation,
// the own shot, a received shot, and the quantisation of the shot vectors.
#include "engine/cue_strike.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/fixed_angles.h"
#include "engine/screen_to_table.h"
#include "engine/table_geometry.h"
#include "engine/vector_helpers.h"
#include "engine/vector_math.h"
#include "shared/rounding.h"

namespace {

constexpr double kR = table_geometry::kBallRadius;
constexpr double kMarkerCentre = 15;      // marker centre = corner + 15 x scale
constexpr double kWidgetCentre = 61;      // also the divisor of the strike offset
constexpr double kStrikeFactor = 0.4;     // offset on the ball per unit of marker offset (double)
constexpr int kSideStep = 5;              // one side-spin code per 5 pixels
constexpr double kCurveThreshold = 4;     // horizontal offset above which an elevated cue curves
constexpr double kPowerLoss = 0.01;       // double
constexpr double kPowerLossBase = 10;     // double
constexpr int kLowStrikeBoost = 15;
constexpr double kQuantum = 1000;
constexpr int kCentredMarkerByte = 46;    // a centred marker's corner, in design pixels
constexpr float kDesignScale = 1.0f;      // the layout of the design pixels

// dx: the marker centre's horizontal offset from the widget centre, positive to the right.
Single MarkerOffsetX(const ShotState& s) {
  const Single centre = s.SpinMarkerX + kMarkerCentre * s.ScaleX;
  return centre - kWidgetCentre * s.ScaleX;
}

// dy: the vertical offset, positive downward.
Single MarkerOffsetY(const ShotState& s) {
  const Single m = s.SpinMarkerY + kMarkerCentre * s.ScaleY;
  return -((kWidgetCentre * s.ScaleY) - m);
}

// The marker's offset from the widget's centre in design pixels: its wire byte less the byte of
// a centred marker.
int DesignMarkerOffset(float marker, float scale) { return MarkerToWireByte(marker, scale) - kCentredMarkerByte; }

// Cosine and sine of the power split's elevation. The table view always passes 0, whose values
// are pinned; any other angle is taken from libm.
FixedAngle PowerSplitAngle(Single elevation) {
  if (elevation == 0) return fixed_angles::kLevel;
  return {elevation, std::cos(double(elevation)), std::sin(double(elevation))};
}

// sin of the cue elevation's angle for e steps (pinned for the elevations the panel can set).
double ElevationSin(int e) {
  if (e >= 0 && e < static_cast<int>(fixed_angles::kElevationSin.size())) return fixed_angles::kElevationSin[e];
  return std::sin(fixed_angles::ElevationAngle(e));
}

}  // namespace

void SetAimTargetFromScreen(Cls_Ball& balls, Single x, Single y) {
  const ShotState& s = balls.State();
  s.AimTarget = ScreenToTable(x, y, s.ScaleX);
  s.AimTarget.z = -kR;
}

StrikeOffset GetStrikeOffset(Cls_Ball& balls) {
  const ShotState& s = balls.State();
  const Single dx = MarkerOffsetX(s);
  const Single dy = MarkerOffsetY(s);
  // The cue codes come from the strike point in design pixels, as the shot report carries it,
  // so that clients on either layout derive the same codes for the same shot. On the large
  // layout these are the marker's own offsets.
  const int ddx = DesignMarkerOffset(s.SpinMarkerX, s.ScaleX);
  const int ddy = DesignMarkerOffset(s.SpinMarkerY, s.ScaleY);
  balls.SetCueInfo(kCueInfoVertical, static_cast<std::int16_t>(ddy));
  balls.SetCueInfo(kCueInfoSpinKind, SpinZoneCode(ddx, ddy, kDesignScale, kDesignScale));
  balls.SetCueInfo(kCueInfoStrength, SideSpinCode(ddx, kDesignScale));
  // The product with the scale, not the quotient by it: on the small layout the same marker
  // position gives 0.78125 squared of the large layout's offset.
  Single a = (kR * dx * 2) / kWidgetCentre * s.ScaleX;
  a = a * kStrikeFactor;
  Single b = (kR * dy * 2) / kWidgetCentre * s.ScaleY;
  b = b * kStrikeFactor;
  return {a, b};
}

std::int16_t SpinZoneCode(int dx, int dy, float scaleX, float scaleY) {
  std::int16_t code;
  if (dx >= 0) {
    code = dy <= 0 ? 1 : 4;
  } else {
    code = dy <= 0 ? 3 : 2;
  }
  const Single d = double(dx) * dx + double(dy) * dy;
  const Single t = double(scaleX) * 49 * scaleY;
  if (!(t > d)) code += 4;  // the outer ring
  return code;
}

std::int16_t SideSpinCode(int dx, float scaleX) {
  const Single limit = 30.0 * scaleX;
  if (std::abs(dx) > limit) {
    dx = dx > 0 ? rounding::RoundInt32(double(scaleX) * 29) : rounding::RoundInt32(-29.0 * scaleX);
  }
  // Integer division cuts toward zero; a small offset to the right shares the code of the
  // strongest left offsets.
  int code = dx > 0 ? dx / kSideStep + 5 : std::abs(dx) / kSideStep;
  if (code == 0) code = 1;
  return static_cast<std::int16_t>(code);
}

Vec3 SpinVectorForCode(int code) {
  switch (code) {
    case 2: return {0, 0.2, -1};
    case 3: return {0, 1, -1};
    case 4: return {0, 0.8, -0.5};
    case 5: return {0, 1, 0};
    case 7: return {0, -0.2, -1};
    case 8: return {0, -1, -1};
    case 9: return {0, -0.8, -0.5};
    case 10: return {1, 0, 0};
    case 0:
    case 1:
    case 6: return {0, 0, -1};
    default: return {0, 0, 0};
  }
}

Vec3 GetStrikePoint(const Cls_Ball& balls, Single a, Single b, Single r, const Vec3& dir) {
  const Vec3 ex{1, 0, 0}, ey{0, 1, 0}, ez{0, 0, 1};
  const Vec3 up{0, 0, r};
  const Vec3 s = Vec3Cross(dir, up);
  const Vec3 U{CosAngleBetween(s, ex), CosAngleBetween(s, ey), CosAngleBetween(s, ez)};
  const Vec3 Z{CosAngleBetween(up, ex), CosAngleBetween(up, ey), CosAngleBetween(up, ez)};
  const Vec3 D{CosAngleBetween(dir, ex), CosAngleBetween(dir, ey), CosAngleBetween(dir, ez)};
  const Single root = std::sqrt(std::abs(r * r - a * a - b * b));
  const Single k = -root;
  const Vec3 o{(b * Z.x + a * U.x) + D.x * k, (b * Z.y + a * U.y) + D.y * k, (b * Z.z + a * U.z) + D.z * k};
  return Vec3Add(balls.BallTabPosition(0), o);
}

ShotSpeeds SplitShotPower(const Cls_Ball& balls, Single power, const Vec3& dir, const Vec3& P, Single elevation) {
  const FixedAngle angle = PowerSplitAngle(elevation);
  const Vec3 w = Vec3Subtract(balls.BallTabPosition(0), P);  // from the strike point to the centre
  const Vec3 down{0, 0, P.z};
  const Single A1 = power * angle.cos;
  const Single A2 = power * angle.sin;
  const int h = CosAngleBetween(w, down) > 0 ? 1 : 2;  // 1: the strike is below the centre
  const Single k = CosAngleBetween(dir, w);
  const Single T1 = A1 * k;
  Single T2 = T1 * k;
  Single T3 = T1 * std::sqrt(std::abs(1.0 - double(k) * k));
  const Single s2 = A1 * std::sqrt(std::abs(1.0 - double(k) * k));
  const Single k3 = CosAngleBetween(w, down);
  const Single T5 = k3 * A2;
  T2 = T5 * k + T2;
  T3 = T5 * std::sqrt(std::abs(1.0 - k)) + T3;  // 1 - k here, not 1 - k squared
  const Single M = h == 1 ? Single(std::abs(double(T3)) + kPowerLossBase)
                          : Single(std::abs(std::abs(double(T3)) - kPowerLossBase));
  const Single s1 = T2 - kPowerLoss * M;
  return {s1, s2};
}

Vec3 ApplyCueElevation(const Cls_Ball& balls, Single e, const Vec3& dirDraw, Single& s1, Single& s2) {
  if (e == 0) return {0, 0, 0};
  const Single dx = MarkerOffsetX(balls.State());
  const Single L = Vec3Length(dirDraw);
  Vec3 curve{0, 0, 0};
  if (Single(std::abs(double(dx))) > kCurveThreshold) {
    const FixedAngle& turn = dx > 0 ? fixed_angles::kCurveRight : fixed_angles::kCurveLeft;
    curve = Vec3Normalize(Vec3Transform(dirDraw, MatrixRotationAxis(Vec3{0, 0, 1}, turn)));
    const Single perStep = e * 0.5 / 16;
    curve = Vec3Scale(curve, Single(perStep * L));
  }
  const double sinTheta = ElevationSin(rounding::RoundInt32(e));
  s1 = (1 - sinTheta) * s1;
  s2 = (1 - sinTheta) * s2;
  return curve;
}

std::uint8_t MarkerToWireByte(float marker, float scale) {
  return static_cast<std::uint8_t>(std::clamp(rounding::RoundInt32(double(marker) / scale), 0, 255));
}

float WireByteToMarker(std::uint8_t byte, float scale) { return Single(double(byte) * scale).Float(); }

float SnapMarkerToWire(float marker, float scale) { return WireByteToMarker(MarkerToWireByte(marker, scale), scale); }

void ShootCueBall(Cls_Ball& balls, Single power, Single elevation) {
  const ShotState& s = balls.State();
  // No shot while a rewind is pending or a ball still moves.
  if (s.AbortGame != 0 || balls.AnyBallInMotion() != 0) return;
  // The elevation goes into the shot record as a whole number.
  s.ShotBlock.ShotElevation = rounding::RoundInt16(elevation);
  // The unit aim direction in the table plane.
  const Vec3 c = balls.BallTabPosition(0);
  Vec3 toAim = Vec3Subtract(s.AimTarget, c);
  toAim.z = 0;
  const Vec3 dir = Vec3Normalize(toAim);
  // The receiver rebuilds the strike point from one byte per axis; the shooter takes the same
  // value, so that both derive the same cue codes on the small layout too.
  s.SpinMarkerX = SnapMarkerToWire(s.SpinMarkerX, s.ScaleX);
  s.SpinMarkerY = SnapMarkerToWire(s.SpinMarkerY, s.ScaleY);
  const StrikeOffset offset = GetStrikeOffset(balls);
  // The point of the ball the cue tip meets.
  const Vec3 P = GetStrikePoint(balls, offset.a, offset.b, kR, dir);
  // The draw direction: -dir below the centre, +dir above it, zero at the centre height.
  const Vec3 g = Vec3Normalize(Vec3Cross(Vec3Normalize(Vec3Cross(Vec3Subtract(c, P), dir)), Vec3{0, 0, kR}));
  // The spin axis from the side-spin code.
  std::int16_t strength = 0;
  balls.GetCueInfo(kCueInfoStrength, strength);
  const Vec3 axis = SpinVectorForCode(strength);
  // The power split into the straight and the draw parts, then bent by the elevation.
  ShotSpeeds speeds = SplitShotPower(balls, power, dir, P, elevation);
  Vec3 curve = ApplyCueElevation(balls, s.CueElevation, Vec3Add(dir, g), speeds.s1, speeds.s2);
  const Single s3 = Vec3Length(curve);
  curve = Vec3Normalize(curve);
  // A strike well below the centre strengthens parts 1 and 2.
  std::int16_t vertical = 0;
  balls.GetCueInfo(kCueInfoVertical, vertical);
  Vec3 part1, part2;
  if (vertical < 2) {
    part1 = Vector3Scale(dir, speeds.s1);
    part2 = Vector3Scale(g, speeds.s2);
  } else {
    const int q = double(vertical) / kLowStrikeBoost < 1 ? kLowStrikeBoost : vertical;
    part1 = Vec3Scale(dir, Single((q * speeds.s1) / kLowStrikeBoost));
    part2 = Vec3Scale(g, Single((q * speeds.s2) / kLowStrikeBoost));
  }
  Vec3 part3 = Vector3Scale(curve, s3);
  // Start the cue ball and forget the last shot's recording.
  balls.FireCueBall(part1, part2, part3, axis, -1);
  ClearRecording(s);
}

void ApplyRemoteShot(Cls_Ball& balls) {
  const ShotState& s = balls.State();
  ShotRecord& shot = s.ShotBlock;
  s.SpinMarkerX = shot.SpinX;
  s.SpinMarkerY = shot.SpinY;
  s.PowerBarValue = shot.ShotPower;
  if (s.PowerBarValue > 0 && s.PowerBarValue < FullPowerBar && s.RedrawPowerBar) s.RedrawPowerBar(s.PowerBarValue);
  s.CueElevation = shot.ShotElevation;
  GetStrikeOffset(balls);  // only the cue codes are wanted
  std::int16_t strength = 0;
  balls.GetCueInfo(kCueInfoStrength, strength);
  shot.SpinAxis = SpinVectorForCode(strength);
  Vec3 part1 = shot.VelocityParts[0], part2 = shot.VelocityParts[1], part3 = shot.VelocityParts[2];
  balls.FireCueBall(part1, part2, part3, shot.SpinAxis, 0);
}

Vec3 QuantizeVector3(const Vec3& v) {
  // The length floors the exact double product of the single length and 1000, as the wire does;
  // rounding that product to single first can reach the next thousandth.
  const Single length = Vec3Length(v);
  const Single Lq = std::floor(length * kQuantum);
  Vec3 u = Vec3Scale(Vec3Normalize(v), kQuantum);
  u = {std::floor(double(u.x)), std::floor(double(u.y)), std::floor(double(u.z))};  // toward minus infinity
  return Vec3Scale(Vec3Normalize(u), Single(Lq / kQuantum));
}
