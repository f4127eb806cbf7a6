// Encodings of the numbers in game messages: sign-magnitude words and shot vectors.
#pragma once

#include <cstdint>

#include "shared/value_types.h"

// The two bytes of a sign-magnitude word, high byte first.
struct SignedWordBytes {
  std::uint8_t hi = 0;
  std::uint8_t lo = 0;
};

// Sign-magnitude form of v: the sign in the top bit of the high byte, then the magnitude.
// The range is -32767..32767; -32768 has no form and is written as -32767.
SignedWordBytes SplitSignedWord(std::int16_t v);
// The inverse; 0x80 0x00 decodes as 0.
std::int16_t JoinSignedWord(std::uint8_t hi, std::uint8_t lo);

// A sign-magnitude word at bytes[0..1].
void WriteSignedWord(std::uint8_t* bytes, std::int16_t v);
std::int16_t ReadSignedWord(const std::uint8_t* bytes);

// A table point as two sign-magnitude words, x then y, each rounded to the nearest integer
// (halves to even); z is not sent.
void WriteTablePoint(std::uint8_t* bytes, const Vec3& p);
// The point read back, with the z the receiver supplies.
Vec3 ReadTablePoint(const std::uint8_t* bytes, Single z);

// The four integer-valued numbers a shot vector travels as: the length in thousandths and the
// unit direction in thousandths, each floored (toward minus infinity).
struct ShotVectorNumbers {
  Single length, x, y, z;
};

// length = floor(|v| * 1000), the product of the single-precision length and 1000 taken exactly
// in double; direction = floor of each component of normalise(v) * 1000 (single precision).
ShotVectorNumbers EncodeShotVector(const Vec3& v);
// normalise(x, y, z) scaled by length / 1000 rounded to single; a zero direction stays zero.
Vec3 DecodeShotVector(const ShotVectorNumbers& n);

// The eight wire bytes of a shot vector: length, x, y and z as sign-magnitude words.
void WriteShotVector(std::uint8_t* bytes, const Vec3& v);
// The vector rebuilt from its eight wire bytes.
Vec3 ReadShotVector(const std::uint8_t* bytes);
