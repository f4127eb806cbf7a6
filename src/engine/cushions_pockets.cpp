// The cushion and pocket half of the collision pass: pocket entry, the 18 cushion segments, the
// rebound with the cue ball's side-spin kick, and the clamp into the cushion rectangle.
//
// Every margin and asymmetry here is what both clients simulate: one pocket or cushion is
// tested differently from its mirror image in several places, and those tests stay as they are.
#include <algorithm>

#include "engine/collision_controller.h"
#include "engine/fixed_angles.h"
#include "engine/vector_helpers.h"
#include "engine/vector_math.h"

namespace tg = table_geometry;

namespace {

constexpr double kR = tg::kBallRadius;
constexpr double kPocketMargin = 7;           // added to or taken from a polygon coordinate
constexpr double kMiddlePocketDepth = 1.5;    // middle pockets use 1.5 r (double)
const Single kReboundFactor = 0.95;           // speed kept after a cushion
constexpr double kSideSpinFactor = 0.1;       // kick speed per unit of spin code (double)
// The diagonal points of the contact octagon: sin(pi/4) r, rounded to single.
const Single kOctagonOffset = fixed_angles::kOctagon.sin * kR;

}  // namespace

void Cls_CollisionController::CushionPocketPass(BallFlags& changed) {
  const auto& V = polygon_;
  // Set once a ball has been pocketed in this pass; it is not reset between balls, so no later
  // ball of the pass is clamped.
  bool pocketedInPass = false;
  for (int b = 0; b < n_; ++b) {
    // Resting and pocketed balls are skipped entirely.
    const Vec3 v = Velocities[b];
    if (Vec3LengthSq(v) == 0 || Pocketed[b]) continue;

    // Pockets, in order; a ball drops only once.
    for (int p = 0; p < tg::kPocketCount; ++p) {
      if (!PocketEntryTest(p, Positions[b]) || balls_->FellInPocketNumber(b) != 0) continue;
      if (ReplayFrame* frame = state_.CurrentFrame()) frame->PocketFlag = -1;
      balls_->FellInPocketNumber(b, static_cast<std::int16_t>(p + 1));
      Positions[b] = pockets_[p];
      Velocities[b] = Vec3{0, 0, 0};
      // The summed velocity stops too: a pocketed ball is never stepped again, and a ball put
      // back by a rewind must not enter the next shot still moving.
      balls_->BallVelocity(b, Vec3{0, 0, 0});
      changed[b] = true;
      auto& list = state_.PocketedList;
      if (list[0] >= 0 && list[0] < kMaxBalls) {  // room for every ball once
        list[0] = static_cast<std::int16_t>(list[0] + 1);
        list[list[0]] = static_cast<std::int16_t>(b);
      }
      pocketedInPass = true;
    }

    // Cushions: every segment is tested against the local v; the last hit stands.
    if (balls_->FellInPocketNumber(b) == 0 && !(FarFromCushions(Positions[b]) && FarFromCushions(NextPositions[b]))) {
      for (int c = 0; c < tg::kCushionCount; ++c) {
        for (int s = 0; s < tg::kCushionSegments; ++s) {
          const bool h1 = SegmentCrossTest(c, s, Positions[b], NextPositions[b]);
          const bool h2 = CushionLineTest(c, s, Positions[b], NextPositions[b], v);
          if (!h1 && !h2) continue;
          Velocities[b] = CushionRebound(c, s, v, b);
          changed[b] = true;
          state_.CushionTouchedInShot = -1;
          if (ReplayFrame* frame = state_.CurrentFrame()) frame->CushionHitFlag = -1;
        }
      }
    }

    // Clamp into the cushion rectangle; it takes effect only for a ball marked changed.
    if (!pocketedInPass) {
      Vec3 P = Positions[b];
      if (P.x > V[2][1].x) {
        P.x = V[2][1].x;
      } else if (P.x < V[5][1].x) {
        P.x = V[5][1].x;
      }
      if (P.y < V[0][1].y) {
        P.y = V[0][1].y;
      } else if (P.y > V[4][1].y) {
        P.y = V[4][1].y;
      }
      Positions[b] = P;
    }
  }
}

bool Cls_CollisionController::FarFromCushions(const Vec3& centre) const {
  // Every segment lies on or beyond a face line (y = -179 or 179, x = 358 or -358). A centre 13
  // inside them is out of the segment crossing's reach (r plus room for rounding) and short of
  // the line test's r, so no segment test can hold for a ball whose centre and predicted centre
  // both lie there.
  const auto& V = polygon_;
  constexpr double kReach = kR + 1;
  return centre.x < V[2][1].x - kReach && centre.x > V[5][1].x + kReach && centre.y < V[3][1].y - kReach &&
         centre.y > V[0][1].y + kReach;
}

bool Cls_CollisionController::PocketEntryTest(int p, const Vec3& position) const {
  const auto& V = polygon_;
  const double x = position.x;
  const double y = position.y;
  const Single xl = x - kR, xr = x + kR, yb = y - kR, yt = y + kR;
  // Thresholds from the polygon with the margin.
  const Single bottomLine = V[1][1].y + kPocketMargin;  // -172
  const Single topLine = V[3][1].y - kPocketMargin;     // 172
  const Single leftLine = V[5][1].x + kPocketMargin;    // -351
  const Single rightLine = V[2][1].x - kPocketMargin;   // 351
  switch (p) {
    case 0: {
      const Single jawX = V[0][0].x + kPocketMargin;  // -347
      const Single jawY = V[5][3].y + kPocketMargin;  // -163
      return (yb < bottomLine && x < jawX) || (xl < leftLine && y < jawY);
    }
    case 1: {
      const Single depth = y - kMiddlePocketDepth * kR;
      return depth < V[1][0].y && x > V[0][3].x && x < V[1][0].x;  // -195, -18, 19
    }
    case 2: {
      const Single jawY = V[2][0].y + kPocketMargin;  // -163
      const Single jawX = V[1][3].x - kPocketMargin;  // 341
      return (xr > rightLine && y < jawY) || (yb < bottomLine && x > jawX);
    }
    case 3: {
      const Single jawY = V[2][3].y - kPocketMargin;  // 163
      const Single jawX = V[3][0].x - kPocketMargin;  // 341
      return (xr > rightLine && y > jawY) || (yt > topLine && x > jawX);
    }
    case 4: {
      const Single depth = y + kMiddlePocketDepth * kR;
      return depth > V[3][0].y && x > V[4][0].x && x < V[3][3].x;  // 195, -18, 18
    }
    case 5: {
      // 172 and -351 where the mirror image, pocket 3, takes 163 and 341: a ball must come
      // deeper into the top left corner than into the top right one.
      const Single sideLine = V[4][2].y - kPocketMargin;  // 172
      return (xl < leftLine && y > sideLine) || (yt > sideLine && x < leftLine);
    }
    default: return false;
  }
}

Vec2 Cls_CollisionController::ContactPoint(int c, int s, const Vec3& centre) {
  // The outline's octagon O0 to O7, clockwise from the top; each segment meets the side of the
  // ball that faces it.
  int k = 0;
  switch (c) {
    case 0:
    case 1: k = s + 3; break;
    case 2: k = s + 1; break;
    case 3:
    case 4: k = (s + 7) % 8; break;
    default: k = s + 5; break;
  }
  // The octagon's points around the centre, with d the octagon offset; each coordinate is
  // rounded to single.
  const double r = kR, d = kOctagonOffset;
  const double offsets[8][2] = {{0, r}, {d, d}, {r, 0}, {d, -d}, {0, -r}, {-d, -d}, {-r, 0}, {-d, d}};
  return {centre.x + offsets[k][0], centre.y + offsets[k][1]};
}

Single Cls_CollisionController::Cross2D(const Vec2& a, const Vec2& b) { return (b.y * a.x) - (a.y * b.x); }

bool Cls_CollisionController::SegmentCrossTest(int c, int s, const Vec3& P, const Vec3& Q) const {
  const Vec2 A{polygon_[c][s].x, polygon_[c][s].y};
  const Vec2 B{polygon_[c][s + 1].x, polygon_[c][s + 1].y};
  const auto apart = [](double a1, double a2, double b1, double b2, double margin) {
    return std::max(a1, a2) + margin < std::min(b1, b2) || std::max(b1, b2) + margin < std::min(a1, a2);
  };
  // A contact point lies within r of its centre: centres farther than that (with room for the
  // rounding) from the segment's box cannot give overlapping boxes, and the points are not needed.
  constexpr double kReach = kR + 1;
  if (apart(A.x, B.x, P.x, Q.x, kReach) || apart(A.y, B.y, P.y, Q.y, kReach)) return false;
  const Vec2 Cp = ContactPoint(c, s, P);
  const Vec2 Cq = ContactPoint(c, s, Q);
  // Bounding boxes of the segment and of the contact point's path; touching boxes overlap.
  if (apart(A.x, B.x, Cp.x, Cq.x, 0) || apart(A.y, B.y, Cp.y, Cq.y, 0)) return false;
  const Vec2 edge = Vec2Subtract(B, A);
  const Single k1 = Cross2D(Vec2Subtract(Cq, A), edge);
  const Single k2 = Cross2D(Vec2Subtract(Cp, A), edge);
  const Single product = k1 * k2;
  return product < 0;  // Cp and Cq lie on opposite sides of the segment's line
}

bool Cls_CollisionController::CushionLineTest(int c, int s, const Vec3& P, const Vec3& Q, const Vec3& v) const {
  const auto& V = polygon_;
  const double bottomFace = V[0][1].y;  // -179
  const double topFace = V[3][1].y;     // 179
  const double rightFace = V[2][1].x;   // 358
  const double leftFace = V[5][1].x;    // -358
  const auto between = [](double lo, double value, double hi) { return lo < value && value < hi; };
  const double sx0 = V[c][s].x, sx1 = V[c][s + 1].x, sy0 = V[c][s].y, sy1 = V[c][s + 1].y;
  // The cushion line is always the face line, also for the jaws; only the span is the segment's.
  // At Q, cushions 2 and 3 compare the centre itself with the line, and cushions 3 and 4 take
  // the span from P's x.
  bool beyond = false;
  switch (c) {
    case 0:
    case 1:
      beyond = (Single(P.y - kR) < bottomFace && between(sx0, P.x, sx1)) ||
               (Single(Q.y - kR) < bottomFace && between(sx0, Q.x, sx1));
      break;
    case 2:
      beyond = (Single(P.x + kR) > rightFace && between(sy0, P.y, sy1)) ||
               (Q.x > rightFace && between(sy0, Q.y, sy1));
      break;
    case 3:
      beyond = (Single(P.y + kR) > topFace && between(sx1, P.x, sx0)) || (Q.y > topFace && between(sx1, P.x, sx0));
      break;
    case 4:
      beyond = (Single(P.y + kR) > topFace && between(sx1, P.x, sx0)) ||
               (Single(Q.y + kR) > topFace && between(sx1, P.x, sx0));
      break;
    default:
      beyond = (Single(P.x - kR) < leftFace && between(sy1, P.y, sy0)) ||
               (Single(Q.x - kR) < leftFace && between(sy1, Q.y, sy0));
      break;
  }
  // A ball moving away from the segment never strikes it (taken second: the cosine costs more).
  return beyond && !(CosAngleBetween(v, normals_[c][s]) > 0);
}

Vec3 Cls_CollisionController::CushionRebound(int c, int s, const Vec3& v, int ball) {
  // v mirrored about the segment's line: a half turn about the edge, kept in the table plane,
  // the speed restored from |v| and then scaled by 0.95 (two roundings).
  Vec3 w = Vec3Transform(v, MatrixRotationAxis(edges_[c][s], fixed_angles::kHalfTurn));
  w.z = 0;
  w = Vec3Scale(Vec3Normalize(w), Vec3Length(v));
  w = Vec3Scale(w, kReboundFactor);

  std::int16_t spinKind = 0;
  balls_->GetCueInfo(kCueInfoSpinKind, spinKind);
  if (ball != 0 || spinKind < 5) return w;

  // The cue ball's side-spin kick, once per shot. Its direction comes from the normal of cushion
  // 0's first jaw, whichever segment was struck.
  std::int16_t k = 0;
  balls_->GetCueInfo(kCueInfoStrength, k);
  const int m = k < 6 ? k : k - 5;
  const Single K = m * kSideSpinFactor * Vec3Length(v);
  const Vec3 axis = spinKind == 6 || spinKind == 7 ? Vec3{0, 0, 1} : Vec3{0, 0, -1};
  Vec3 u = Vec3Cross(axis, normals_[0][0]);
  u.z = 0;
  u = Vec3Scale(Vec3Normalize(u), K);
  balls_->SetCueInfo(kCueInfoSpinKind, 0);
  return Vec3Add(w, u);
}
