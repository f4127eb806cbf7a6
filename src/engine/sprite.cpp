// Cls_Sprite: hit test and colour flashing.
#include "engine/sprite.h"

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
