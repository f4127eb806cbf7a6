// Float-to-integer conversions: halves to even, cut, floor, saturation.
#include "shared/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Compares three ways of turning a double into an integer, then their limits. Negative halves tell
// them apart: -1.5 gives -2 to nearest even, -1 when cut and -2 when floored, while -2.5 gives -2,
// -2 and -3.
TEST(Rounding, NearestHalfEvenCutAndFloor) {
  struct Case {
    double in;
    int nearest, cut, floor;
  };
  const Case cases[] = {
      {0.5, 0, 0, 0},   {1.5, 2, 1, 1},    {2.5, 2, 2, 2},    {-0.5, 0, 0, -1}, {-1.5, -2, -1, -2},
      {-2.5, -2, -2, -3}, {2.4999, 2, 2, 2}, {-0.4, 0, 0, -1}, {7.0, 7, 7, 7},   {-7.6, -8, -7, -8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rounding::RoundInt32(c.in), c.nearest) << c.in;
    EXPECT_EQ(rounding::CutInt32(c.in), c.cut) << c.in;
    EXPECT_EQ(rounding::FloorInt32(c.in), c.floor) << c.in;
  }
}

TEST(Rounding, OutOfRangeValuesSaturate) {
  EXPECT_EQ(rounding::RoundInt16(40000.0), 32767);
  EXPECT_EQ(rounding::RoundInt16(-40000.0), -32768);
  // The fraction is cut before the limit matters, so this value just fits.
  EXPECT_EQ(rounding::CutInt16(32767.9), 32767);
  EXPECT_EQ(rounding::RoundInt32(1e300), std::numeric_limits<int32_t>::max());
  // NaN has no nearest limit and gives 0.
  EXPECT_EQ(rounding::RoundInt32(std::nan("")), 0);
}

}  // namespace
