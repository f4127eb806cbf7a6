// Derived cushion geometry and the table's geometry members.
#include "engine/table_geometry.h"

#include "engine/vector_math.h"

namespace table_geometry {

// Derives edges, turned edges and unit normals from a cushion polygon, each step built on the one
// before, and hands out copies of the table's own geometry. CreatePockets and CreateBumpers must
// run before the getters, which otherwise copy the initial arrays. GetBumperNormal returns turned
// edges, whose length is still that of the segment.
SegmentArray CushionEdges(const CushionPolygon& polygon) {
  SegmentArray edges{};
  for (int c = 0; c < kCushionCount; ++c) {
    for (int s = 0; s < kCushionSegments; ++s) edges[c][s] = Vec3Subtract(polygon[c][s + 1], polygon[c][s]);
  }
  return edges;
}

SegmentArray CushionTurnedEdges(const CushionPolygon& polygon) {
  const SegmentArray edges = CushionEdges(polygon);
  SegmentArray turned{};
  for (int c = 0; c < kCushionCount; ++c) {
    // The cross product maps (x, y, 0) to (-y, x, 0), a quarter turn. Segment 1 of cushion 0 has
    // edge (306, 0, 0) and gives (0, 306, 0), towards the table's middle; reversing the vertex
    // order would point it outwards.
    for (int s = 0; s < kCushionSegments; ++s) turned[c][s] = Vec3Cross(edges[c][s], Vec3{0, 0, -1});
  }
  return turned;
}

SegmentArray CushionNormals(const CushionPolygon& polygon) {
  SegmentArray normals = CushionTurnedEdges(polygon);
  for (auto& cushion : normals) {
    for (Vec3& n : cushion) n = Vec3Normalize(n);
  }
  return normals;
}

}  // namespace table_geometry

bool TableGeometry::CreatePockets() {
  pockets_ = table_geometry::kPocketCentres;
  return true;
}

bool TableGeometry::CreateBumpers() {
  bumpers_ = table_geometry::kCushionPolygon;
  return true;
}

void TableGeometry::GetBumpers(table_geometry::CushionPolygon& out) const { out = bumpers_; }

void TableGeometry::Getbumpers1(table_geometry::CushionPolygon1& out) const {
  // Row 0 and column 0 are not written, so they keep whatever the caller's array held.
  for (int c = 0; c < table_geometry::kCushionCount; ++c) {
    out[c + 1][1] = bumpers_[c][1];
    for (int p = 0; p < table_geometry::kCushionVertices; ++p) out[c + 1][p + 2] = bumpers_[c][p];
  }
}

Single TableGeometry::GetPocker(table_geometry::PocketArray& out) const {
  out = pockets_;
  return table_geometry::kPocketRadius;
}

void TableGeometry::GetBumperVertex(table_geometry::CushionPolygon& out) const { out = bumpers_; }

void TableGeometry::GetBumperNormal(table_geometry::SegmentArray& out) const {
  out = table_geometry::CushionTurnedEdges(bumpers_);
}

Vec3 TableGeometry::Get_One_Bumpers(int dangban, int pointIndex) const {
  if (dangban < 0 || dangban >= table_geometry::kCushionCount || pointIndex < 0 ||
      pointIndex >= table_geometry::kCushionVertices) {
    return {0, 0, 0};
  }
  return bumpers_[dangban][pointIndex];
}
