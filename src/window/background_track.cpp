// The background track's random choice.
#include "window/background_track.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <utility>

namespace {

// Default-seeded, so the sequence is the same in every run until Randomize is called.
std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}

std::function<float()>& Source() {
  static std::function<float()> source;
  return source;
}

}  // namespace

void Randomize() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits of the microsecond count.
  Generator().seed(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

float Rnd() {
  if (Source()) return Source()();
  // 24 random bits: every value a float holds exactly, never 1.
  return static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f);
}

void SetRandomSource(std::function<float()> source) { Source() = std::move(source); }

int ChooseBackgroundTrack() {
  const double r1 = Rnd();
  if (r1 <= 0.5) return 1;
  // Drawn even when r1 is above 0.8 and r2 cannot matter, so any r1 over 0.5 uses up two numbers.
  const double r2 = Rnd();
  if (r1 <= 0.8 && r2 >= 0.5) return 2;
  if (r1 >= 0.8) return 3;
  // Reached with r1 = 0.7 and r2 = 0.3, for example.
  return 1;
}
