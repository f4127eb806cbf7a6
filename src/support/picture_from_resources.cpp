// Decoding resource pictures in memory.
#include "support/picture_from_resources.h"

#include <charconv>

#include "support/resource_pictures.h"

platform::Picture ResourcePicture(const std::string& resType, int resId) {
  const std::span<const std::uint8_t> bytes = ResourceData(resType, resId);
  if (bytes.empty()) return {};
  return platform::LoadPictureFromMemory(bytes);
}

platform::Picture ResourcePicture(const std::string& resType, const std::string& resId) {
  int id = 0;
  const auto [end, error] = std::from_chars(resId.data(), resId.data() + resId.size(), id);
  if (error != std::errc() || end != resId.data() + resId.size()) return {};
  return ResourcePicture(resType, id);
}
