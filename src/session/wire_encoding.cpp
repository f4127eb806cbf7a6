// Sign-magnitude words and shot vectors on the wire.
#include "session/wire_encoding.h"

#include <cmath>
#include <cstdlib>

#include "engine/vector_math.h"
#include "shared/rounding.h"

// Every number here crosses the wire through SplitSignedWord and JoinSignedWord, and the point and
// vector functions only lay such words side by side. A table point fills four bytes and a shot
// vector eight. No function checks the room behind its pointer, so the caller must supply that
// many bytes.
SignedWordBytes SplitSignedWord(std::int16_t v) {
  SignedWordBytes out;
  // Held as int because the magnitude of -32768 is 32768, one more than 16 bits can hold.
  int magnitude = v;
  if (magnitude < 0) {
    out.hi = 0x80;
    magnitude = -magnitude;
  }
  if (magnitude > 32767) magnitude = 32767;  // -32768 has no sign-magnitude form
  // The magnitude's high part is at most 127, so adding it never disturbs the sign bit: -300 gives
  // hi 0x80 + 1 = 0x81 and lo 44.
  out.hi = static_cast<std::uint8_t>(out.hi + magnitude / 256);
  out.lo = static_cast<std::uint8_t>(magnitude % 256);
  return out;
}

std::int16_t JoinSignedWord(std::uint8_t hi, std::uint8_t lo) {
  const bool negative = hi >= 0x80;
  const int magnitude = (negative ? hi - 0x80 : hi) * 256 + lo;
  return static_cast<std::int16_t>(negative ? -magnitude : magnitude);
}

void WriteSignedWord(std::uint8_t* bytes, std::int16_t v) {
  const SignedWordBytes w = SplitSignedWord(v);
  bytes[0] = w.hi;
  bytes[1] = w.lo;
}

std::int16_t ReadSignedWord(const std::uint8_t* bytes) { return JoinSignedWord(bytes[0], bytes[1]); }

void WriteTablePoint(std::uint8_t* bytes, const Vec3& p) {
  WriteSignedWord(bytes, rounding::RoundInt16(p.x));
  WriteSignedWord(bytes + 2, rounding::RoundInt16(p.y));
}

Vec3 ReadTablePoint(const std::uint8_t* bytes, Single z) {
  return Vec3{ReadSignedWord(bytes), ReadSignedWord(bytes + 2), z};
}

ShotVectorNumbers EncodeShotVector(const Vec3& v) {
  const Single length = Vec3Length(v);
  const Vec3 s = Vec3Scale(Vec3Normalize(v), 1000.0);
  return {std::floor(length * 1000.0), std::floor(double(s.x)), std::floor(double(s.y)), std::floor(double(s.z))};
}

Vec3 DecodeShotVector(const ShotVectorNumbers& n) {
  // Flooring leaves the three parts slightly off unit length, so they are normalised again before
  // the length is applied.
  const Vec3 direction = Vec3Normalize(Vec3{n.x, n.y, n.z});
  const Single k = n.length / 1000.0;
  return Vec3Scale(direction, k);
}

void WriteShotVector(std::uint8_t* bytes, const Vec3& v) {
  const ShotVectorNumbers n = EncodeShotVector(v);
  const Single parts[4] = {n.length, n.x, n.y, n.z};
  for (int k = 0; k < 4; ++k) WriteSignedWord(bytes + 2 * k, rounding::RoundInt16(parts[k]));
}

Vec3 ReadShotVector(const std::uint8_t* bytes) {
  ShotVectorNumbers n;
  // The order must match parts in WriteShotVector.
  Single* parts[4] = {&n.length, &n.x, &n.y, &n.z};
  for (int k = 0; k < 4; ++k) *parts[k] = ReadSignedWord(bytes + 2 * k);
  return DecodeShotVector(n);
}
