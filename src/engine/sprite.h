// Cls_Sprite: a picture, or a rectangle of a picture sheet, drawn over the table view in 2-D:
// placed in view pixels, optionally rotated about a centre, tinted, shown or hidden.
//
// A sprite starts with every field zero: hidden, an empty rectangle, no texture. Its placement
// can be set before it has a texture: the window's set-up lays sprites out first, the loading
// gives them their textures afterwards. A sprite without a texture draws nothing.
//
// The texture is made from the picture's bytes when the sprite is first drawn: most sprites
// (panels, banners) are hidden at the table, and their pictures need not be decoded or held
// until they show. The pixels drawn are the same either way.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "shared/value_types.h"

namespace platform::gfx {
class Device;
struct DeviceCore;
class SpriteBatch;
class Texture;
struct Rect;
struct Vector2;
}  // namespace platform::gfx

class Cls_Sprite {
 public:
  // Keeps the device; SpriteRect's Right and Bottom := the width and height rounded (Left and Top
  // stay), Translate := (SpriteLeft, SpriteTop), scaling (1, 1), no rotation, TransparentColor :=
  // SpriteColor, and a texture of the picture's bytes (copied 1:1, so SpriteRect addresses the
  // picture's pixels). Visible is not touched. Without a device the sprite gets no texture; bytes
  // that are no picture file throw, with the fields already set and the picture and texture of
  // the same device before kept. The bytes are copied; the texture is made on the first draw,
  // and a picture that then does not decode leaves the texture before in place.
  void Setup(std::span<const std::uint8_t> TexSrc, Single SpriteLeft, Single SpriteTop, Single SpriteWidth,
             Single SpriteHeight, std::uint32_t SpriteColor, platform::gfx::Device* inD3DDevice8);
  // Draws the sprite through the batch with its colour (or the flashing colour); a sprite without
  // a texture draws nothing.
  void Draw(platform::gfx::SpriteBatch& inSprite);
  // The same, with a source rectangle longer than the picture is wide drawn in full: the
  // picture's columns repeat along the sprite (a guide line longer than its picture).
  void DrawRepeatedAcross(platform::gfx::SpriteBatch& inSprite);
  // The rectangle of the viewport's pixels that Draw may touch, an empty one when it draws
  // nothing; false when no such bound can be had.
  bool ScreenBounds(platform::gfx::Rect& bounds) const;
  // Whether it draws a picture: a texture made, or a picture waiting to be made one.
  bool HasTexture() const { return texture_ != nullptr || texturePending_; }
  // Whether the texture has been made (the sprite was drawn since its set-up).
  bool TextureMade() const { return texture_ != nullptr; }
  // Stands for the picture the sprite draws, null when none: a new set-up is a new handle.
  const void* TextureHandle() const { return picture_.get(); }
  // Releases the texture (and the device with it).
  void ReleaseTexture();

  // Shown or hidden; stored as a 16-bit flag, true = -1.
  bool Visible() const { return visible_ != 0; }
  void Visible(bool bVal) { visible_ = bVal ? -1 : 0; }

  // Rotation in radians about RotationCentern; a positive angle turns the sprite
  // counter-clockwise on screen.
  Single RotationAngle() const { return rotationAngle_; }
  void RotationAngle(Single vNewValue) { rotationAngle_ = vNewValue; }
  // Rotation centre, in pixels from the source rectangle's top-left corner.
  Vec2 RotationCentern() const { return rotationCentern_; }
  void RotationCentern(const Vec2& vNewValue) { rotationCentern_ = vNewValue; }
  // View position, in pixels, of the source rectangle's top-left corner before rotation.
  Vec2 Translate() const { return translate_; }
  void Translate(const Vec2& vNewValue) { translate_ = vNewValue; }
  // ARGB colour the picture is multiplied by (-1, opaque white, draws it unchanged).
  std::uint32_t TransparentColor() const { return transparentColor_; }
  void TransparentColor(std::uint32_t vNewValue) { transparentColor_ = vNewValue; }
  // Source rectangle in the picture's pixels.
  const Rect& SpriteRect() const { return spriteRect_; }
  // The colour the last Draw used.
  std::uint32_t DrawColor() const { return drawColor_; }

  void SetSpriteRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    spriteRect_ = Rect{left, top, right, bottom};
  }
  void SetSpriteTranslate(Single x, Single y) { translate_ = Vec2{x, y}; }

  // Whether the point lies in the box from Translate with SpriteRect's Right and Bottom as width
  // and height, edges included. Rotation and Visible are not consulted.
  bool UnderCursor(Single CurX, Single CurY) const;

  // Flashing between two colours at a rate; the drawing takes the colour from them while set.
  void SetupColorFlashing(const ColorValue& Clr1, const ColorValue& Clr2, Single Freq);
  void StopFlashingColors() { flashing_ = false; }
  bool StillFlashing() const { return flashing_; }

 private:
  // Calls `piece` for each piece of a sprite repeated across its picture (DrawRepeatedAcross), with
  // the piece's source rectangle, turning centre and place.
  void ForEachRepeatedPiece(const std::function<void(const platform::gfx::Rect& source, const platform::gfx::Vector2& centre,
                                                     const platform::gfx::Vector2& at)>& piece) const;
  // The colour between Clr1 and Clr2 for the moment: (sin(t Freq) + 1) / 2 of the way, t the
  // seconds since midnight.
  std::uint32_t UpdateFlashColor() const;
  // The texture of the kept picture, made once while the device can be used.
  void MakeTexture();

  std::shared_ptr<platform::gfx::DeviceCore> device_;
  // The picture file's bytes, kept; the texture is made from them once (texturePending_).
  std::shared_ptr<const std::vector<std::uint8_t>> picture_;
  bool texturePending_ = false;
  std::shared_ptr<platform::gfx::Texture> texture_;
  Rect spriteRect_{};
  Vec2 rotationCentern_{};
  Single rotationAngle_{};
  Vec2 scaling_{};  // (1, 1) once set up
  Vec2 translate_{};
  std::uint32_t transparentColor_ = 0;
  std::uint32_t drawColor_ = 0;
  std::int16_t visible_ = 0;
  bool flashing_ = false;
  ColorValue clr1_{}, clr2_{};
  Single freq_{};
};
