// Profile-file reader with the matching rules of the desktop profile functions.
#include "platform/os/profile_reader.h"

#include <fstream>
#include <iterator>

#include "platform/os/profile_syntax.h"

namespace platform {
namespace {

// At most limit bytes of a GBK string, without leaving half of a double-byte character.
std::string CutGbk(std::string_view s, std::size_t limit) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    const std::size_t step = profile::CharLength(s, pos);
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

  const std::string_view wantSection = profile::Trim(section), wantKey = profile::Trim(key);
  bool inSection = false, sectionSeen = false;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = std::string_view(text).substr(start, end - start);
    start = end + 1;
    if (const auto name = profile::SectionName(line)) {
      if (inSection) break;  // only the first section of the name counts
      inSection = !sectionSeen && profile::SameName(*name, wantSection);
      sectionSeen = sectionSeen || inSection;
      continue;
    }
    if (!inSection) continue;
    std::string_view value;
    const auto name = profile::KeyName(line, &value);
    if (!name || !profile::SameName(*name, wantKey)) continue;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return CutGbk(value, limit);
  }
  return CutGbk(defaultValue, limit);
}

}  // namespace platform
