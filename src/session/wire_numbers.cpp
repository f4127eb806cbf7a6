// Little- and big-endian numbers of game messages.
#include "session/wire_numbers.h"

#include <limits>

// These functions build numbers from single bytes by arithmetic, so neither the machine's byte
// order nor the alignment of the pointer matters. The caller vouches for the two, four or eight
// bytes read or written.
std::int32_t ReadUnsignedLE32(const std::uint8_t* bytes) {
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = value * 256 + bytes[k];
  constexpr auto kMax = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
  // The comparison is made unsigned, before the cast: FF FF FF FF gives 2147483647, not -1.
  return static_cast<std::int32_t>(value > kMax ? kMax : value);
}

double ReadUnsignedLE64(const std::uint8_t* bytes) {
  double value = 0;
  for (int k = 7; k >= 0; --k) value = value * 256 + bytes[k];
  return value;
}

std::uint64_t ReadUint64LE(const std::uint8_t* bytes) {
  std::uint64_t value = 0;
  for (int k = 7; k >= 0; --k) value = value << 8 | bytes[k];
  return value;
}

void WriteUnsignedBE16(std::uint8_t* bytes, std::uint16_t value) {
  bytes[0] = static_cast<std::uint8_t>(value >> 8);
  bytes[1] = static_cast<std::uint8_t>(value & 0xFF);
}

std::uint16_t ReadUnsignedBE16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

std::uint32_t ReadUnsignedBE32(const std::uint8_t* bytes) {
  std::uint32_t value = 0;
  for (int k = 0; k < 4; ++k) value = value * 256 + bytes[k];
  return value;
}

std::uint32_t ReadUint32LE(const std::uint8_t* bytes) {
  // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
  // not fit a signed int.
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
