// Textures of the 3D device, made from pictures decoded in memory.
//
// A texture holds the picture's pixels at its own size, straight (not premultiplied) alpha,
// top row first: texture coordinate (0, 0) is the picture's top-left corner and (1, 1) its
// bottom-right one. A texture belongs to the device that made it and is drawn only by it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/ui/picture.h"

namespace platform::gfx {

struct DeviceCore;
class Device;

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The picture's size in pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Used by the device.
  std::uint32_t Name() const { return name_; }
  const DeviceCore* Owner() const { return core_.get(); }
  // The filters last set on the texture (TextureFilter::), 0 before the first draw.
  mutable std::uint32_t minFilter = 0, magFilter = 0;
  // Whether the texture repeats (true) or clamps at its edges, as last set.
  mutable int repeats = -1;

 private:
  friend std::unique_ptr<Texture> MakeTexture(const std::shared_ptr<DeviceCore>& core, const Image& image);
  Texture(std::shared_ptr<DeviceCore> core, std::uint32_t name, int width, int height);
  std::shared_ptr<DeviceCore> core_;
  std::uint32_t name_;
  int width_, height_;
};

// A texture of the image's pixels. Throws Error(InvalidCall) for an empty image.
std::unique_ptr<Texture> CreateTexture(Device& device, const Image& image);
// A texture of a picture file's bytes (PNG, JPEG, BMP, GIF), decoded in memory. Throws
// Error(InvalidCall) when the bytes are no picture.
std::unique_ptr<Texture> CreateTextureFromMemory(Device& device, std::span<const std::uint8_t> bytes);
// The same on a device's core, for an object that makes its texture after set-up and may outlive
// the Device object; throws Error(DeviceLost) when the device has been released.
std::unique_ptr<Texture> CreateTextureFromMemory(const std::shared_ptr<DeviceCore>& core,
                                                 std::span<const std::uint8_t> bytes);

}  // namespace platform::gfx
