// Single: one stored engine value.
//
// Both clients must simulate a shot bit for bit, so the engine follows one arithmetic model:
// every stored value is a single-precision float, every expression is evaluated in double
// precision, and the result is rounded to single once, where it is stored. A Single reads as a
// double, so products of two Singles are exact and a whole expression of Singles runs in
// double; constructing or assigning a Single from a double is the one rounding point. Raw
// float arithmetic therefore never appears in the simulation.
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>

static_assert(FLT_EVAL_METHOD == 0, "the engine needs plain SSE2 float and double evaluation");

class Single {
 public:
  constexpr Single() noexcept = default;
  // The rounding point: a double becomes the nearest single (ties to even).
  constexpr Single(double value) noexcept : value_(static_cast<float>(value)) {}

  constexpr operator double() const noexcept { return value_; }
  constexpr float Float() const noexcept { return value_; }
  constexpr std::uint32_t Bits() const noexcept { return std::bit_cast<std::uint32_t>(value_); }
  static constexpr Single FromBits(std::uint32_t bits) noexcept { return Single(std::bit_cast<float>(bits)); }

 private:
  float value_ = 0.0f;
};

static_assert(sizeof(Single) == sizeof(float));
