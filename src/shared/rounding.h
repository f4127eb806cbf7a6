// Float-to-integer conversions.
//
// A conversion rounds to the nearest integer with ties to even unless the code says "cut"
// (toward zero) or "floor" (toward minus infinity). Results outside the target range saturate,
// so a hostile or corrupt value can never become an undefined conversion.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace rounding {

template <typename Int>
inline Int Saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (value >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

// Nearest integer, halves to even (the default rounding mode).
inline std::int32_t RoundInt32(double value) { return Saturate<std::int32_t>(std::nearbyint(value)); }
inline std::int16_t RoundInt16(double value) { return Saturate<std::int16_t>(std::nearbyint(value)); }

// Cut toward zero.
inline std::int32_t CutInt32(double value) { return Saturate<std::int32_t>(std::trunc(value)); }
inline std::int16_t CutInt16(double value) { return Saturate<std::int16_t>(std::trunc(value)); }

// Floor toward minus infinity.
inline std::int32_t FloorInt32(double value) { return Saturate<std::int32_t>(std::floor(value)); }

}  // namespace rounding
