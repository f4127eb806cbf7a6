// The engine's own small vector helpers (beside the library operations of vector_math.h).
#pragma once

#include "shared/value_types.h"

inline Vec2 MakeVector2(Single x, Single y) { return {x, y}; }
inline Vec3 MakeVector3(Single x, Single y, Single z) { return {x, y, z}; }
// Also builds colours from four numbers.
inline Vec4 MakeVector4(Single x, Single y, Single z, Single w) { return {x, y, z, w}; }

// p.y*q.y + p.x*q.x + p.z*q.z, summed in this order in double precision, rounded to single.
Single Vector3Dot(const Vec3& p, const Vec3& q);

// (v.x*s, v.y*s, v.z*s), each product rounded to single.
Vec3 Vector3Scale(const Vec3& v, Single s);

// 1 when p or q has length 0; else Vector3Dot(p, q) / (|p| * |q|), rounded to single.
Single CosAngleBetween(const Vec3& p, const Vec3& q);
