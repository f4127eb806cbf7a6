// Pictures: decoded images (BMP, JPEG, GIF, PNG, ICO) held as straight RGBA pixels.
//
// A Picture is a cheap handle: copies share the same pixels, which never change after loading.
// An empty Picture (Handle() 0) stands for "no picture".
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// One pixel: red in the lowest byte, then green, blue and alpha (RGBA bytes in memory order).
using Rgba = std::uint32_t;

constexpr Rgba MakeRgba(int r, int g, int b, int a = 255) {
  return static_cast<Rgba>(r & 255) | static_cast<Rgba>(g & 255) << 8 | static_cast<Rgba>(b & 255) << 16 |
         static_cast<Rgba>(a & 255) << 24;
}
constexpr int RedOf(Rgba p) { return static_cast<int>(p & 255); }
constexpr int GreenOf(Rgba p) { return static_cast<int>(p >> 8 & 255); }
constexpr int BlueOf(Rgba p) { return static_cast<int>(p >> 16 & 255); }
constexpr int AlphaOf(Rgba p) { return static_cast<int>(p >> 24 & 255); }

// A colour as the window code writes it: 0x00BBGGRR (RGB(r, g, b)).
using OleColor = std::uint32_t;
constexpr OleColor RGB(int r, int g, int b) {
  return static_cast<OleColor>(r & 255) | static_cast<OleColor>(g & 255) << 8 | static_cast<OleColor>(b & 255) << 16;
}
// The opaque pixel of such a colour.
constexpr Rgba RgbaOf(OleColor c) { return (c & 0xFFFFFF) | 0xFF000000u; }

// A plain RGBA image of whole pixels.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // row-major, width * height

  Image() = default;
  Image(int w, int h, Rgba fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  Rgba At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class Picture {
 public:
  Picture() = default;
  explicit Picture(Image image, int hotX = -1, int hotY = -1);

  // Non-zero while a picture is held.
  std::uintptr_t Handle() const { return reinterpret_cast<std::uintptr_t>(data_.get()); }
  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const Picture& other) const { return data_ == other.data_; }
  int Width() const { return data_ ? data_->image.width : 0; }   // pixels
  int Height() const { return data_ ? data_->image.height : 0; } // pixels
  const Image& Pixels() const;
  // Hot spot of a pointer made from this picture (the centre unless the file gave one).
  int HotX() const { return data_ ? data_->hotX : 0; }
  int HotY() const { return data_ ? data_->hotY : 0; }

 private:
  struct Data {
    Image image;
    int hotX = 0, hotY = 0;
  };
  std::shared_ptr<const Data> data_;
};

// Loads a picture file (the format is taken from its content). An empty Picture when the file
// cannot be read or decoded; LastPictureError() then says why.
Picture LoadPicture(const std::string& path);
Picture LoadPictureFromMemory(std::span<const std::uint8_t> bytes);
std::string LastPictureError();
// Whether the bytes begin as a picture file LoadPictureFromMemory reads (PNG, JPEG, BMP, GIF,
// icon or cursor); nothing is decoded.
bool IsPictureFile(std::span<const std::uint8_t> bytes);

// Writes an image as a PNG file; false on failure.
bool SavePng(const Image& image, const std::string& path);

}  // namespace platform
