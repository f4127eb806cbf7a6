// The sprite batch: pictures drawn flat over the view in its pixels, between Begin and End.
//
// Contract:
// - Draw places the source rectangle's pixel at offset p (from the rectangle's top-left corner)
//   at translation + centre + R(rotation) (scaling * p - centre), in view pixels with y pointing
//   down, where R(a) maps (x, y) to (x cos a + y sin a, -x sin a + y cos a): a positive angle
//   turns the sprite counter-clockwise on the screen.
// - Texels outside the picture are transparent: a source rectangle reaching past the picture
//   draws only the part over it. The picture is multiplied by the colour (packed ARGB, alpha
//   included) and blended over the frame by its alpha. Later draws cover earlier ones.
// - Begin inside a batch, End outside one, and Draw outside one fail with InvalidCall. A draw
//   with no texture (or one made by another device) draws nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/gfx_types.h"

namespace platform::gfx {

struct DeviceCore;
class Device;
class Texture;

class SpriteBatch {
 public:
  void Begin();
  // Any of the pointers may be null: the whole picture, scaling (1, 1), centre (0, 0),
  // translation (0, 0).
  void Draw(const Texture* texture, const Rect* source, const Vector2* scaling, const Vector2* rotationCenter,
            float rotation, const Vector2* translation, std::uint32_t color);
  void End();
  bool IsOpen() const { return open_; }
  // The rectangle of view pixels that Draw with these arguments may touch (an empty one when it
  // draws nothing); false when no such bound can be had.
  static bool Bounds(const Texture* texture, const Rect* source, const Vector2* scaling,
                     const Vector2* rotationCenter, float rotation, const Vector2* translation, Rect& bounds);

 private:
  friend std::unique_ptr<SpriteBatch> CreateSprite(Device& device);
  explicit SpriteBatch(std::shared_ptr<DeviceCore> core) : core_(std::move(core)) {}
  std::shared_ptr<DeviceCore> core_;
  bool open_ = false;
};

std::unique_ptr<SpriteBatch> CreateSprite(Device& device);

}  // namespace platform::gfx
