// Profile-file reader with the matching rules of the desktop profile functions.
#include "platform/os/profile_reader.h"

#include <fstream>
#include <iterator>

namespace platform {
namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// At most limit bytes of a GBK string, without leaving half of a double-byte character.
std::string CutGbk(std::string_view s, std::size_t limit) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    const bool lead = static_cast<unsigned char>(s[pos]) >= 0x81 && pos + 1 < s.size();
    const std::size_t step = lead ? 2 : 1;
    if (pos + step > limit) break;
    pos += step;
  }
  return std::string(s.substr(0, pos));
}

}  // namespace

std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t maxBytes) {
  const std::size_t limit = maxBytes == 0 ? 0 : maxBytes - 1;
  std::ifstream in(path, std::ios::binary);
  if (!in) return CutGbk(defaultValue, limit);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  const std::string_view wantSection = Trim(section), wantKey = Trim(key);
  bool inSection = false, sectionSeen = false;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = Trim(std::string_view(text).substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.front() == '[') {
      if (inSection) break;  // only the first section of the name counts
      const std::size_t close = line.find(']');
      const std::string_view name = Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
      inSection = !sectionSeen && SameName(name, wantSection);
      sectionSeen = sectionSeen || inSection;
      continue;
    }
    if (!inSection) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || !SameName(Trim(line.substr(0, eq)), wantKey)) continue;
    std::string_view value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return CutGbk(value, limit);
  }
  return CutGbk(defaultValue, limit);
}

}  // namespace platform
