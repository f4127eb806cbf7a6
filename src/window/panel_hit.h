// Hit tests and places of the sprite panels' areas, in view pixels.
#pragma once

#include "engine/sprite.h"
#include "shared/value_types.h"

// Left < X < Right and Top < Y < Bottom: the edges do not count.
inline bool StrictlyInside(const Rect& r, double X, double Y) { return r.Left < X && X < r.Right && r.Top < Y && Y < r.Bottom; }

// A point at an offset from a panel's place, rounded to single precision as the sprites store it.
inline Vec2 OnPanel(const Cls_Sprite& panel, double dx, double dy) {
  const Vec2 t = panel.Translate();
  return Vec2{t.x + dx, t.y + dy};
}

// Whether the sprite stands exactly at that point.
inline bool StandsAt(const Cls_Sprite& sprite, const Vec2& p) {
  const Vec2 at = sprite.Translate();
  return double(at.x) == double(p.x) && double(at.y) == double(p.y);
}
