// Profile line rules over GBK bytes.
#include "platform/os/profile_syntax.h"

namespace platform::profile {
// Splits profile lines into names and values by stepping through GBK text one whole character at a
// time. The position must be the start of a character inside the text; a lead byte with nothing
// after it counts as one byte, so no step passes the end. The parsers return views into the
// caller's line, which must outlive them.
std::size_t CharLength(std::string_view s, std::size_t pos) {
  return static_cast<unsigned char>(s[pos]) >= 0x81 && pos + 1 < s.size() ? 2 : 1;
}

namespace {

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t pos = 0; pos < a.size();) {
    // The length taken from a serves for b too: where only b has a lead byte, the single bytes
    // already differ.
    const std::size_t len = CharLength(a, pos);
    if (len == 2) {
      if (a.substr(pos, 2) != b.substr(pos, 2)) return false;
    } else if (FoldAscii(a[pos]) != FoldAscii(b[pos])) {
      return false;
    }
    pos += len;
  }
  return true;
}

std::size_t FindChar(std::string_view s, char c) {
  for (std::size_t pos = 0; pos < s.size(); pos += CharLength(s, pos)) {
    if (s[pos] == c) return pos;
  }
  return std::string_view::npos;
}

std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  // Without a "]" the npos count takes the rest of the line; "[ Net ] x" gives "Net".
  return Trim(line.substr(0, FindChar(line, ']')));
}

std::optional<std::string_view> KeyName(std::string_view line, std::string_view* value) {
  line = Trim(line);
  if (!line.empty() && line.front() == '[') return std::nullopt;
  const std::size_t eq = line.find('=');  // "=" (0x3D) is never a GBK trail byte
  if (eq == std::string_view::npos) return std::nullopt;
  if (value) *value = Trim(line.substr(eq + 1));
  // A line such as "=5" yields an empty key, not nothing.
  return Trim(line.substr(0, eq));
}

}  // namespace platform::profile
