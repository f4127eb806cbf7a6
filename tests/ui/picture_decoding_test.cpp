// Decoding pictures in memory: every pixel comes out as the file holds it, whether the decoder's
// format is taken as it stands (RGBA) or converted (RGB).
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "platform/ui/picture.h"

using namespace platform;

namespace {

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(SDL_RWsize(rw)));
  SDL_RWread(rw, bytes.data(), 1, bytes.size());
  SDL_RWclose(rw);
  return bytes;
}

// A 7 x 3 image of distinct colours; translucent and fully transparent pixels where asked.
Image Sample(bool translucent) {
  Image image(7, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) {
      const int alpha = !translucent ? 255 : (x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? 90 : 255;
      image.At(x, y) = MakeRgba(30 * x + 7, 80 * y + 3, 11 * x * y, alpha);
    }
  }
  return image;
}

TEST(PictureDecodingTest, EveryPixelComesOutAsTheFileHoldsIt) {
  TempDir dir;
  // RGBA PNG: straight alpha, the colour of a fully transparent pixel kept.
  const Image rgba = Sample(true);
  ASSERT_TRUE(SavePng(rgba, dir.File("rgba.png")));
  const Picture fromPng = LoadPictureFromMemory(FileBytes(dir.File("rgba.png")));
  ASSERT_EQ(fromPng.Width(), 7);
  ASSERT_EQ(fromPng.Height(), 3);
  EXPECT_EQ(fromPng.Pixels().pixels, rgba.pixels);
  // A 24-bit BMP of the opaque sample: converted, alpha 255.
  const Image opaque = Sample(false);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 24, SDL_PIXELFORMAT_BGR24);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) {
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + 3 * x;
      p[0] = std::uint8_t(BlueOf(opaque.At(x, y)));
      p[1] = std::uint8_t(GreenOf(opaque.At(x, y)));
      p[2] = std::uint8_t(RedOf(opaque.At(x, y)));
    }
  }
  ASSERT_EQ(SDL_SaveBMP(s, dir.File("rgb.bmp").c_str()), 0);
  SDL_FreeSurface(s);
  const Picture fromBmp = LoadPictureFromMemory(FileBytes(dir.File("rgb.bmp")));
  EXPECT_EQ(fromBmp.Pixels().pixels, opaque.pixels);
}

}  // namespace
