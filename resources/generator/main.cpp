// zekal8-resgen: draws the program's pictures into <out>/<TYPE>/<id>.<ext>.
#include <cstdio>
#include <filesystem>

#include "encoders.h"
#include "pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zekal8-resgen <output folder>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  for (const resgen::PictureSource& picture : resgen::AllPictures()) {
    const std::filesystem::path folder = out / picture.type;
    std::filesystem::create_directories(folder);
    const std::string path = (folder / (std::to_string(picture.id) + "." + picture.extension)).string();
    const platform::Image image = picture.draw();
    bool ok = false;
    if (picture.extension == "jpg") ok = resgen::WriteJpeg(image, path);
    if (picture.extension == "bmp") ok = resgen::WriteBmp(image, path);
    if (picture.extension == "gif") ok = resgen::WriteGif(image, path);
    if (picture.extension == "png") ok = resgen::WritePng(image, path);
    if (picture.extension == "ico") ok = resgen::WriteIco(image, path);
    if (!ok) {
      std::fprintf(stderr, "zekal8-resgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
