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

// The value as a lookup returns it: one pair of matching quotes around it removed, then cut.
std::string FinishValue(std::string_view value, std::size_t limit) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return CutGbk(value, limit);
}

// A name in the form in which names that match are equal: trimmed, ASCII letters folded to lower
// case, double-byte characters kept whole.
std::string FoldedName(std::string_view name) {
  name = profile::Trim(name);
  std::string folded(name);
  for (std::size_t pos = 0; pos < folded.size();) {
    const std::size_t len = profile::CharLength(folded, pos);
    if (len == 1 && folded[pos] >= 'A' && folded[pos] <= 'Z') folded[pos] = static_cast<char>(folded[pos] - 'A' + 'a');
    pos += len;
  }
  return folded;
}

}  // namespace

std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t maxBytes) {
  return ProfileFile(path).Read(section, key, defaultValue, maxBytes);
}

ProfileFile::ProfileFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Keys of a later section of a name already seen, and keys before any section, are skipped.
  std::map<std::string, std::string, std::less<>>* current = nullptr;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = std::string_view(text).substr(start, end - start);
    start = end + 1;
    if (const auto name = profile::SectionName(line)) {
      const auto [it, added] = sections_.try_emplace(FoldedName(*name));
      current = added ? &it->second : nullptr;
      continue;
    }
    if (current == nullptr) continue;
    std::string_view value;
    if (const auto name = profile::KeyName(line, &value)) current->try_emplace(FoldedName(*name), value);
  }
}

std::string ProfileFile::Read(std::string_view section, std::string_view key, std::string_view defaultValue,
                              std::size_t maxBytes) const {
  const std::size_t limit = maxBytes == 0 ? 0 : maxBytes - 1;
  const auto s = sections_.find(FoldedName(section));
  if (s != sections_.end()) {
    const auto k = s->second.find(FoldedName(key));
    if (k != s->second.end()) return FinishValue(k->second, limit);
  }
  return CutGbk(defaultValue, limit);
}

}  // namespace platform
