// Canaries for the build's arithmetic: both clients must evaluate every expression of singles in
// double precision with one rounding, and no multiply and add may be fused. (A product of two
// singles is exact in double, so contraction changes nothing there; it would change a product of
// doubles, which is where these canaries look for it.)
#include <gtest/gtest.h>

#include <cfloat>

#include "common/sim_world.h"
#include "engine/cue_strike.h"
#include "engine/vector_helpers.h"

namespace {

TEST(ArithmeticCanary, DoubleProductsAreNotFused) {
  volatile double p = 1 + 0x1p-30, q = 1 + 0x1p-30, r = -1;
  // Rounded product 1 + 2^-29, then the sum; a fused multiply-add keeps the 2^-60 as well.
  EXPECT_EQ(p * q + r, 0x1p-29);
}

TEST(ArithmeticCanary, SinglesEvaluateInDoubleAndRoundOnce) {
  static_assert(FLT_EVAL_METHOD == 0);
  volatile float a = -0x1.24d8b6p+3f, b = 0x1.251a72p+2f, c = -0x1.100c54p+3f;
  const Single sa = a, sb = b, sc = c;
  const Single r = sa * sb + sc;
  EXPECT_EQ(r.Float(), -0x1.934d5ep+5f);  // float-only evaluation gives -0x1.934d5cp+5
  // The same holds inside the simulation library.
  const Vec3 u{-0x1.24d8b6p+3f, -0x1.100c54p+3f, 0}, v{0x1.251a72p+2f, -0x1.8ee486p+2f, 0};
  EXPECT_EQ(CosAngleBetween(u, v).Float(), 0x1.d5981ap-4f);  // float-only: 0x1.d5981ep-4
}

// Values computed side by side keep their rounding points: each part of the strike offset is a
// quotient stored as a single and then scaled by 0.4. A vectorizer that packs the two parts and
// skips the store's rounding gives the last bit otherwise on about a fifth of the markers (the
// values here are those of clang and of an unoptimised build).
TEST(ArithmeticCanary, ValuesComputedSideBySideRoundWhereTheyAreStored) {
  struct Case {
    float scale;
    int markerX, markerY;
    float a, b;
  };
  for (const Case c : {Case{1.0f, 20, 71, -0x1.05e01cp+2f, 0x1.f79b46p+1f},
                       Case{1.0f, 55, 34, 0x1.6a98c4p+0f, -0x1.e3765ap+0f},
                       Case{0.78125f, 76, 16, 0x1.70da3cp+1f, -0x1.70da3cp+1f}}) {
    SimWorld w(16, c.scale);
    w.storage.SpinMarkerX = c.markerX * c.scale;
    w.storage.SpinMarkerY = c.markerY * c.scale;
    const StrikeOffset o = GetStrikeOffset(w.balls);
    EXPECT_EQ(o.a.Float(), c.a) << c.markerX << "," << c.markerY;
    EXPECT_EQ(o.b.Float(), c.b) << c.markerX << "," << c.markerY;
  }
}

}  // namespace
