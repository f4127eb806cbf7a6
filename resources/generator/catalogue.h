// Every picture of the program: its resource type and id, the file format it is stored in, its
// size and, for sheets and panels, the cells or areas the program reads from it. The generator
// draws exactly these; the tests check the embedded pictures against them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "layouts.h"

namespace resgen {

struct PictureEntry {
  std::string type;       // "JPEG", "BMP", "GIF", "PNG", or the design pictures' type
  int id = 0;
  std::string extension;  // file format: "jpg", "bmp", "gif", "png", "ico" (icon data kept under PNG)
  int width = 0, height = 0;
  std::string what;       // what the picture shows
  std::vector<Area> cells;  // sheet cells or panel areas, in the order the program reads them
};

// The whole table, in drawing order.
const std::vector<PictureEntry>& Catalogue();
// The entry of a picture; nullptr when there is none (the type compares without regard to case).
const PictureEntry* FindPicture(std::string_view type, int id);

}  // namespace resgen
