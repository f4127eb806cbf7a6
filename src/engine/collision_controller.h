// Cls_CollisionController: the collision pass of one frame. It gathers the balls' state into
// work arrays, runs the ball-to-ball pass (ball_collisions.cpp), hands the changed balls back,
// gathers again and runs the cushion and pocket pass (cushions_pockets.cpp).
//
// The pass keeps the shot's bookkeeping (FirstBallHit, PocketedList, CushionTouchedInShot) and
// the frame's event flags in the ShotState it is given at creation.
#pragma once

#include <array>
#include <cstdint>

#include "engine/ball_set.h"
#include "engine/shot_state.h"
#include "engine/table_geometry.h"
#include "shared/value_types.h"

class Cls_CollisionController {
 public:
  static constexpr int kMaxBalls = Cls_Ball::kMaxBalls;
  using BallFlags = std::array<bool, kMaxBalls>;

  explicit Cls_CollisionController(const ShotState& state) : state_(state) {}

  // Keeps the ball set and the table's geometry, takes the ball count (never more than the 16
  // balls) and derives each cushion segment's edge and inward normal.
  void Setup(Cls_Ball& inBalls, const TableGeometry& inTable);
  // One collision pass; its results reach the balls through their accessors only.
  void RunCollisions();

  // The time within the coming frame (0 to 5) at which two balls with centre difference d and
  // velocity difference dv reach the contact distance, from x and y only; 0 when they already
  // touch. False when they do not reach it within the frame.
  static bool ContactTime(const Vec3& d, const Vec3& dv, Single contactDistanceSq, Single& t);
  // True when balls g apart (squared, x and y) with squared closing speed A are too far apart
  // to reach the contact distance within the frame; ContactTime is then false too.
  static bool OutOfReach(Single g, Single A, Single contactDistanceSq);

  // The cushion segments' edges and inward unit normals that Setup derived.
  const table_geometry::SegmentArray& Edges() const { return edges_; }
  const table_geometry::SegmentArray& Normals() const { return normals_; }

 private:
  // Reads the balls' positions, velocities and pocket state into the work arrays; for the
  // cushion pass also their spin axes and predicted positions (the ball pass needs neither).
  void Gather(bool forCushions);
  void BallBallPass(BallFlags& changed);
  // Replaces V1 and V2 by the velocities after an equal-mass elastic hit of balls at P1 and P2.
  static void ElasticResponse(const Vec3& P1, const Vec3& P2, Vec3& V1, Vec3& V2);

  void CushionPocketPass(BallFlags& changed);
  // True when a centre lies well inside the cushion rectangle, where no segment test can hold.
  bool FarFromCushions(const Vec3& centre) const;
  // True when the centre position has entered pocket p.
  bool PocketEntryTest(int p, const Vec3& position) const;
  // True when the ball's contact point for segment (c, s) crosses the segment's line between
  // the centre P and the predicted centre Q.
  bool SegmentCrossTest(int c, int s, const Vec3& P, const Vec3& Q) const;
  // True when the ball moves against segment (c, s) and its edge lies beyond the cushion line
  // within the segment's span, at P or at Q.
  bool CushionLineTest(int c, int s, const Vec3& P, const Vec3& Q, const Vec3& v) const;
  // The velocity after ball striking segment (c, s) with velocity v.
  Vec3 CushionRebound(int c, int s, const Vec3& v, int ball);
  // The point of the ball's outline that meets segment (c, s).
  static Vec2 ContactPoint(int c, int s, const Vec3& centre);
  // a.x b.y - a.y b.x, rounded to single.
  static Single Cross2D(const Vec2& a, const Vec2& b);

  ShotState state_;
  Cls_Ball* balls_ = nullptr;
  const TableGeometry* table_ = nullptr;
  int n_ = 0;  // balls in the pass
  Single contactDistanceSq_ = 0;

  std::array<Vec3, kMaxBalls> NextPositions{};
  std::array<Vec3, kMaxBalls> Positions{};
  std::array<Vec3, kMaxBalls> Velocities{};
  std::array<Vec3, kMaxBalls> SpinAxes{};
  BallFlags Pocketed{};

  table_geometry::CushionPolygon polygon_{};
  table_geometry::SegmentArray edges_{};
  table_geometry::SegmentArray normals_{};
  table_geometry::PocketArray pockets_{};
  Single pocketRadius_ = 0;
};
