// Comparing a shot check with its report.
#include "shot_check.h"

#include <algorithm>

namespace {

bool SameBytes(const GameMessage& a, std::size_t atA, const GameMessage& b, std::size_t atB, std::size_t count) {
  return std::equal(a.At(atA), a.At(atA) + count, b.At(atB));
}

}  // namespace

// Stops at the first difference, in the order table count, balls 0 to 15, then the tail, so a shot
// that differs in several fields names one of them.
std::string ShotCheckDifference(const GameMessage& report, const GameMessage& check) {
  if (report[ShotBallsOnTableOffset] != check[ShotBallsOnTableOffset]) return "balls on the table";
  for (std::size_t i = 0; i < ShotBallCount; ++i) {
    const std::size_t r = ReportBallsOffset + ShotBallBytes * i;
    const std::size_t c = CheckBallsOffset + ShotBallBytes * i;
    // Ball 3 stands at 22 + 18 = 40 in the report and at 16 + 18 = 34 in the check.
    if (!SameBytes(report, r, check, c, 4)) return "ball " + std::to_string(i) + " position";
    if (report[r + 4] != check[c + 4]) return "ball " + std::to_string(i) + " on the table";
  }
  const struct {
    std::size_t first, last;
    const char* name;
  } tail[] = {
      {ShotOutcomeOffset, ShotOutcomeOffset, "outcome"},
      {ShotCushionOffset, ShotCushionOffset, "cushion"},
      {ShotFirstBallOffset, ShotFirstBallOffset, "first ball hit"},
      {ShotPottedCountOffset, ShotPottedCountOffset, "potted count"},
      {ShotPottedListOffset, ShotTailLast, "potted list"},
  };
  // Both ends are inclusive, hence the + 1: the outcome compares one byte, the potted list 199 -
  // 168 + 1 = 32.
  for (const auto& field : tail)
    if (!SameBytes(report, field.first, check, field.first, field.last - field.first + 1)) return field.name;
  return "";
}
