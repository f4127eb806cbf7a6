// Cls_Sprite: set-up with its texture, drawing, hit test and colour flashing.
#include "engine/sprite.h"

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
  texture_.reset();
  picture_.reset();
  device_.reset();
  if (inD3DDevice8 == nullptr) return;
  if (!platform::IsPictureFile(TexSrc)) throw gfx::Error(gfx::Result::InvalidCall, "not a picture file");
  device_ = inD3DDevice8->Core();
  picture_ = std::make_shared<const std::vector<std::uint8_t>>(TexSrc.begin(), TexSrc.end());
}

void Cls_Sprite::ReleaseTexture() {
  texture_.reset();
  picture_.reset();
  device_.reset();
}

void Cls_Sprite::MakeTexture() {
  if (texture_ || !picture_ || !device_) return;
  try {
    texture_ = gfx::CreateTextureFromMemory(device_, *picture_);
  } catch (const gfx::Error& e) {
    // A lost device tries again on a later draw; bytes that do not decode never will.
    if (e.code == gfx::Result::InvalidCall) picture_.reset();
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
