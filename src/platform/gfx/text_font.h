// The overlay font of the 3D device: text drawn over the view with a toolkit font.
//
// DrawText lays one line of text out from the rectangle's top-left corner (format 0: left and
// top aligned, no wrapping) and clips it to the rectangle; the glyphs take the colour (packed
// ARGB, alpha included) and are blended over the frame. Texts are kept as textures between
// frames while they are drawn, so an unchanged text costs one quad.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gfx/gfx_types.h"
#include "platform/ui/font.h"

namespace platform::gfx {

struct DeviceCore;
class Device;
class Texture;

class Font {
 public:
  ~Font();
  // Draws the text; other format flags than 0 are not supported and draw as 0.
  void DrawText(std::uint32_t color, const std::string& text, const Rect& rect, std::uint32_t format);
  const platform::Font& Face() const { return face_; }

 private:
  friend std::unique_ptr<Font> CreateFont(Device& device, const platform::Font& face);
  Font(std::shared_ptr<DeviceCore> core, const platform::Font& face);
  struct Entry {
    std::unique_ptr<Texture> texture;
    std::list<std::string>::iterator age;  // place in the use order
  };
  const Texture* TextTexture(const std::string& text);  // nullptr when it has no glyphs
  std::shared_ptr<DeviceCore> core_;
  platform::Font face_;
  std::unordered_map<std::string, Entry> cache_;
  std::list<std::string> used_;  // most recently drawn first
};

std::unique_ptr<Font> CreateFont(Device& device, const platform::Font& face);

}  // namespace platform::gfx
