// zekal8-resgen: draws the program's pictures into <out>/<TYPE>/<id>.<ext>.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "catalogue.h"
#include "encoders.h"
#include "pictures.h"

// Returns 2 for a wrong argument count and 1 at the first picture that fails, leaving the files
// written before it in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zekal8-resgen <output folder>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  try {
    for (const resgen::PictureEntry& entry : resgen::Catalogue()) {
      const std::filesystem::path folder = out / entry.type;
      // Succeeds when the folder already exists, so entries can share a type and the tool can run
      // again over its old output.
      std::filesystem::create_directories(folder);
      const std::string path = (folder / (std::to_string(entry.id) + "." + entry.extension)).string();
      const platform::Image image = resgen::DrawPicture(entry);
      // Checked before writing, so a drawing whose size disagrees with its catalogue entry never
      // reaches the disk.
      if (image.width != entry.width || image.height != entry.height) {
        std::fprintf(stderr, "zekal8-resgen: %s %d drawn %d x %d, not %d x %d\n", entry.type.c_str(), entry.id,
                     image.width, image.height, entry.width, entry.height);
        return 1;
      }
      if (!resgen::WritePicture(image, entry.extension, path)) {
        std::fprintf(stderr, "zekal8-resgen: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zekal8-resgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
