// The table of embedded resources, generated at build time from the pictures under resources/.
#pragma once

#include <cstddef>
#include <cstdint>

struct EmbeddedResource {
  const char* type;  // "JPEG", "BMP", "GIF" or "PNG"
  int id;
  const std::uint8_t* begin;
  const std::uint8_t* end;
};

extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;
