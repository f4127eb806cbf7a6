// Cls_Sprite: set-up with its texture, drawing, hit test and colour flashing.
#include "engine/sprite.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/gfx_convert.h"
#include "platform/gfx/device.h"
#include "platform/gfx/gfx_math.h"
#include "platform/gfx/sprite_batch.h"
#include "platform/gfx/texture.h"
#include "platform/ui/picture.h"
#include "shared/rounding.h"

namespace gfx = platform::gfx;

void Cls_Sprite::Setup(std::span<const std::uint8_t> TexSrc, Single SpriteLeft, Single SpriteTop, Single SpriteWidth,
                       Single SpriteHeight, std::uint32_t SpriteColor, gfx::Device* inD3DDevice8) {
  spriteRect_.Right = rounding::RoundInt32(SpriteWidth);
  spriteRect_.Bottom = rounding::RoundInt32(SpriteHeight);
  translate_ = Vec2{SpriteLeft, SpriteTop};
  scaling_ = Vec2{1, 1};
  rotationCentern_ = Vec2{0, 0};
  rotationAngle_ = 0;
  transparentColor_ = SpriteColor;
  if (inD3DDevice8 == nullptr) {
    ReleaseTexture();
    return;
  }
  // A picture of another device is of no use; one of this device stays when the new bytes are
  // no picture.
  if (device_ != inD3DDevice8->Core()) {
    texture_.reset();
    picture_.reset();
    texturePending_ = false;
  }
  device_ = inD3DDevice8->Core();
  if (!platform::IsPictureFile(TexSrc)) throw gfx::Error(gfx::Result::InvalidCall, "not a picture file");
  picture_ = std::make_shared<const std::vector<std::uint8_t>>(TexSrc.begin(), TexSrc.end());
  texturePending_ = true;
}

void Cls_Sprite::ReleaseTexture() {
  texture_.reset();
  picture_.reset();
  device_.reset();
  texturePending_ = false;
}

void Cls_Sprite::MakeTexture() {
  if (!texturePending_ || !picture_ || !device_) return;
  try {
    texture_ = gfx::CreateTextureFromMemory(device_, *picture_);
    texturePending_ = false;
  } catch (const gfx::Error& e) {
    // A lost device tries again on a later draw; bytes that do not decode never will, and the
    // texture before stays.
    if (e.code == gfx::Result::InvalidCall) texturePending_ = false;
  }
}

void Cls_Sprite::Draw(gfx::SpriteBatch& inSprite) {
  drawColor_ = flashing_ ? UpdateFlashColor() : transparentColor_;
  MakeTexture();
  if (!texture_) return;
  const gfx::Rect source = ToGfx(spriteRect_);
  const gfx::Vector2 scaling = ToGfx(scaling_), centre = ToGfx(rotationCentern_), at = ToGfx(translate_);
  inSprite.Draw(texture_.get(), &source, &scaling, &centre, rotationAngle_.Float(), &at, drawColor_);
}

void Cls_Sprite::ForEachRepeatedPiece(const std::function<void(const gfx::Rect& source, const gfx::Vector2& centre,
                                                                const gfx::Vector2& at)>& piece) const {
  if (!texture_ || texture_->Width() <= 0) return;
  const std::int32_t width = texture_->Width();
  const gfx::Vector2 scaling = ToGfx(scaling_), at = ToGfx(translate_), centre = ToGfx(rotationCentern_);
  const std::int32_t length = spriteRect_.Right - spriteRect_.Left;
  // Piece after piece, each of the picture's columns from where the last one ended. Each piece
  // turns about the same point as the whole: its centre moves back by the piece's offset along
  // the sprite, and its place forward by as much.
  for (std::int32_t done = 0; done < length;) {
    const std::int32_t column = ((spriteRect_.Left + done) % width + width) % width;
    const std::int32_t part = std::min(length - done, width - column);
    const float offset = float(done) * scaling.x;
    piece(gfx::Rect{column, spriteRect_.Top, column + part, spriteRect_.Bottom}, gfx::Vector2{centre.x - offset, centre.y},
          gfx::Vector2{at.x + offset, at.y});
    done += part;
  }
}

void Cls_Sprite::DrawRepeatedAcross(gfx::SpriteBatch& inSprite) {
  drawColor_ = flashing_ ? UpdateFlashColor() : transparentColor_;
  MakeTexture();
  const gfx::Vector2 scaling = ToGfx(scaling_);
  ForEachRepeatedPiece([&](const gfx::Rect& source, const gfx::Vector2& centre, const gfx::Vector2& at) {
    inSprite.Draw(texture_.get(), &source, &scaling, &centre, rotationAngle_.Float(), &at, drawColor_);
  });
}

bool Cls_Sprite::ScreenBounds(gfx::Rect& bounds) const {
  // Before its texture is made the picture's size is not known.
  if (texturePending_) return false;
  const gfx::Rect source = ToGfx(spriteRect_);
  const gfx::Vector2 scaling = ToGfx(scaling_), centre = ToGfx(rotationCentern_), at = ToGfx(translate_);
  if (!texture_ || source.Right - source.Left <= texture_->Width()) {
    return gfx::SpriteBatch::Bounds(texture_.get(), &source, &scaling, &centre, rotationAngle_.Float(), &at, bounds);
  }
  // Longer than its picture: the bound of every piece it may be drawn in when repeated across.
  bool ok = true, any = false;
  bounds = gfx::Rect{};
  ForEachRepeatedPiece([&](const gfx::Rect& pieceSource, const gfx::Vector2& pieceCentre, const gfx::Vector2& pieceAt) {
    gfx::Rect r;
    if (!gfx::SpriteBatch::Bounds(texture_.get(), &pieceSource, &scaling, &pieceCentre, rotationAngle_.Float(), &pieceAt, r)) {
      ok = false;
      return;
    }
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    bounds = any ? gfx::Rect{std::min(bounds.Left, r.Left), std::min(bounds.Top, r.Top), std::max(bounds.Right, r.Right),
                             std::max(bounds.Bottom, r.Bottom)}
                 : r;
    any = true;
  });
  return ok;
}

bool Cls_Sprite::UnderCursor(Single CurX, Single CurY) const {
  const double left = translate_.x, top = translate_.y;
  return left <= CurX && CurX <= left + spriteRect_.Right && top <= CurY && CurY <= top + spriteRect_.Bottom;
}

void Cls_Sprite::SetupColorFlashing(const ColorValue& Clr1, const ColorValue& Clr2, Single Freq) {
  clr1_ = Clr1;
  clr2_ = Clr2;
  freq_ = Freq;
  flashing_ = true;
}

std::uint32_t Cls_Sprite::UpdateFlashColor() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const double fraction = double(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000) / 1000;
  const Single t = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
  const double f = (std::sin(double(t) * double(freq_)) + 1) / 2;
  auto lerp = [f](Single a, Single b) { return float(double(a) + f * (double(b) - double(a))); };
  return gfx::PackColor({lerp(clr1_.r, clr2_.r), lerp(clr1_.g, clr2_.g), lerp(clr1_.b, clr2_.b), lerp(clr1_.a, clr2_.a)});
}
