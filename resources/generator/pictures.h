// The pictures the generator draws, by resource type and id.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/picture.h"

namespace resgen {

struct PictureSource {
  std::string type;  // "JPEG", "BMP", "GIF", "PNG" (PNG ids 150..152 hold icon files)
  int id;
  std::string extension;
  std::function<platform::Image()> draw;
};

std::vector<PictureSource> AllPictures();

}  // namespace resgen
