// Table geometry: the constants of the table, the six pocket centres and the cushion polygon.
//
// The polygon is not symmetric: the bottom row differs from the top row and the middle-pocket
// jaws differ by one unit between the two sides. Both clients simulate on exactly these values.
#pragma once

#include <array>
#include <cstdint>

#include "shared/value_types.h"

namespace table_geometry {

inline constexpr double kTableWidth = 800;       // cloth width
inline constexpr double kTableHeight = 436;      // cloth height
inline constexpr double kCueSpriteLength = 527;  // width of the cue picture
inline constexpr double kCueSpriteHeight = 30;   // height of the cue picture
inline constexpr double kBallRadius = 12;        // radius of every ball
inline constexpr double kPocketRadius = 20;      // handed out with the pocket centres
inline constexpr std::int16_t kBallCount = 16;   // balls on a full table
inline constexpr double kPlayTop = 165;          // ball-in-hand placement bounds
inline constexpr double kPlayBottom = -165;
inline constexpr double kPlayLeft = -345;
inline constexpr double kPlayRight = 345;

// A ball centre on the cloth lies at z = -BallRadius.
inline constexpr double kBallZ = -kBallRadius;

inline constexpr int kPocketCount = 6;
inline constexpr int kCushionCount = 6;
inline constexpr int kCushionVertices = 4;
inline constexpr int kCushionSegments = 3;

using PocketArray = std::array<Vec3, kPocketCount>;
// V(c, p): cushion c (0..5) between pocket c and the next pocket, vertex p (0..3).
using CushionPolygon = std::array<std::array<Vec3, kCushionVertices>, kCushionCount>;
// One value per segment s (0..2) of each cushion.
using SegmentArray = std::array<std::array<Vec3, kCushionSegments>, kCushionCount>;
// The 1-based copy (1 To 6, 1 To 5); row 0 and column 0 stay zero.
using CushionPolygon1 = std::array<std::array<Vec3, 6>, 7>;

// Pocket centres, z = 0: from the bottom left along the bottom, up the right side and back
// along the top.
inline constexpr PocketArray kPocketCentres = {{
    {-368, -188, 0},  // 0 bottom left corner
    {0, -195, 0},     // 1 bottom middle
    {368, -188, 0},   // 2 bottom right corner
    {368, 188, 0},    // 3 top right corner
    {0, 195, 0},      // 4 top middle
    {-368, 188, 0},   // 5 top left corner
}};

// Segments 0 and 2 of each cushion are the slanted pocket jaws, segment 1 the straight face.
inline constexpr CushionPolygon kCushionPolygon = {{
    {{{-354, -195, 0}, {-337, -179, 0}, {-31, -179, 0}, {-18, -195, 0}}},  // 0 bottom, left half
    {{{19, -195, 0}, {33, -179, 0}, {337, -179, 0}, {348, -195, 0}}},      // 1 bottom, right half
    {{{378, -170, 0}, {358, -156, 0}, {358, 156, 0}, {378, 170, 0}}},      // 2 right end
    {{{348, 195, 0}, {337, 179, 0}, {31, 179, 0}, {18, 195, 0}}},          // 3 top, right half
    {{{-18, 195, 0}, {-31, 179, 0}, {-337, 179, 0}, {-348, 195, 0}}},      // 4 top, left half
    {{{-378, 170, 0}, {-358, 156, 0}, {-358, -156, 0}, {-378, -170, 0}}},  // 5 left end
}};

// Edge E(c, s) = V(c, s + 1) - V(c, s).
SegmentArray CushionEdges(const CushionPolygon& polygon);
// E(c, s) x (0, 0, -1), not normalised.
SegmentArray CushionTurnedEdges(const CushionPolygon& polygon);
// The inward unit normal of each segment: the turned edge, normalised.
SegmentArray CushionNormals(const CushionPolygon& polygon);

}  // namespace table_geometry

// The table's geometry members. The table keeps its own copies of the pocket centres and of the
// polygon, made when the table is created and read-only afterwards.
class TableGeometry {
 public:
  // Copies the pocket centres into the table's pocket array.
  bool CreatePockets();
  // Fills the table's polygon.
  bool CreateBumpers();
  // Copies the polygon (0 To 5, 0 To 3).
  void GetBumpers(table_geometry::CushionPolygon& out) const;
  // Copies the polygon as (1 To 6, 1 To 5): entry (c + 1, 1) is V(c, 1), entries (c + 1, 2)
  // to (c + 1, 5) are V(c, 0) to V(c, 3).
  void Getbumpers1(table_geometry::CushionPolygon1& out) const;
  // Copies the six pocket centres and returns the pocket radius.
  Single GetPocker(table_geometry::PocketArray& out) const;
  // The same copy as GetBumpers.
  void GetBumperVertex(table_geometry::CushionPolygon& out) const;
  // E(c, s) x (0, 0, -1) for every segment, not normalised.
  void GetBumperNormal(table_geometry::SegmentArray& out) const;
  // V(dangban, pointIndex); the zero vector for an index outside the polygon.
  Vec3 Get_One_Bumpers(int dangban, int pointIndex) const;

 private:
  table_geometry::PocketArray pockets_{};
  table_geometry::CushionPolygon bumpers_{};
};
