// The engine's single-precision value types.
//
// Table coordinates: origin at the centre of the cloth, x along the long side (positive to the
// right of the view), y across (positive toward the top of the view), z perpendicular to the cloth
// (positive away from the viewer). One unit is one pixel of the 800 x 436 view.
#pragma once

#include <cstdint>

#include "shared/single.h"

struct Vec2 {
  Single x, y;
};

struct Vec3 {
  Single x, y, z;
};

struct Vec4 {
  Single x, y, z, w;
};

// Row-major 4 x 4 matrix on row vectors: a point p becomes p * M, the translation stands in the
// fourth row (_41, _42, _43), and A * B applies A first, then B.
struct Matrix4 {
  Single _11, _12, _13, _14;
  Single _21, _22, _23, _24;
  Single _31, _32, _33, _34;
  Single _41, _42, _43, _44;

  // Element at row r, column c (both 0..3).
  Single& At(int r, int c) { return this->*kCells[r * 4 + c]; }
  const Single& At(int r, int c) const { return this->*kCells[r * 4 + c]; }

 private:
  static constexpr Single Matrix4::*kCells[16] = {
      &Matrix4::_11, &Matrix4::_12, &Matrix4::_13, &Matrix4::_14, &Matrix4::_21, &Matrix4::_22,
      &Matrix4::_23, &Matrix4::_24, &Matrix4::_31, &Matrix4::_32, &Matrix4::_33, &Matrix4::_34,
      &Matrix4::_41, &Matrix4::_42, &Matrix4::_43, &Matrix4::_44};
};

struct ColorValue {
  Single r, g, b, a;
};

// Rectangle in whole pixels: sprite source rectangles, text cells and hit areas.
struct Rect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

static_assert(sizeof(Vec3) == 12 && sizeof(Matrix4) == 64, "records are stored with these sizes");
