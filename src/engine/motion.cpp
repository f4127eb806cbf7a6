// The motion model: one frame of damping, movement, the rest test and the turn of the ball's
// picture, recorded into the shot's frame; the velocity setters of the collision pass and the
// prediction of the next position that it tests against.
#include <cassert>
#include <cmath>

#include "engine/ball_set.h"
#include "engine/table_geometry.h"
#include "engine/vector_math.h"

namespace {

// Per-frame constants, rounded to single.
const Single kDampPart1 = 0.98375;  // main part
const Single kDampPart2 = 0.98125;  // draw-or-follow part
const Single kDampPart3 = 0.99875;  // curve part
const Single kStepsPerFrame = 5.0;  // displacement = 5 x Velocity
const Single kRestSpeedSq = 0.0015;      // squared speed below which a ball stops
const Single kRollMemorySpeedSq = 0.045;  // squared speed above which the cue ball's roll is kept
// Roll vector to rotation per frame: 1 / (r x 0.005), taken in double and rounded once.
const Single kRotationFactor = 1.0 / (table_geometry::kBallRadius * 0.005);
const Single kPictureTurn = 0.025;  // rotation per frame to the turn of one frame

constexpr Vec3 kZero{0, 0, 0};

}  // namespace

Single Cls_Ball::NormalizeWithLength(Vec3& v) {
  const Single length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length > 0) v = {v.x / length, v.y / length, v.z / length};
  return length;
}

void Cls_Ball::NextFrame() {
  anyBallInMotion_ = 0;
  ReplayFrame* frame = state_.CurrentFrame();
  for (int i = 0; i < LoopCount(); ++i) StepBall(i, frame);
}

void Cls_Ball::StepBall(int i, ReplayFrame* frame) {
  BallRecord& b = Balls[i];
  // A pocketed ball only has its matrix recorded.
  if (b.PocketNumber != 0) {
    if (frame) {
      frame->BallMatrices[i] = b.Matrix;
      frame->BallInPocket[i] = -1;
    }
    return;
  }
  // Damp the parts and sum them.
  b.VelocityPart1 = Vec3Scale(b.VelocityPart1, kDampPart1);
  b.VelocityPart2 = Vec3Scale(b.VelocityPart2, kDampPart2);
  b.VelocityPart3 = Vec3Scale(b.VelocityPart3, kDampPart3);
  b.Velocity = Vec3Add(Vec3Add(b.VelocityPart1, b.VelocityPart2), b.VelocityPart3);
  const Vec3 d = Vec3Scale(b.Velocity, kStepsPerFrame);

  // The roll vector; the cue ball's side-spin codes strengthen it.
  Vec3 roll = Vec3Cross(b.SpinAxis, Vec3Scale(b.Velocity, 1.0));
  if (i == 0) {
    const int k = b.SpinStrength;
    roll = Vec3Scale(roll, k > 5 ? k - 5 : k);
    if (k == 4 || k == 5 || k == 9 || k == 10) {
      if (state_.PowerBarValue < 10) roll = Vec3Scale(roll, 20 - state_.PowerBarValue);
      if (Vec3LengthSq(b.Velocity) > kRollMemorySpeedSq) {
        b.LastRollAxis = roll;
      } else {
        roll = b.LastRollAxis;
      }
    }
  }
  // Rotation per frame.
  b.RotationVector = Vec3Scale(roll, kRotationFactor);

  // Move by the whole step, also in the frame in which the ball comes to rest.
  b.Matrix._41 = b.Matrix._41 + d.x;
  b.Matrix._42 = b.Matrix._42 + d.y;
  b.Matrix._43 = b.Matrix._43 + d.z;

  // Rest test.
  if (Vec3LengthSq(b.Velocity) < kRestSpeedSq) {
    b.Velocity = b.VelocityPart3 = b.VelocityPart2 = b.VelocityPart1 = b.RotationVector = kZero;
  } else {
    anyBallInMotion_ = -1;
  }

  // Turn the picture about the roll, in the ball's own frame; the translation row stays as
  // the move left it. A zero rotation turns nothing, so the inverse is skipped for a ball at rest.
  if (b.RotationVector.x != 0 || b.RotationVector.y != 0 || b.RotationVector.z != 0) {
    Vec3 w = Vec3Scale(b.RotationVector, kPictureTurn);
    w = Vec3TransformNormalByInverse(w, b.Matrix);
    const Single angle = NormalizeWithLength(w);
    if (angle > 0) b.Matrix = MatrixMultiply(MatrixRotationAxis(w, double(angle)), b.Matrix);
  }

  // Record.
  if (frame) {
    frame->BallMatrices[i] = b.Matrix;
    frame->BallInPocket[i] = 0;
  }
}

Vec3 Cls_Ball::BallNextPosition(int indx) const {
  assert(indx >= 0 && indx < kMaxBalls);
  const BallRecord& b = Balls[indx];
  const Vec3 p1 = Vec3Scale(b.VelocityPart1, kDampPart1);
  const Vec3 p2 = Vec3Scale(b.VelocityPart2, kDampPart2);
  const Vec3 p3 = Vec3Scale(b.VelocityPart3, kDampPart3);
  const Vec3 d = Vec3Scale(Vec3Add(Vec3Add(p1, p2), p3), kStepsPerFrame);
  return Vec3Add(Vec3{b.Matrix._41, b.Matrix._42, b.Matrix._43}, d);
}

void Cls_Ball::ballCollisionVelocity(int indx, const Vec3& v) {
  if (!Guarded(indx)) return;
  BallRecord& b = Balls[indx];
  b.VelocityPart1 = Vec3Add(Vec3Add(v, b.VelocityPart3), b.VelocityPart2);
  b.VelocityPart3 = kZero;
  b.VelocityPart2 = kZero;
  b.Velocity = b.VelocityPart1;
}

void Cls_Ball::tableCollisionVelocity(int indx, const Vec3& v) {
  if (!Guarded(indx)) return;
  BallRecord& b = Balls[indx];
  b.VelocityPart1 = v;
  b.VelocityPart3 = kZero;
  b.VelocityPart2 = kZero;
}
