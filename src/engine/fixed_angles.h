// Sines and cosines of the fixed angles the simulation uses.
//
// libm implementations may differ in the last bit, and two clients must agree bit for bit, so
// every sine and cosine with a fixed argument is pinned here as an exact constant (a test checks
// each against libm).
#pragma once

#include <array>

struct FixedAngle {
  double angle;  // radians, exactly as the simulation states it
  double cos;
  double sin;
};

namespace fixed_angles {

// pi/3 rounded to single (1.0471975803375244): the row offsets of the rack.
inline constexpr FixedAngle kRackRow{0x1.0c1524p+0, 0x1.fffffe4e6f746p-2, 0x1.bb67af02ad942p-1};
// pi/4 rounded to single (0.7853981852531433): the diagonal points of the contact octagon.
inline constexpr FixedAngle kOctagon{0x1.921fb6p-1, 0x1.6a09e5e333598p-1, 0x1.6a09e6ecb41fep-1};
// pi rounded to single (3.14159274): the half turn of a cushion rebound.
inline constexpr FixedAngle kHalfTurn{0x1.921fb6p+1, -0x1.fffffffffffdep-1, -0x1.777a5cf72cec6p-24};
// 3pi/2 rounded to single (4.712389): an elevated cue's curve to the right.
inline constexpr FixedAngle kCurveRight{0x1.2d97c8p+2, 0x1.99bc5b961b1adp-27, -0x1.fffffffffffffp-1};
// pi/2 rounded to single (1.5707964): an elevated cue's curve to the left.
inline constexpr FixedAngle kCurveLeft{0x1.921fb6p+0, -0x1.777a5cf72ceccp-25, 0x1.ffffffffffff7p-1};
// The level cue: elevation 0.
inline constexpr FixedAngle kLevel{0.0, 1.0, 0.0};

// sin of the cue elevation angle (141.37167358398438 / 180) * e / 16 for e = 0..16, taken in
// double precision; 141.37167358398438 is 45 pi rounded to single.
inline constexpr std::array<double, 17> kElevationSin = {
    0.0,
    0x1.91f65fd7bdff5p-5,
    0x1.917a6c88c3b34p-4,
    0x1.2c81077c9eb5bp-3,
    0x1.8f8b8489e4d24p-3,
    0x1.f19f98a385c7cp-3,
    0x1.2940637c422b6p-2,
    0x1.58f9a7febce3p-2,
    0x1.87de2b22e052ap-2,
    0x1.b5d1016895a1bp-2,
    0x1.e2b5d45bf116dp-2,
    0x1.07387a079ab5bp-1,
    0x1.1c73b41711fb2p-1,
    0x1.30ff805008e31p-1,
    0x1.44cf32d73fcc2p-1,
    0x1.57d693d31f611p-1,
    0x1.6a09e6f4bfb8ep-1,
};

// The elevation angle itself, as the simulation computes it.
constexpr double ElevationAngle(int e) { return (141.37167358398438 / 180.0) * e / 16.0; }

}  // namespace fixed_angles
