// The camera's matrices, made with the drawing pipeline's float arithmetic.
#include "engine/camera.h"

#include <numbers>

#include "engine/gfx_convert.h"
#include "engine/vector_math.h"
#include "platform/gfx/gfx_math.h"

namespace gfx = platform::gfx;

void Cls_Camera::Setup(const Vec3& vEye, const Vec3& vAt, const Vec3& vUp, Single MaxX, Single MinX,
                       Single AspectRatio) {
  ChangeView(vEye, vAt, vUp);
  FarPlane = MaxX;
  NearPlane = MinX;
  // The parameter hides the member, so without this-> the member would never be set.
  this->AspectRatio = AspectRatio;
  FieldOfView = std::numbers::pi / 24;
  Projection = FromGfx(gfx::MatrixPerspectiveFovLH(FieldOfView.Float(), AspectRatio.Float(), NearPlane.Float(),
                                                   FarPlane.Float()));
}

void Cls_Camera::ChangeView(const Vec3& vEye, const Vec3& vAt, const Vec3& vUp) {
  View = FromGfx(gfx::MatrixLookAtLH(ToGfx(vEye), ToGfx(vAt), ToGfx(vUp)));
  // Inverts the View just stored, so that Position() follows the new eye; the order of these two
  // lines matters. Projection does not depend on the eye and stays as Setup made it.
  InverseView = MatrixInverse(View, &ViewDeterminant);
}
