// The engine's value types as the 3D device's records and back (single-precision either way, so
// the conversions are exact).
#pragma once

#include "platform/gfx/gfx_types.h"
#include "shared/value_types.h"

// Overloads picked by argument type copy the engine's vectors, colours, rectangles and matrices
// field by field into the device's structs; only matrices also come back.
inline platform::gfx::Vector3 ToGfx(const Vec3& v) { return {v.x.Float(), v.y.Float(), v.z.Float()}; }
inline platform::gfx::Vector2 ToGfx(const Vec2& v) { return {v.x.Float(), v.y.Float()}; }
inline platform::gfx::Vector4 ToGfx(const Vec4& v) { return {v.x.Float(), v.y.Float(), v.z.Float(), v.w.Float()}; }
inline platform::gfx::Color ToGfx(const ColorValue& c) { return {c.r.Float(), c.g.Float(), c.b.Float(), c.a.Float()}; }
// Right and Bottom stay edge coordinates; they are not turned into a width and height.
inline platform::gfx::Rect ToGfx(const Rect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// Row and column keep their places, with no transpose, and the loops fill all sixteen elements.
inline platform::gfx::Matrix ToGfx(const Matrix4& m) {
  platform::gfx::Matrix out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out.m[r][c] = m.At(r, c).Float();
  }
  return out;
}

inline Matrix4 FromGfx(const platform::gfx::Matrix& m) {
  Matrix4 out{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out.At(r, c) = m.m[r][c];
  }
  return out;
}
