// The overlay font: each text rendered once into a texture of its glyphs, drawn as a quad.
#include "platform/gfx/text_font.h"

#include <algorithm>

#include "platform/gfx/device.h"
#include "platform/gfx/device_core.h"
#include "platform/gfx/texture.h"

namespace platform::gfx {
namespace {

// Texts kept as textures; the least recently drawn beyond these go.
constexpr std::size_t kKeptTexts = 128;

// The glyphs cut to what one texture can hold: a wider texture would not be made at all, and the
// text would draw as a solid bar.
Image FittedToATexture(Image glyphs) {
  const int largest = LargestTextureSize();
  if (largest <= 0 || (glyphs.width <= largest && glyphs.height <= largest)) return glyphs;
  Image cut(std::min(glyphs.width, largest), std::min(glyphs.height, largest));
  for (int y = 0; y < cut.height; ++y) {
    std::copy_n(glyphs.pixels.begin() + std::ptrdiff_t(y) * glyphs.width, cut.width,
                cut.pixels.begin() + std::ptrdiff_t(y) * cut.width);
  }
  return cut;
}

}  // namespace

std::unique_ptr<Font> CreateFont(Device& device, const platform::Font& face) {
  return std::unique_ptr<Font>(new Font(device.Core(), face));
}

Font::Font(std::shared_ptr<DeviceCore> core, const platform::Font& face) : core_(std::move(core)), face_(face) {}

Font::~Font() = default;

const Texture* Font::TextTexture(const std::string& text) {
  auto it = cache_.find(text);
  if (it != cache_.end()) {
    used_.splice(used_.begin(), used_, it->second.age);
    return it->second.texture.get();
  }
  const Image glyphs = FittedToATexture(RenderTextLine(face_, text));
  if (glyphs.width <= 0 || glyphs.height <= 0) return nullptr;
  std::unique_ptr<Texture> texture = MakeTexture(core_, glyphs);
  used_.push_front(text);
  Entry& entry = cache_[text];
  entry.texture = std::move(texture);
  entry.age = used_.begin();
  while (used_.size() > kKeptTexts) {
    cache_.erase(used_.back());
    used_.pop_back();
  }
  return entry.texture.get();
}

void Font::DrawText(std::uint32_t color, const std::string& text, const Rect& rect, std::uint32_t /*format*/) {
  core_->DrawCall();
  if (text.empty() || rect.Right <= rect.Left || rect.Bottom <= rect.Top || !core_->Enter()) return;
  const Texture* texture = TextTexture(text);
  if (texture == nullptr) return;
  const Texture& glyphs = *texture;
  // The glyphs from the rectangle's top-left corner, clipped to the rectangle.
  const float x0 = float(rect.Left), y0 = float(rect.Top);
  const float x1 = float(std::min(rect.Right, rect.Left + glyphs.Width()));
  const float y1 = float(std::min(rect.Bottom, rect.Top + glyphs.Height()));
  const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const Vector2 texels[4] = {{0, 0}, {x1 - x0, 0}, {x1 - x0, y1 - y0}, {0, y1 - y0}};
  core_->Enter();  // making the texture may have switched the binding
  DrawFlatQuad(*core_, glyphs, corners, texels, color, false);
}

}  // namespace platform::gfx
