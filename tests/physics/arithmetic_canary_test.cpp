// Canaries for the build's arithmetic: both clients must evaluate every expression of singles in
// double precision with one rounding, and no multiply and add may be fused. (A product of two
// singles is exact in double, so contraction changes nothing there; it would change a product of
// doubles, which is where these canaries look for it.)
#include <gtest/gtest.h>

#include <cfloat>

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

}  // namespace
