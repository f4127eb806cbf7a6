// GBK codec and UTF-8 character counting.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/gbk.h"
#include "platform/text/utf8.h"

namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

struct GbkCase {
  const char* utf8;
  const char* gbkHex;
};

TEST(Gbk, EncodesOneCharacterAtATime) {
  const GbkCase cases[] = {
      {"ab中", "61 62 D6 D0"},
      {"€", "80"},                      // code page 936 holds the euro sign in one byte
      {"\xF0\x9F\x98\x80", "3F"},       // an emoji has no GBK form: one "?"
      {"a\xF0\x9F\x98\x80" "b", "61 3F 62"},
      {"你好", "C4 E3 BA C3"},
      {"\xFF" "a", "3F 61"},            // a malformed UTF-8 byte
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(platform::EncodeGbk(c.utf8)), c.gbkHex) << c.utf8;
}

TEST(Gbk, DecodesAndRoundTrips) {
  EXPECT_EQ(platform::DecodeGbk("\x61\x62\xD6\xD0"), "ab中");
  EXPECT_EQ(platform::DecodeGbk("\x80"), "€");
  EXPECT_EQ(platform::DecodeGbk("\xD6"), "?");          // a lead byte cut off at the end
  EXPECT_EQ(platform::DecodeGbk("\xFF" "a"), "?a");     // no such lead byte
  EXPECT_EQ(platform::DecodeGbk("\xD6\x7F"), "?\x7F");  // 0x7F is no trail byte: ASCII again
  const std::string text = "台球 8 ball 规则：黑八！";
  EXPECT_EQ(platform::DecodeGbk(platform::EncodeGbk(text)), text);
}

TEST(Utf8, CountsAndCutsCharacters) {
  const std::string s = "ab中€\xF0\x9F\x98\x80z";
  EXPECT_EQ(platform::CharCount(s), 6u);
  EXPECT_EQ(platform::CharLeft(s, 3), "ab中");
  EXPECT_EQ(platform::CharMid(s, 3, 2), "€\xF0\x9F\x98\x80");
  EXPECT_EQ(platform::CharMid(s, 5), "z");
  EXPECT_EQ(platform::CharMid(s, 9), "");
  EXPECT_EQ(platform::CharCount("\xE4\xB8"), 2u);  // a cut-off character counts byte by byte
  EXPECT_EQ(platform::DecodeUtf8Char("中", 0), U'中');
  std::string built;
  platform::AppendUtf8(built, U'中');
  platform::AppendUtf8(built, 0x1F600);
  EXPECT_EQ(built, "中\xF0\x9F\x98\x80");
}

}  // namespace
