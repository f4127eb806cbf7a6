// The matrix, plane and colour helpers of the 3D device, in single-precision floats: the drawing
// pipeline's own arithmetic, apart from the simulation's.
#pragma once

#include "platform/gfx/gfx_types.h"

namespace platform::gfx {

Matrix MatrixMultiply(const Matrix& a, const Matrix& b);  // a * b: a first, then b
Matrix MatrixTranslation(float x, float y, float z);

// Left-handed look-at: z axis = unit(at - eye), x axis = unit(up x z), y axis = z x x; the axes
// stand in the columns of the upper 3 x 3 and the fourth row is (-x.eye, -y.eye, -z.eye, 1).
Matrix MatrixLookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
// Left-handed perspective with depth 0 at the near plane and 1 at the far one:
// yScale = cot(fovY / 2), xScale = yScale * aspect, where aspect is the view's height over its
// width; rows (xScale, 0, 0, 0), (0, yScale, 0, 0), (0, 0, f/(f-n), 1), (0, 0, -n f/(f-n), 0).
Matrix MatrixPerspectiveFovLH(float fovY, float aspectHeightOverWidth, float zNear, float zFar);

// The plane through three points, its normal (b - a) x (c - a) normalised.
Plane PlaneFromPoints(const Vector3& a, const Vector3& b, const Vector3& c);
// Projects points along the light onto the plane: with P the normalised plane, L the light
// (w = 0 for a direction the light travels along, 1 for a point light's position) and
// d = P . L, M = d I - L P, i.e. M[r][c] = d (r == c) - P_r L_c. A point p on the light's far
// side of the plane keeps a positive w: (p M).w = d - (P . p) L.w.
Matrix MatrixShadow(const Vector4& light, const Plane& plane);

// p * M with w = 1, divided by the resulting w.
Vector3 TransformCoord(const Vector3& p, const Matrix& m);
// p * M, all four components.
Vector4 Transform(const Vector4& p, const Matrix& m);

}  // namespace platform::gfx
