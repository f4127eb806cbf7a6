// The cue strike model: turns the aim point, the power, the strike point on the cue-ball widget
// and the cue elevation into the cue ball's three velocity parts and spin axis, derives the three
// cue codes, and starts the shot; replays a received shot from its velocity parts.
//
// The functions work on a ball set and on the ShotState it was created with.
#pragma once

#include <cstdint>

#include "engine/ball_set.h"
#include "shared/value_types.h"

// The strike point's offset on the ball: a to the right of the aim, b downward (toward the cloth).
struct StrikeOffset {
  Single a, b;
};

// The speeds of the push (part 1) and of the draw or follow (part 2).
struct ShotSpeeds {
  Single s1, s2;
};

// AimTarget := the table point under the view pixel (x, y), z := -BallRadius.
void SetAimTargetFromScreen(Cls_Ball& balls, Single x, Single y);

// Starts the own shot with speed power (0.2 to 5.2) and elevation (the table view passes 0):
// nothing happens while a rewind is pending or a ball still moves. The shot's recording starts
// empty.
void ShootCueBall(Cls_Ball& balls, Single power, Single elevation);

// Starts the received shot held in ShotBlock: the strike point, power and elevation come from the
// record, the cue codes and the spin axis are recomputed here, and the velocity parts are used as
// they arrived (already cut to thousandths). The caller clears the recording first.
void ApplyRemoteShot(Cls_Ball& balls);

// The strike offset of the marker, on this client's layout; sets the cue ball's three cue codes
// from the marker in design pixels (its shot report byte less 46), the same on every layout.
StrikeOffset GetStrikeOffset(Cls_Ball& balls);

// Spin zone 1 to 4 by quadrant of the marker offset, plus 4 in the outer ring.
std::int16_t SpinZoneCode(int dx, int dy, float scaleX, float scaleY);
// Side-spin code of the marker's horizontal offset.
std::int16_t SideSpinCode(int dx, float scaleX);
// The cue ball's spin axis for a side-spin code.
Vec3 SpinVectorForCode(int code);

// The point of the cue ball that the cue strikes, for the unit aim direction dir.
Vec3 GetStrikePoint(const Cls_Ball& balls, Single a, Single b, Single r, const Vec3& dir);
// The speeds of parts 1 and 2 from the power, the aim and the strike point.
ShotSpeeds SplitShotPower(const Cls_Ball& balls, Single power, const Vec3& dir, const Vec3& P, Single elevation);
// The curve part of an elevated cue; reduces s1 and s2 by the elevation.
Vec3 ApplyCueElevation(const Cls_Ball& balls, Single e, const Vec3& dirDraw, Single& s1, Single& s2);

// v with its length and direction cut to thousandths, exactly as the wire encodes them.
Vec3 QuantizeVector3(const Vec3& v);

// The strike-point marker as the shot report carries it: marker / scale in 1024 x 768 design pixels,
// rounded half to even and held to a byte.
std::uint8_t MarkerToWireByte(float marker, float scale);
// The strike-point marker a received shot report's byte stands for on this client's layout:
// byte x scale. The shot report handler fills the received shot's SpinX and SpinY with it.
float WireByteToMarker(std::uint8_t byte, float scale);
// The strike-point marker as a receiver rebuilds it from the one-byte wire value:
// round(marker / scale) x scale.
float SnapMarkerToWire(float marker, float scale);
