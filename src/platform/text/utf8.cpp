// UTF-8 character walking.
#include "platform/text/utf8.h"

namespace platform {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Expected length from a lead byte, or 0 when the byte cannot start a character.
std::size_t LeadLength(unsigned char c) {
  if (c < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; lead bytes
  // above 0xF4 would pass U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::size_t Utf8CharBytes(std::string_view s, std::size_t pos) {
  // Zero comes back only at or past the end. Inside the string the result is at least 1, which is
  // what lets the loops below advance and finish.
  if (pos >= s.size()) return 0;
  const std::size_t len = LeadLength(static_cast<unsigned char>(s[pos]));
  if (len <= 1) return 1;
  if (pos + len > s.size()) return 1;
  for (std::size_t k = 1; k < len; ++k) {
    if (!IsContinuation(static_cast<unsigned char>(s[pos + k]))) return 1;
  }
  // Overlong three- and four-byte forms and surrogates are malformed.
  const auto c0 = static_cast<unsigned char>(s[pos]);
  const auto c1 = static_cast<unsigned char>(s[pos + 1]);
  // The second byte decides these cases: E0 9F BF would be U+07FF, ED A0 80 the surrogate U+D800,
  // F0 8F BF BF U+FFFF, and F4 90 80 80 U+110000, past the last code point.
  if (c0 == 0xE0 && c1 < 0xA0) return 1;
  if (c0 == 0xED && c1 >= 0xA0) return 1;
  if (c0 == 0xF0 && c1 < 0x90) return 1;
  if (c0 == 0xF4 && c1 >= 0x90) return 1;
  return len;
}

std::size_t CharCount(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < s.size(); pos += Utf8CharBytes(s, pos)) ++count;
  return count;
}

// Both loops also stop at the end of s, so the default n of npos means "the rest" and a start past
// the end gives an empty string.
std::string CharMid(std::string_view s, std::size_t start, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < start && pos < s.size(); ++i) pos += Utf8CharBytes(s, pos);
  const std::size_t begin = pos;
  for (std::size_t i = 0; i < n && pos < s.size(); ++i) pos += Utf8CharBytes(s, pos);
  return std::string(s.substr(begin, pos - begin));
}

std::string CharLeft(std::string_view s, std::size_t n) { return CharMid(s, 0, n); }

std::vector<std::string> SplitChars(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t len = Utf8CharBytes(s, pos);
    // Malformed bytes are kept as pieces of their own, so joining the pieces gives s back.
    out.emplace_back(s.substr(pos, len));
    pos += len;
  }
  return out;
}

char32_t DecodeUtf8Char(std::string_view s, std::size_t pos) {
  const std::size_t len = Utf8CharBytes(s, pos);
  if (len == 0) return 0;
  const auto c0 = static_cast<unsigned char>(s[pos]);
  if (len == 1) return c0 < 0x80 ? c0 : 0xFFFD;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  // E4 BD A0 gives 4, then 0x3D and 0x20 shifted in, which is U+4F60.
  char32_t c = c0 & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[pos + k]) & 0x3F);
  return c;
}

// The reverse of DecodeUtf8Char: U+4F60 takes the three-byte branch and gives E4 BD A0. The range
// of c is not checked, so the caller must pass a valid code point.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace platform
