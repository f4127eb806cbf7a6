// The collision pass of one frame and its ball-to-ball half: contact times within the coming
// frame, the advance to the contact and the lossless exchange of the normal velocities.
#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/collision_controller.h"
#include "engine/pair_candidates.h"
#include "engine/vector_helpers.h"
#include "engine/vector_math.h"

namespace tg = table_geometry;

namespace {

constexpr double kR = tg::kBallRadius;
constexpr double kFrameTime = 5;  // contact times are counted in fifths of a frame, 0 to 5

}  // namespace

void Cls_CollisionController::Setup(Cls_Ball& inBalls, const TableGeometry& inTable) {
  balls_ = &inBalls;
  table_ = &inTable;
  n_ = std::clamp<int>(state_.BallCount, 0, kMaxBalls);
  contactDistanceSq_ = (2 * kR) * (2 * kR);
  table_->GetBumpers(polygon_);
  pocketRadius_ = table_->GetPocker(pockets_);
  for (int c = 0; c < tg::kCushionCount; ++c) {
    for (int s = 0; s < tg::kCushionSegments; ++s) {
      edges_[c][s] = Vec3Subtract(polygon_[c][s + 1], polygon_[c][s]);
      normals_[c][s] = Vec3Normalize(Vec3Cross(edges_[c][s], Vec3{0, 0, -1}));
    }
  }
}

void Cls_CollisionController::Gather(bool forCushions) {
  for (int i = 0; i < n_; ++i) {
    Positions[i] = balls_->BallTabPosition(i);
    Velocities[i] = balls_->BallVelocity(i);
    Pocketed[i] = balls_->InTheGame(i) != 0;
    if (!forCushions) continue;
    SpinAxes[i] = balls_->BallSpin(i);
    NextPositions[i] = balls_->BallNextPosition(i);
  }
}

void Cls_CollisionController::RunCollisions() {
  BallFlags changed{};
  Gather(false);
  BallBallPass(changed);
  for (int i = 0; i < n_; ++i) {
    if (!changed[i]) continue;
    balls_->BallTabPosition(i, Positions[i]);
    balls_->ballCollisionVelocity(i, Velocities[i]);
    if (i != 0) balls_->BallSpin(i, Vec3{0, 0, -1});
  }
  changed = {};
  Gather(true);
  CushionPocketPass(changed);
  for (int i = 0; i < n_; ++i) {
    if (!changed[i]) continue;
    balls_->BallTabPosition(i, Positions[i]);
    balls_->tableCollisionVelocity(i, Velocities[i]);
    balls_->BallSpin(i, SpinAxes[i]);
  }
}

void Cls_CollisionController::BallBallPass(BallFlags& changed) {
  PairLanes lanes;
  for (int j = 0; j < n_; ++j) lanes.Set(j, Positions[j], Velocities[j]);
  // Every ordered pair is visited, so each unordered pair twice a frame, once from each side.
  for (int i = 0; i < n_; ++i) {
    if (Pocketed[i]) continue;
    // The outer ball's copies carry over from one j to the next: an advance toward a pair that
    // then does not approach stays in them.
    Vec3 Pi = Positions[i];
    Vec3 Vi = Velocities[i];
    // The pairs that pass the quick tests (equal velocities, out of reach) with the copies as
    // they stand; taken again for the inner balls still to come whenever the copies change.
    std::uint32_t candidates = PairCandidates(Pi, Vi, lanes, n_, contactDistanceSq_);
    while (candidates != 0) {
      const int j = std::countr_zero(candidates);
      candidates &= candidates - 1;
      if (j == i || Pocketed[j]) continue;
      Vec3 Pj = Positions[j];
      Vec3 Vj = Velocities[j];
      const Vec3 d = Vec3Subtract(Pi, Pj);
      const Vec3 dv = Vec3Subtract(Vi, Vj);
      Single t = 0;
      if (!ContactTime(d, dv, contactDistanceSq_, t)) continue;

      // Advance both to the contact.
      Pi = Vec3Add(Pi, Vec3Scale(Vi, t));
      Pj = Vec3Add(Pj, Vec3Scale(Vj, t));
      const std::uint32_t later = ~((std::uint32_t{2} << j) - 1);
      const Vec3 n = Vec3Normalize(Vec3Subtract(Pi, Pj));
      if (Vector3Dot(Vec3Subtract(Vi, Vj), n) >= 0) {  // not approaching
        candidates = PairCandidates(Pi, Vi, lanes, n_, contactDistanceSq_) & later;
        continue;
      }

      if (ReplayFrame* frame = state_.CurrentFrame()) frame->BallHitFlag = -1;
      ElasticResponse(Pi, Pj, Vi, Vj);
      Velocities[i] = Vi;
      Velocities[j] = Vj;
      if (Pi.z != -kR || Pj.z != -kR) Pi.z = Pj.z = -kR;
      Positions[i] = Pi;
      Positions[j] = Pj;
      lanes.Set(i, Pi, Vi);
      lanes.Set(j, Pj, Vj);
      changed[i] = changed[j] = true;
      // The first object ball the cue ball strikes, seen while the cue ball is the outer ball.
      if (i == 0 && state_.FirstBallHit == 0) state_.FirstBallHit = static_cast<std::int16_t>(j);
      candidates = PairCandidates(Pi, Vi, lanes, n_, contactDistanceSq_) & later;
    }
  }
}

bool Cls_CollisionController::ContactTime(const Vec3& d, const Vec3& dv, Single contactDistanceSq, Single& t) {
  t = 0;
  const Single g = d.y * d.y + d.x * d.x;
  if (g > contactDistanceSq) {
    const Single A = dv.y * dv.y + dv.x * dv.x;
    if (A == 0) return false;
    const Single B = 2 * (dv.y * d.y + dv.x * d.x);
    const Single C = (d.y * d.y + d.x * d.x) - contactDistanceSq;
    const Single D = B * B - (A * 4) * C;
    if (D < 0) return false;
    // The earlier root, t1 = (-B - S) / 2A: with A > 0 and S >= 0 it never exceeds
    // t2 = (-B + S) / 2A, so it is the smaller one that the pair takes.
    const double S = std::sqrt(double(D));
    t = (-B - S) / (A + A);
  }
  // Written so that a NaN time goes on to the contact, as the comparison it stands for does.
  return !(t < 0 || t > kFrameTime);
}

bool Cls_CollisionController::OutOfReach(Single g, Single A, Single contactDistanceSq) {
  // A quick cut of the far pairs, which are most of them once the balls have spread. With
  // closing speed s = sqrt(A) and contact distance c, balls more than c + 5 s apart cannot meet
  // before time 5, the end of the frame, and 3 (c^2 + 25 A) >= (c + 5 s)^2 with room to spare:
  // past this bound the pair is at the contact distance at no time between -7 and 7, far beyond
  // the rounding of the contact time, so ContactTime finds no time within the frame either.
  // Pairs that touch, and any non-finite value, go to the full test.
  if (!std::isfinite(double(g)) || !(g > contactDistanceSq)) return false;
  return double(g) > 3.0 * (double(contactDistanceSq) + 25.0 * double(A));
}

void Cls_CollisionController::ElasticResponse(const Vec3& P1, const Vec3& P2, Vec3& V1, Vec3& V2) {
  // The balls swap the components of their velocities along the line of centres: the unit
  // normal normalises the centre difference, the dot products sum x, y, z (Vec3Dot).
  const Vec3 n = Vec3Normalize(Vec3Subtract(P1, P2));
  const Vec3 a = Vec3Scale(n, Vec3Dot(n, V1));
  const Vec3 b = Vec3Scale(Vec3Scale(n, 1.0), Vec3Dot(n, V2));
  const Vec3 t1 = Vec3Subtract(V1, a);
  const Vec3 t2 = Vec3Subtract(V2, b);
  V1 = Vec3Add(b, t1);
  V2 = Vec3Add(a, t2);
}
