// Cls_Camera: the view and projection matrices of the table view.
//
// The view is a left-handed look-at; the projection a left-handed perspective whose aspect ratio
// is the viewport's height over its width, with depth 0 at the near plane and 1 at the far one.
// With the eye 3326.0374 = 218 / tan(pi/48) units in front of the cloth the 800 x 436 table
// exactly fills the viewport: y from -218 to +218, x from -218 / aspect to +218 / aspect.
#pragma once

#include "shared/value_types.h"

class Cls_Camera {
 public:
  // View := look-at of (vEye, vAt, vUp), InverseView := its inverse, the planes and the aspect
  // kept, FieldOfView := pi/24, Projection := the perspective of them.
  void Setup(const Vec3& vEye, const Vec3& vAt, const Vec3& vUp, Single MaxX, Single MinX, Single AspectRatio);
  // Recomputes View and InverseView only.
  void ChangeView(const Vec3& vEye, const Vec3& vAt, const Vec3& vUp);
  Matrix4 ViewMatrix() const { return View; }
  Matrix4 ProjectionMatrix() const { return Projection; }
  // The eye: the fourth row of InverseView.
  Vec3 Position() const { return {InverseView._41, InverseView._42, InverseView._43}; }

 private:
  Matrix4 View{};
  Matrix4 InverseView{};
  Matrix4 Projection{};
  Single FieldOfView{};  // radians, the vertical field
  Single FarPlane{}, NearPlane{}, AspectRatio{};
  Single ViewDeterminant{};  // what the inversion returns; nothing reads it
};

// The camera of the table view: the eye on the negative z axis, looking at the cloth's centre.
inline constexpr Vec3 kCameraEye{0, 0, -3326.0374};
inline constexpr Vec3 kCameraAt{0, 0, 0};
inline constexpr Vec3 kCameraUp{0, 1, 0};
inline constexpr double kCameraFar = 1000000.0;
inline constexpr double kCameraNear = 0.01;
