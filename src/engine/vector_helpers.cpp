// The engine's own vector helpers, with their own summation order.
#include "engine/vector_helpers.h"

#include "engine/vector_math.h"

Single Vector3Dot(const Vec3& p, const Vec3& q) { return p.y * q.y + p.x * q.x + p.z * q.z; }

Vec3 Vector3Scale(const Vec3& v, Single s) { return {v.x * s, v.y * s, v.z * s}; }

Single CosAngleBetween(const Vec3& p, const Vec3& q) {
  const Single lp = Vec3Length(p);
  const Single lq = Vec3Length(q);
  if (lp == 0.0 || lq == 0.0) return 1.0;
  const Single dot = Vector3Dot(p, q);
  return dot / (lp * lq);
}
