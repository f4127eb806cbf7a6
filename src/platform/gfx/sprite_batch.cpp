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

namespace {

// The quad Draw draws: its corners in view pixels and their texels; false when it draws nothing.
bool SpriteQuad(const Texture& texture, const Rect* source, const Vector2* scaling, const Vector2* rotationCenter,
                float rotation, const Vector2* translation, Vector2 corners[4], Vector2 texels[4]) {
  const Rect whole{0, 0, texture.Width(), texture.Height()};
  const Rect src = source != nullptr ? *source : whole;
  // Only the part of the rectangle over the picture has texels to show.
  const float l = float(std::max(src.Left, 0)), t = float(std::max(src.Top, 0));
  const float r = float(std::min(src.Right, texture.Width())), b = float(std::min(src.Bottom, texture.Height()));
  if (l >= r || t >= b) return false;
  const Vector2 s = scaling != nullptr ? *scaling : Vector2{1, 1};
  const Vector2 c = rotationCenter != nullptr ? *rotationCenter : Vector2{};
  const Vector2 at = translation != nullptr ? *translation : Vector2{};
  const float cs = std::cos(rotation), sn = std::sin(rotation);
  const Vector2 ends[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
  for (int k = 0; k < 4; ++k) {
    texels[k] = ends[k];
    // Offset from the source rectangle's corner, scaled, turned about the centre.
    const float px = (texels[k].x - float(src.Left)) * s.x - c.x, py = (texels[k].y - float(src.Top)) * s.y - c.y;
    corners[k] = {at.x + c.x + px * cs + py * sn, at.y + c.y - px * sn + py * cs};
  }
  return true;
}

// The pixels a bound of corners is widened by on each side, and the farthest bound taken.
constexpr int kBoundsMargin = 2;
constexpr float kFarthestBound = 1e6f;

}  // namespace

bool SpriteBatch::Bounds(const Texture* texture, const Rect* source, const Vector2* scaling,
                         const Vector2* rotationCenter, float rotation, const Vector2* translation, Rect& bounds) {
  bounds = Rect{};
  Vector2 corners[4], texels[4];
  if (texture == nullptr ||
      !SpriteQuad(*texture, source, scaling, rotationCenter, rotation, translation, corners, texels)) {
    return true;
  }
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Vector2& p : corners) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  for (float v : {x0, y0, x1, y1}) {
    if (!(std::fabs(v) < kFarthestBound)) return false;
  }
  bounds = Rect{static_cast<std::int32_t>(std::floor(x0)) - kBoundsMargin,
                static_cast<std::int32_t>(std::floor(y0)) - kBoundsMargin,
                static_cast<std::int32_t>(std::ceil(x1)) + kBoundsMargin,
                static_cast<std::int32_t>(std::ceil(y1)) + kBoundsMargin};
  return true;
}

void SpriteBatch::Draw(const Texture* texture, const Rect* source, const Vector2* scaling,
                       const Vector2* rotationCenter, float rotation, const Vector2* translation,
                       std::uint32_t color) {
  if (!open_) throw Error(Result::InvalidCall, "a sprite drawn outside the batch");
  // No texture, or one of a device released since, has nothing to show.
  if (texture == nullptr || texture->Owner() != core_.get()) return;
  core_->DrawCall();
  Vector2 corners[4], texels[4];
  if (!SpriteQuad(*texture, source, scaling, rotationCenter, rotation, translation, corners, texels) ||
      !core_->Enter()) {
    return;
  }
  const Vector2 s = scaling != nullptr ? *scaling : Vector2{1, 1};
  const Vector2 at = translation != nullptr ? *translation : Vector2{};
  // Unturned, unscaled and on whole pixels every pixel centre meets a texel centre, where linear
  // filtering gives exactly the nearest texel: the cheaper filter draws the same.
  const bool aligned = rotation == 0 && s.x == 1 && s.y == 1 && at.x == std::floor(at.x) && at.y == std::floor(at.y);
  DrawFlatQuad(*core_, *texture, corners, texels, color, !aligned);
}

}  // namespace platform::gfx
