// Picture decoding through SDL2_image; icon and cursor files keep their hot spot.
#include "platform/ui/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>

namespace platform {
namespace {

// Turns encoded picture bytes into RGBA images through SDL surfaces, and writes images out as PNG.
// LoadPicture only reads the file; LoadPictureFromMemory decodes it, converts the surface with
// ToImage, looks for a hot spot and wraps the result in a Picture. A failed load returns an empty
// Picture and leaves its reason in this string, which a later success does not clear, so read it
// straight after a failure.
std::string g_lastError;

// The first image's hot spot of a cursor file (type 2); -1 for anything else.
void CursorHotSpot(std::span<const std::uint8_t> b, int& x, int& y) {
  x = y = -1;
  // 22 bytes are the 6-byte header and the first 16-byte directory entry. The type must be checked
  // because icon files use the same entry bytes for other values.
  if (b.size() < 22 || b[0] != 0 || b[1] != 0 || b[2] != 2 || b[3] != 0) return;
  // Low byte first: 0x10 then 0x01 gives 272.
  x = b[10] | b[11] << 8;
  y = b[12] | b[13] << 8;
}

// The surface's pixels as RGBA bytes; a surface decoded in that format already is copied as it
// stands, without a converted copy in between.
Image ToImage(SDL_Surface* s) {
  // A surface with a colour key needs the conversion even in the right format, so that its keyed
  // pixels become transparent.
  const bool asItStands = s->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_HasColorKey(s);
  SDL_Surface* rgba = asItStands ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  Image image;
  // The width of 0 tells LoadPictureFromMemory that the conversion failed.
  if (rgba == nullptr) return image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, in bytes, because a surface may pad them.
    const auto* row = reinterpret_cast<const Rgba*>(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch);
    std::copy(row, row + rgba->w, image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w);
  }
  SDL_UnlockSurface(rgba);
  // Only the converted copy is freed here; s stays the caller's.
  if (!asItStands) SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

Picture::Picture(Image image, int hotX, int hotY) {
  auto data = std::make_shared<Data>();
  // Each negative coordinate falls back to the centre on its own: 16 for a width of 32.
  data->hotX = hotX >= 0 ? hotX : image.width / 2;
  data->hotY = hotY >= 0 ? hotY : image.height / 2;
  data->image = std::move(image);
  data_ = std::move(data);
}

const Image& Picture::Pixels() const {
  // Gives an empty Picture something lasting to refer to. For a loaded one the reference holds
  // only while some handle shares the data.
  static const Image empty;
  return data_ ? data_->image : empty;
}

Picture LoadPictureFromMemory(std::span<const std::uint8_t> bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes IMG_Load_RW close rw, also when decoding fails.
  SDL_Surface* surface = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
  if (surface == nullptr) {
    g_lastError = std::string("cannot decode picture: ") + IMG_GetError();
    return {};
  }
  Image image = ToImage(surface);
  SDL_FreeSurface(surface);
  if (image.width == 0) {
    g_lastError = "cannot convert picture";
    return {};
  }
  int hotX = -1, hotY = -1;
  CursorHotSpot(bytes, hotX, hotY);
  return Picture(std::move(image), hotX, hotY);
}

Picture LoadPicture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    g_lastError = "cannot open picture file " + path;
    return {};
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadPictureFromMemory(bytes);
}

std::string LastPictureError() { return g_lastError; }

bool IsPictureFile(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) return false;
  // Each test puts the read position back, so they can run in turn on one stream.
  const bool known = IMG_isPNG(rw) || IMG_isJPG(rw) || IMG_isBMP(rw) || IMG_isGIF(rw) || IMG_isICO(rw) || IMG_isCUR(rw);
  SDL_RWclose(rw);
  return known;
}

bool SavePng(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0) return false;
  // The surface borrows the image's pixels, which are only read, and freeing it leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(image.pixels.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (s == nullptr) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace platform
