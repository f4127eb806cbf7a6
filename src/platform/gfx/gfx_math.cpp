// Matrices, planes and colours of the drawing pipeline.
#include "platform/gfx/gfx_math.h"

#include <algorithm>
#include <cmath>

namespace platform::gfx {
namespace {

// Supplies the arithmetic of the drawing pipeline: small vector helpers build the view, projection
// and shadow matrices, and the transforms apply them. Points are row vectors, so translation sits
// in the fourth row and products read left to right. The functions keep no state and return new
// values.
Vector3 Sub(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Unit(const Vector3& v) {
  const float len = std::sqrt(Dot(v, v));
  // A zero-length vector stays zero instead of dividing by zero.
  return len > 0 ? Vector3{v.x / len, v.y / len, v.z / len} : Vector3{};
}
// Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
int Channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Matrix Matrix::Identity() {
  Matrix out;
  for (int i = 0; i < 4; ++i) out.m[i][i] = 1;
  return out;
}

std::uint32_t PackColor(const Color& c) { return Argb(Channel(c.a), Channel(c.r), Channel(c.g), Channel(c.b)); }

Color UnpackColor(std::uint32_t argb) {
  // Alpha is in the top byte but last in Color: 0x80FF0000 gives r = 1, g = b = 0 and a = 128/255,
  // about 0.502.
  return {(argb >> 16 & 255) / 255.0f, (argb >> 8 & 255) / 255.0f, (argb & 255) / 255.0f, (argb >> 24) / 255.0f};
}

Matrix MatrixMultiply(const Matrix& a, const Matrix& b) {
  Matrix out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
    }
  }
  return out;
}

Matrix MatrixTranslation(float x, float y, float z) {
  Matrix out = Matrix::Identity();
  out.m[3][0] = x;
  out.m[3][1] = y;
  out.m[3][2] = z;
  return out;
}

Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up) {
  const Vector3 zAxis = Unit(Sub(at, eye));
  // If up is parallel to the viewing direction the cross product is zero, and so are the x and y
  // axes.
  const Vector3 xAxis = Unit(Cross(up, zAxis));
  // Needs no normalising, being the product of two perpendicular unit vectors.
  const Vector3 yAxis = Cross(zAxis, xAxis);
  Matrix out = Matrix::Identity();
  const Vector3 axes[3] = {xAxis, yAxis, zAxis};
  for (int c = 0; c < 3; ++c) {
    out.m[0][c] = axes[c].x;
    out.m[1][c] = axes[c].y;
    out.m[2][c] = axes[c].z;
    // Moves the eye to the origin of view space.
    out.m[3][c] = -Dot(axes[c], eye);
  }
  return out;
}

Matrix MatrixPerspectiveFovLH(float fovY, float aspectHeightOverWidth, float zNear, float zFar) {
  const float yScale = 1.0f / std::tan(fovY / 2);
  const float xScale = yScale * aspectHeightOverWidth;
  Matrix out;
  out.m[0][0] = xScale;
  out.m[1][1] = yScale;
  out.m[2][2] = zFar / (zFar - zNear);
  // Copies view depth into w for the perspective divide. With near 1 and far 101, z = 1 gives 0 /
  // 1 = 0 and z = 101 gives 101 / 101 = 1.
  out.m[2][3] = 1;
  out.m[3][2] = -zNear * zFar / (zFar - zNear);
  return out;
}

Plane PlaneFromPoints(const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 n = Unit(Cross(Sub(b, a), Sub(c, a)));
  // Chosen so that point a satisfies the plane equation; collinear points give an all-zero plane.
  return {n.x, n.y, n.z, -Dot(n, a)};
}

Matrix MatrixShadow(const Vector4& light, const Plane& plane) {
  const float len = std::sqrt(plane.a * plane.a + plane.b * plane.b + plane.c * plane.c);
  // Scaling d along with the normal keeps the same plane; the normal must not be zero.
  const float p[4] = {plane.a / len, plane.b / len, plane.c / len, plane.d / len};
  const float l[4] = {light.x, light.y, light.z, light.w};
  const float d = p[0] * l[0] + p[1] * l[1] + p[2] * l[2] + p[3] * l[3];
  Matrix out;
  for (int r = 0; r < 4; ++r) {
    // For the plane y = 0 and a point light at (0, 10, 0), d is 10 and the point (2, 5, 0) becomes
    // (20, 0, 0, 5), which divides to (4, 0, 0).
    for (int c = 0; c < 4; ++c) out.m[r][c] = (r == c ? d : 0.0f) - p[r] * l[c];
  }
  return out;
}

Vector4 Transform(const Vector4& p, const Matrix& m) {
  const float v[4] = {p.x, p.y, p.z, p.w};
  float o[4];
  for (int c = 0; c < 4; ++c) o[c] = v[0] * m.m[0][c] + v[1] * m.m[1][c] + v[2] * m.m[2][c] + v[3] * m.m[3][c];
  return {o[0], o[1], o[2], o[3]};
}

Vector3 TransformCoord(const Vector3& p, const Matrix& m) {
  const Vector4 o = Transform(Vector4{p.x, p.y, p.z, 1}, m);
  // The matrix must not give the point a w of zero.
  return {o.x / o.w, o.y / o.w, o.z / o.w};
}

}  // namespace platform::gfx
