// The shooter's quantised shot vectors are exactly what the receiver decodes from the wire.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/cue_strike.h"
#include "engine/vector_math.h"
#include "session/wire_encoding.h"

namespace {

// Equal values; the wire carries no sign for a zero component, so -0 and +0 count as equal.
bool SameVector(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

TEST(ShotVectorWire, QuantisingEqualsEncodingThenDecoding) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> part(-11.0f, 11.0f);
  std::uniform_int_distribution<int> kind(0, 3);
  int lengthRoundedFirstDiffers = 0;
  for (int n = 0; n < 200000; ++n) {
    Vec3 v{part(rng), part(rng), 0};
    switch (kind(rng)) {
      case 1: v.y = v.y * 1e-4; break;  // nearly along an axis
      case 2: v = Vec3Scale(v, 0.01); break;  // short, as a curve part can be
      case 3: v.z = part(rng); break;
      default: break;
    }
    std::uint8_t bytes[8];
    WriteShotVector(bytes, v);
    const Vec3 received = ReadShotVector(bytes);
    ASSERT_TRUE(SameVector(QuantizeVector3(v), received)) << v.x << ", " << v.y << ", " << v.z;
    // Flooring the length after rounding its product with 1000 to single would, now and then,
    // keep one thousandth more than the wire carries.
    const Single rounded = Vec3Length(v) * 1000.0;
    if (std::floor(double(rounded)) != std::floor(double(Vec3Length(v)) * 1000.0)) ++lengthRoundedFirstDiffers;
  }
  EXPECT_GT(lengthRoundedFirstDiffers, 0);
}

}  // namespace
