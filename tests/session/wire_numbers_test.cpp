// Little- and big-endian numbers.
#include "session/wire_numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Pins byte order and range for the unsigned wire numbers, each test on its own fixed bytes. A
// 32-bit value too large for the signed result stops at its maximum: 00 00 00 80 is 2147483648 and
// reads as 2147483647, not as a negative number.
TEST(WireNumbers, ReadsLittleEndian32IntoASignedField) {
  struct Case {
    std::uint8_t bytes[4];
    std::int32_t value;
  };
  const Case cases[] = {
      {{0x01, 0x00, 0x00, 0x00}, 1},
      {{0x78, 0x56, 0x34, 0x12}, 0x12345678},
      {{0xFF, 0xFF, 0xFF, 0x7F}, std::numeric_limits<std::int32_t>::max()},
      {{0x00, 0x00, 0x00, 0x80}, std::numeric_limits<std::int32_t>::max()},  // outside the protocol
      {{0xFF, 0xFF, 0xFF, 0xFF}, std::numeric_limits<std::int32_t>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadUnsignedLE32(c.bytes), c.value);
}

TEST(WireNumbers, ReadsLittleEndian64AsADouble) {
  const std::uint8_t gold[8] = {0x40, 0x42, 0x0F, 0x00, 0, 0, 0, 0};
  EXPECT_EQ(ReadUnsignedLE64(gold), 1000000.0);
  const std::uint8_t big[8] = {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
  // Above 2^53 a double cannot hold every integer; the expected literal is rounded to a double as
  // well.
  EXPECT_EQ(ReadUnsignedLE64(big), 72623859790382856.0);
  const std::uint8_t max[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // 2^64 - 1 has no double of its own and rounds up to 2^64.
  EXPECT_EQ(ReadUnsignedLE64(max), 18446744073709551616.0);
}

TEST(WireNumbers, BigEndianShotAndGameNumbers) {
  std::uint8_t bytes[2] = {};
  WriteUnsignedBE16(bytes, 300);
  EXPECT_EQ(bytes[0], 0x01);
  EXPECT_EQ(bytes[1], 0x2C);
  EXPECT_EQ(ReadUnsignedBE16(bytes), 300);
  const std::uint8_t game[4] = {0x00, 0x01, 0xE2, 0x40};
  EXPECT_EQ(ReadUnsignedBE32(game), 123456u);
}

}  // namespace
