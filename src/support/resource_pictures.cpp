// The resource store over the generated table, and the picture-id tables.
#include "support/resource_pictures.h"

#include <strings.h>

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "support/embedded_resources.h"
#include "shared/screen_scale.h"

// Looks up embedded pictures by type and id and hands out their bytes or writes them to a file.
// Every lookup ends in ResourceData, which scans the embedded table; the text overload first turns
// its id into a number. The id tables hold empty strings until InitResourceIds runs, and
// ResourceIdFromText refuses empty text, so an entry used earlier finds nothing.
std::array<std::string, 24> ButtonImageIds;
std::array<std::string, 8> DialogImageIds;
std::array<std::string, 20> AvatarImageIds;

void InitResourceIds() {
  const int base = ScaleX == 1.0f ? 0 : 400;
  for (int i = 0; i < static_cast<int>(ButtonImageIds.size()); ++i) {
    // Entry 19 gives "169" and entry 20 "178", or "569" and "578" when scaled: the jump leaves 170
    // to 177 to DialogImageIds.
    ButtonImageIds[static_cast<std::size_t>(i)] = std::to_string(base + (i <= 19 ? 150 + i : 158 + i));
  }
  for (int i = 0; i < static_cast<int>(DialogImageIds.size()); ++i) {
    DialogImageIds[static_cast<std::size_t>(i)] = std::to_string(170 + i);
  }
  for (int i = 0; i < static_cast<int>(AvatarImageIds.size()); ++i) {
    AvatarImageIds[static_cast<std::size_t>(i)] = std::to_string(240 + i);
  }
}

std::optional<int> ResourceIdFromText(const std::string& text) {
  int id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The end check refuses trailing characters: "150x" parses as 150 but stops before the x.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

std::span<const std::uint8_t> ResourceData(const std::string& resType, int resId) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const EmbeddedResource& r = kEmbeddedResources[i];
    if (r.id == resId && strcasecmp(r.type, resType.c_str()) == 0) {
      // The span points into the embedded table itself; nothing is copied.
      return {r.begin, static_cast<std::size_t>(r.end - r.begin)};
    }
  }
  return {};
}

bool SaveResourceToFile(int resId, const std::string& resType, const std::string& path) {
  const std::span<const std::uint8_t> bytes = ResourceData(resType, resId);
  if (bytes.empty()) return false;
  // "wb" truncates: nothing of an earlier, larger picture stays behind.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose writes out what is still buffered, so a full disk may show only here; either failure
  // removes the partial file.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return false;
  }
  return true;
}

bool SaveResourceToFile(const std::string& resId, const std::string& resType, const std::string& path) {
  const std::optional<int> id = ResourceIdFromText(resId);
  return id && SaveResourceToFile(*id, resType, path);
}
