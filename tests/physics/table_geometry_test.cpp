// Pocket centres, the asymmetric cushion polygon, its edges and inward normals.
#include "engine/table_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/sim_world.h"

namespace tg = table_geometry;

namespace {

void ExpectVec(const Vec3& v, double x, double y, const char* what) {
  EXPECT_EQ(v.x.Float(), static_cast<float>(x)) << what;
  EXPECT_EQ(v.y.Float(), static_cast<float>(y)) << what;
  EXPECT_EQ(v.z.Float(), 0.0f) << what;
}

TEST(TableGeometry, TheMiddleJawsAreNotMirrorImages) {
  TableGeometry table;
  table.CreateBumpers();
  EXPECT_EQ(table.Get_One_Bumpers(0, 3).x.Float(), -18.0f);
  EXPECT_EQ(table.Get_One_Bumpers(1, 0).x.Float(), 19.0f);
  EXPECT_EQ(table.Get_One_Bumpers(4, 0).x.Float(), -18.0f);
  EXPECT_EQ(table.Get_One_Bumpers(3, 3).x.Float(), 18.0f);
  EXPECT_EQ(table.Get_One_Bumpers(0, 0).x.Float(), -354.0f);  // the bottom left jaw end
  EXPECT_EQ(table.Get_One_Bumpers(4, 3).x.Float(), -348.0f);  // its top mirror
  EXPECT_EQ(table.Get_One_Bumpers(6, 0).x.Float(), 0.0f);     // outside the polygon
  EXPECT_EQ(table.Get_One_Bumpers(0, -1).x.Float(), 0.0f);
}

TEST(TableGeometry, EdgesAndInwardNormals) {
  const tg::SegmentArray edges = tg::CushionEdges(tg::kCushionPolygon);
  const tg::SegmentArray normals = tg::CushionNormals(tg::kCushionPolygon);
  ExpectVec(edges[0][0], 17, 16, "edge 0,0");
  const double root545 = std::sqrt(545.0);
  ExpectVec(normals[0][0], -16 / root545, 17 / root545, "jaw 0,0");
  // Every face normal is exactly an axis vector pointing into the table.
  ExpectVec(normals[0][1], 0, 1, "face 0");
  ExpectVec(normals[1][1], 0, 1, "face 1");
  ExpectVec(normals[2][1], -1, 0, "face 2");
  ExpectVec(normals[3][1], 0, -1, "face 3");
  ExpectVec(normals[4][1], 0, -1, "face 4");
  ExpectVec(normals[5][1], 1, 0, "face 5");
}

// The polygon of the table layout, V(c, p) as (x, y); every z is 0.
constexpr int kLayout[tg::kCushionCount][tg::kCushionVertices][2] = {
    {{-354, -195}, {-337, -179}, {-31, -179}, {-18, -195}},  // 0 bottom, left half
    {{19, -195}, {33, -179}, {337, -179}, {348, -195}},      // 1 bottom, right half
    {{378, -170}, {358, -156}, {358, 156}, {378, 170}},      // 2 right end
    {{348, 195}, {337, 179}, {31, 179}, {18, 195}},          // 3 top, right half
    {{-18, 195}, {-31, 179}, {-337, 179}, {-348, 195}},      // 4 top, left half
    {{-378, 170}, {-358, 156}, {-358, -156}, {-378, -170}},  // 5 left end
};

TEST(TableGeometry, EveryVertexIsTheLayoutValue) {
  TableGeometry table;
  table.CreateBumpers();
  tg::CushionPolygon bumpers{}, vertices{};
  table.GetBumpers(bumpers);
  table.GetBumperVertex(vertices);
  for (int c = 0; c < tg::kCushionCount; ++c) {
    for (int p = 0; p < tg::kCushionVertices; ++p) {
      SCOPED_TRACE(testing::Message() << "V(" << c << ", " << p << ")");
      const double x = kLayout[c][p][0], y = kLayout[c][p][1];
      ExpectVec(bumpers[c][p], x, y, "GetBumpers");
      ExpectVec(vertices[c][p], x, y, "GetBumperVertex");
      ExpectVec(table.Get_One_Bumpers(c, p), x, y, "Get_One_Bumpers");
    }
  }
}

// E(c, s) = V(c, s + 1) - V(c, s); the turned edge E x (0, 0, -1) is (-ey, ex, 0), and the
// inward normal is its unit vector, each component divided in double and rounded once.
TEST(TableGeometry, EveryEdgeAndNormalFollowsFromTheLayout) {
  TableGeometry table;
  table.CreateBumpers();
  tg::SegmentArray turnedByTable{};
  table.GetBumperNormal(turnedByTable);
  const tg::SegmentArray edges = tg::CushionEdges(tg::kCushionPolygon);
  const tg::SegmentArray turned = tg::CushionTurnedEdges(tg::kCushionPolygon);
  const tg::SegmentArray normals = tg::CushionNormals(tg::kCushionPolygon);
  const SimWorld world;  // the collision pass derives its own copies in Setup
  for (int c = 0; c < tg::kCushionCount; ++c) {
    for (int s = 0; s < tg::kCushionSegments; ++s) {
      SCOPED_TRACE(testing::Message() << "segment (" << c << ", " << s << ")");
      const int ex = kLayout[c][s + 1][0] - kLayout[c][s][0];
      const int ey = kLayout[c][s + 1][1] - kLayout[c][s][1];
      const double length = std::sqrt(double(ex * ex + ey * ey));
      ExpectVec(edges[c][s], ex, ey, "edge");
      ExpectVec(turned[c][s], -ey, ex, "turned edge");
      ExpectVec(turnedByTable[c][s], -ey, ex, "GetBumperNormal");
      ExpectVec(normals[c][s], -ey / length, ex / length, "inward normal");
      ExpectVec(world.collisions.Edges()[c][s], ex, ey, "collision pass edge");
      ExpectVec(world.collisions.Normals()[c][s], -ey / length, ex / length, "collision pass normal");
    }
  }
}

TEST(TableGeometry, CopiesForTheCollisionPass) {
  TableGeometry table;
  table.CreatePockets();
  table.CreateBumpers();
  tg::PocketArray pockets{};
  EXPECT_EQ(table.GetPocker(pockets).Float(), 20.0f);
  ExpectVec(pockets[0], -368, -188, "pocket 0");
  ExpectVec(pockets[1], 0, -195, "pocket 1");
  ExpectVec(pockets[4], 0, 195, "pocket 4");

  tg::CushionPolygon1 one{};
  table.Getbumpers1(one);
  for (int c = 0; c < tg::kCushionCount; ++c) {
    ExpectVec(one[c + 1][1], tg::kCushionPolygon[c][1].x, tg::kCushionPolygon[c][1].y, "entry 1");
    for (int p = 0; p < tg::kCushionVertices; ++p) {
      ExpectVec(one[c + 1][p + 2], tg::kCushionPolygon[c][p].x, tg::kCushionPolygon[c][p].y, "entries 2..5");
    }
  }

  tg::SegmentArray turned{};
  table.GetBumperNormal(turned);
  ExpectVec(turned[0][0], -16, 17, "not normalised");
  ExpectVec(turned[2][1], -312, 0, "right face");
}

}  // namespace
