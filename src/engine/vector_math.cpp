// Vector and matrix operations: double-precision evaluation, one rounding per result component.
#include "engine/vector_math.h"

#include <emmintrin.h>

#include <cmath>
#include <cstring>

namespace {

using D = double;

// Rotation matrix from a unit axis in double precision and the angle's cosine and sine.
Matrix4 RotationFromUnitAxis(D x, D y, D z, D c, D s) {
  const D t = 1.0 - c;
  Matrix4 m{};
  m._11 = x * x * t + c;
  m._12 = x * y * t + z * s;
  m._13 = x * z * t - y * s;
  m._21 = x * y * t - z * s;
  m._22 = y * y * t + c;
  m._23 = y * z * t + x * s;
  m._31 = x * z * t + y * s;
  m._32 = y * z * t - x * s;
  m._33 = z * z * t + c;
  m._44 = 1.0;
  return m;
}

Matrix4 Rotation(const Vec3& axis, D c, D s) {
  // A non-unit axis (the cushion rebound passes raw segment edges) is normalised here, in
  // double precision, so that the matrix is a pure rotation.
  const D len = std::sqrt(D(axis.x) * axis.x + D(axis.y) * axis.y + D(axis.z) * axis.z);
  if (len == 0.0) return MatrixIdentity();
  return RotationFromUnitAxis(axis.x / len, axis.y / len, axis.z / len, c, s);
}

}  // namespace

Vec3 Vec3TransformNormal(const Vec3& v, const Matrix4& m) {
  return {v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
          v.x * m._13 + v.y * m._23 + v.z * m._33};
}

Vec3 Vec3Transform(const Vec3& v, const Matrix4& m) {
  return {v.x * m._11 + v.y * m._21 + v.z * m._31 + m._41, v.x * m._12 + v.y * m._22 + v.z * m._32 + m._42,
          v.x * m._13 + v.y * m._23 + v.z * m._33 + m._43};
}

Matrix4 MatrixIdentity() {
  Matrix4 m{};
  m._11 = m._22 = m._33 = m._44 = 1.0;
  return m;
}

Matrix4 MatrixMultiply(const Matrix4& a, const Matrix4& b) {
  // Two columns at a time in SSE2 lanes: each element is the same sum as one at a time,
  // ((a_i0 b_0j + a_i1 b_1j) + a_i2 b_2j) + a_i3 b_3j in double, rounded once.
  alignas(16) float fa[16], fb[16], fr[16];
  std::memcpy(fa, &a, sizeof fa);
  std::memcpy(fb, &b, sizeof fb);
  __m128d left[4], right[4];  // the rows of b: columns 0 and 1, columns 2 and 3
  for (int k = 0; k < 4; ++k) {
    const __m128 row = _mm_load_ps(fb + 4 * k);
    left[k] = _mm_cvtps_pd(row);
    right[k] = _mm_cvtps_pd(_mm_movehl_ps(row, row));
  }
  for (int i = 0; i < 4; ++i) {
    __m128d l = _mm_mul_pd(_mm_set1_pd(fa[4 * i]), left[0]);
    __m128d r = _mm_mul_pd(_mm_set1_pd(fa[4 * i]), right[0]);
    for (int k = 1; k < 4; ++k) {
      const __m128d aik = _mm_set1_pd(fa[4 * i + k]);
      l = _mm_add_pd(l, _mm_mul_pd(aik, left[k]));
      r = _mm_add_pd(r, _mm_mul_pd(aik, right[k]));
    }
    _mm_store_ps(fr + 4 * i, _mm_movelh_ps(_mm_cvtpd_ps(l), _mm_cvtpd_ps(r)));
  }
  Matrix4 m;
  std::memcpy(&m, fr, sizeof fr);
  return m;
}

Matrix4 MatrixInverse(const Matrix4& m, Single* determinant) {
  // Cofactor expansion in double precision.
  D a[16];
  for (int i = 0; i < 16; ++i) a[i] = m.At(i / 4, i % 4);
  D inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  const D det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  if (determinant) *determinant = det;
  if (det == 0.0) return MatrixIdentity();
  Matrix4 r{};
  for (int i = 0; i < 16; ++i) r.At(i / 4, i % 4) = inv[i] / det;
  return r;
}

Vec3 Vec3TransformNormalByInverse(const Vec3& v, const Matrix4& m) {
  // With a fourth column (0, 0, 0, 1) and finite entries, four of the six terms of each upper
  // cofactor are zeros of either sign, the other two are a product of two singles (exact in
  // double) times 1, and the determinant's fourth term is a zero too. A left-to-right sum with
  // zero terms taken out has the same value whenever it is not zero: the partial sums agree
  // but for the sign of a zero, and a zero added to a non-zero value leaves it. So each
  // two-term cofactor and the three-term determinant are those of MatrixInverse when they are
  // not zero; a zero among them, or another matrix, takes the general path.
  const auto general = [&] { return Vec3TransformNormal(v, MatrixInverse(m)); };
  if (!(m._14 == 0 && m._24 == 0 && m._34 == 0 && m._44 == 1)) return general();
  const D a0 = m._11, a1 = m._12, a2 = m._13, a4 = m._21, a5 = m._22, a6 = m._23;
  const D a8 = m._31, a9 = m._32, a10 = m._33;
  // The sum of twelve singles in double cannot overflow: it is finite when each of them is.
  if (!std::isfinite(a0 + a1 + a2 + a4 + a5 + a6 + a8 + a9 + a10 + D(m._41) + D(m._42) + D(m._43))) return general();
  const D inv0 = a5 * a10 - a9 * a6, inv4 = -a4 * a10 + a8 * a6, inv8 = a4 * a9 - a8 * a5;
  const D inv1 = -a1 * a10 + a9 * a2, inv5 = a0 * a10 - a8 * a2, inv9 = -a0 * a9 + a8 * a1;
  const D inv2 = a1 * a6 - a5 * a2, inv6 = -a0 * a6 + a4 * a2, inv10 = a0 * a5 - a4 * a1;
  if (inv0 == 0 || inv4 == 0 || inv8 == 0 || inv1 == 0 || inv5 == 0 || inv9 == 0 || inv2 == 0 || inv6 == 0 ||
      inv10 == 0) {
    return general();
  }
  const D det = a0 * inv0 + a1 * inv4 + a2 * inv8;
  if (det == 0) return general();
  // The inverse's rows divided by the determinant and rounded to single, then the transform:
  // x and y in two lanes, each the same sum as one at a time.
  const __m128d d = _mm_set1_pd(det);
  const auto row = [&](D first, D second) { return _mm_cvtps_pd(_mm_cvtpd_ps(_mm_div_pd(_mm_set_pd(second, first), d))); };
  const __m128d r1 = row(inv0, inv1), r2 = row(inv4, inv5), r3 = row(inv8, inv9);
  const __m128d r13 = row(inv2, inv6), r33 = row(inv10, 0);
  const __m128d vx = _mm_set1_pd(v.x), vy = _mm_set1_pd(v.y);
  const __m128d xy = _mm_add_pd(_mm_add_pd(_mm_mul_pd(vx, r1), _mm_mul_pd(vy, r2)), _mm_mul_pd(_mm_set1_pd(v.z), r3));
  alignas(16) double out[2], third[2], last[2];
  _mm_store_pd(out, xy);
  _mm_store_pd(third, r13);
  _mm_store_pd(last, r33);
  return {out[0], out[1], v.x * third[0] + v.y * third[1] + v.z * last[0]};
}

Matrix4 MatrixTranslation(Single x, Single y, Single z) {
  Matrix4 m = MatrixIdentity();
  m._41 = x;
  m._42 = y;
  m._43 = z;
  return m;
}

Matrix4 MatrixRotationAxis(const Vec3& axis, double angle) { return Rotation(axis, std::cos(angle), std::sin(angle)); }

Matrix4 MatrixRotationAxis(const Vec3& axis, const FixedAngle& angle) { return Rotation(axis, angle.cos, angle.sin); }
