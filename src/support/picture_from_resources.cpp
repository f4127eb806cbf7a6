// Decoding resource pictures in memory.
#include "support/picture_from_resources.h"

#include "support/resource_pictures.h"

// Finds an embedded resource by type and id and decodes it in memory; an unknown resource, or id
// text that is no number, gives an empty picture.
platform::Picture ResourcePicture(const std::string& resType, int resId) {
  const std::span<const std::uint8_t> bytes = ResourceData(resType, resId);
  if (bytes.empty()) return {};
  return platform::LoadPictureFromMemory(bytes);
}

platform::Picture ResourcePicture(const std::string& resType, const std::string& resId) {
  const std::optional<int> id = ResourceIdFromText(resId);
  if (!id) return {};
  return ResourcePicture(resType, *id);
}
