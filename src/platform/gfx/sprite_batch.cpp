// The sprite batch: each sprite one quad, placed, turned and tinted.
#include "platform/gfx/sprite_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/device.h"
#include "platform/gfx/device_core.h"
#include "platform/gfx/texture.h"

namespace platform::gfx {

std::unique_ptr<SpriteBatch> CreateSprite(Device& device) {
  return std::unique_ptr<SpriteBatch>(new SpriteBatch(device.Core()));
}

void SpriteBatch::Begin() {
  if (open_) throw Error(Result::InvalidCall, "the sprite batch is open already");
  open_ = true;
  ++MutableCounters().batchesBegun;
}

void SpriteBatch::End() {
  if (!open_) throw Error(Result::InvalidCall, "the sprite batch is not open");
  open_ = false;
  ++MutableCounters().batchesEnded;
}

void SpriteBatch::Draw(const Texture* texture, const Rect* source, const Vector2* scaling,
                       const Vector2* rotationCenter, float rotation, const Vector2* translation,
                       std::uint32_t color) {
  if (!open_) throw Error(Result::InvalidCall, "a sprite drawn outside the batch");
  // No texture, or one of a device released since, has nothing to show.
  if (texture == nullptr || texture->Owner() != core_.get()) return;
  core_->DrawCall();
  const Rect whole{0, 0, texture->Width(), texture->Height()};
  const Rect src = source != nullptr ? *source : whole;
  // Only the part of the rectangle over the picture has texels to show.
  const float l = float(std::max(src.Left, 0)), t = float(std::max(src.Top, 0));
  const float r = float(std::min(src.Right, texture->Width())), b = float(std::min(src.Bottom, texture->Height()));
  if (l >= r || t >= b || !core_->Enter()) return;
  const Vector2 s = scaling != nullptr ? *scaling : Vector2{1, 1};
  const Vector2 c = rotationCenter != nullptr ? *rotationCenter : Vector2{};
  const Vector2 at = translation != nullptr ? *translation : Vector2{};
  const float cs = std::cos(rotation), sn = std::sin(rotation);
  const Vector2 texels[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
  Vector2 corners[4];
  for (int k = 0; k < 4; ++k) {
    // Offset from the source rectangle's corner, scaled, turned about the centre.
    const float px = (texels[k].x - float(src.Left)) * s.x - c.x, py = (texels[k].y - float(src.Top)) * s.y - c.y;
    corners[k] = {at.x + c.x + px * cs + py * sn, at.y + c.y - px * sn + py * cs};
  }
  // Unturned, unscaled and on whole pixels every pixel centre meets a texel centre, where linear
  // filtering gives exactly the nearest texel: the cheaper filter draws the same.
  const bool aligned = rotation == 0 && s.x == 1 && s.y == 1 && at.x == std::floor(at.x) && at.y == std::floor(at.y);
  DrawFlatQuad(*core_, *texture, corners, texels, color, !aligned);
}

}  // namespace platform::gfx
