// GBK text fields: the encoder's room limit and the decoder's two lead-byte rules.
#include "session/wire_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks GBK text in both directions: fields decoded from a message block, and text encoded into a
// limited buffer. This helper places a case's bytes at their offset in a fresh block, whose
// remaining zeros end the text.
GameMessage WithBytes(std::size_t at, const std::vector<std::uint8_t>& bytes) {
  GameMessage msg;
  for (std::size_t k = 0; k < bytes.size(); ++k) msg[at + k] = bytes[k];
  return msg;
}

TEST(GbkField, DecodesByTheFieldsRules) {
  struct Case {
    const char* name;
    std::size_t at;
    std::vector<std::uint8_t> bytes;
    std::size_t first, last;
    LastLeadByte rule;
    std::string expected;
  };
  const auto pair = LastLeadByte::PairsWithNextByte;
  const auto alone = LastLeadByte::StandsAlone;
  // Offsets are inclusive. In the chat case D6 sits at 215, the last offset, and still takes D0
  // from 216; in the card case D6 at 47 stands alone and gives "?". The final case has its lead
  // byte at 271, the end of the block, so decoding must stop there although the field's range runs
  // to 280.
  const Case cases[] = {
      {"all zero", 16, {}, 16, 215, pair, ""},
      {"ends at a zero byte", 16, {0x61, 0x62, 0xD6, 0xD0, 0x00, 0x63}, 16, 215, pair, "ab中"},
      {"ends after the last offset", 16, {'h', 'e', 'l', 'l', 'o'}, 16, 18, pair, "hel"},
      {"chat: a lead byte at the last offset takes the next byte", 214, {'a', 0xD6, 0xD0}, 214, 215, pair, "a中"},
      {"card: a lead byte at the last offset stands alone", 45, {'x', 'y', 0xD6, 0xD0}, 45, 47, alone, "xy?"},
      {"card: a pair before the last offset is whole", 45, {'x', 0xD6, 0xD0}, 45, 47, alone, "x中"},
      {"a pair GBK does not define is one ?", 16, {0x81, 0x30, 'z'}, 16, 215, pair, "?z"},
      {"a lead byte before a zero byte takes it", 16, {'q', 0xD6, 0x00, 'r'}, 16, 215, pair, "q?r"},
      {"a lead byte in the block's last byte", 270, {'k', 0xD6}, 270, 280, pair, "k?"},
  };
  for (const auto& c : cases) {
    const GameMessage msg = WithBytes(c.at, c.bytes);
    EXPECT_EQ(DecodeGbkField(msg, c.first, c.last, c.rule), c.expected) << c.name;
  }
}

TEST(GbkText, WritesWholeCharactersWithinTheRoom) {
  std::uint8_t buffer[8] = {};
  EXPECT_EQ(WriteGbkText(buffer, 8, "ab中"), 4u);
  EXPECT_EQ(buffer[2], 0xD6);
  EXPECT_EQ(buffer[3], 0xD0);
  std::uint8_t small[3] = {};
  EXPECT_EQ(WriteGbkText(small, 3, "a中中"), 3u);  // the second 中 would not fit whole
  // Encoding stops at the first character that does not fit; it does not skip ahead to the "a".
  EXPECT_EQ(WriteGbkText(small, 1, "中a"), 0u);
}

}  // namespace
