// Vector and matrix operations of the engine.
//
// Each operation takes single-precision operands, computes in double precision and rounds each
// component of its result to single once; Vec3Dot, Vec3Length and Vec3LengthSq round their
// scalar result. Results are returned by value, so an output may be one of the inputs.
#pragma once

#include <cmath>

#include "engine/fixed_angles.h"
#include "shared/value_types.h"

// The small operations are inline: the collision pass calls them for every pair of balls.
inline Vec2 Vec2Subtract(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }

inline Vec3 Vec3Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 Vec3Subtract(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 Vec3Scale(const Vec3& v, Single s) { return {v.x * s, v.y * s, v.z * s}; }
inline Single Vec3Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Vec3Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Single Vec3Length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
inline Single Vec3LengthSq(const Vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
// v divided by its length; the zero vector gives the zero vector. Each component is divided by
// the double-precision length; no reciprocal is multiplied, which would round differently.
inline Vec3 Vec3Normalize(const Vec3& v) {
  const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (len == 0.0) return {0.0, 0.0, 0.0};
  return {v.x / len, v.y / len, v.z / len};
}
// v * M with the upper 3 x 3 part of M only (no translation).
Vec3 Vec3TransformNormal(const Vec3& v, const Matrix4& m);
// (v.x, v.y, v.z, 1) * M; x, y and z of the result (no division by w).
Vec3 Vec3Transform(const Vec3& v, const Matrix4& m);

Matrix4 MatrixIdentity();
Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b);
// The inverse of M; *determinant receives the determinant. A singular M gives the identity and
// a determinant of 0.
Matrix4 MatrixInverse(const Matrix4& m, Single* determinant = nullptr);
// Vec3TransformNormal(v, MatrixInverse(m)), bit for bit, with a shortcut for a matrix whose
// fourth column is (0, 0, 0, 1): a ball's world matrix.
Vec3 Vec3TransformNormalByInverse(const Vec3& v, const Matrix4& m);
Matrix4 MatrixTranslation(Single x, Single y, Single z);
// Rotation by angle about the axis; the angle's cosine and sine come from libm. For drawing
// only: the simulation turns by fixed angles with pinned values (the overload below).
Matrix4 MatrixRotationAxis(const Vec3& axis, double angle);
Matrix4 MatrixRotationAxis(const Vec3& axis, const FixedAngle& angle);
