// The cloths (the window backgrounds 201..203) show the table where the simulation has it: the
// cushion faces and jaws on the cushion polygon, the pockets on the pocket centres, in the
// picture's coordinates that the 3D view stretches over its 1024 x 558 pixels from row 107.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "embedded_pictures.h"
#include "engine/table_geometry.h"

namespace {

namespace tg = table_geometry;
using platform::Image;

struct TablePoint {
  double x, y;
};

// The picture point of a table point: x from -400..400 over the 1024 columns, y from 218..-218
// over rows 107..665.
double PicX(double x) { return (x + 400) * 1024.0 / 800.0; }
double PicY(double y) { return 107 + (218 - y) * 558.0 / 436.0; }

// Brightness at a picture point, bilinear between the pixel centres.
double BrightnessAt(const Image& image, double px, double py) {
  const double x = px - 0.5, y = py - 0.5;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  const auto at = [&](int xx, int yy) { return Brightness(image.At(std::clamp(xx, 0, image.width - 1), std::clamp(yy, 0, image.height - 1))); };
  return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) + (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

// Where, along the line through the table point p in the unit direction (dx, dy) (table units,
// pointing from the cushion into the cloth), the picture steps from the cushion to the cloth: the
// offset in units at which the brightness crosses halfway between the two sides. NaN without a
// clear step.
double EdgeOffset(const Image& image, TablePoint p, double dx, double dy) {
  const auto b = [&](double t) { return BrightnessAt(image, PicX(p.x + dx * t), PicY(p.y + dy * t)); };
  const double cushion = (b(-3.0) + b(-2.5) + b(-2.0)) / 3, cloth = (b(2.5) + b(3.0) + b(3.5)) / 3;
  if (cushion - cloth < 12) return std::nan("");
  const double mid = (cushion + cloth) / 2;
  for (double t = -2.5; t < 2.5; t += 0.05) {
    if (b(t) >= mid && b(t + 0.05) < mid) return t + 0.05 * (b(t) - mid) / (b(t) - b(t + 0.05));
  }
  return std::nan("");
}

class ClothGeometryTest : public ::testing::TestWithParam<int> {};

TEST_P(ClothGeometryTest, CushionFacesAndJawsLieOnTheCushionPolygon) {
  const Image& cloth = Decoded("JPEG", GetParam());
  ASSERT_EQ(cloth.width, 1024);
  const auto normals = tg::CushionNormals(tg::kCushionPolygon);
  for (int c = 0; c < tg::kCushionCount; ++c) {
    for (int s = 0; s < tg::kCushionSegments; ++s) {
      const auto& a = tg::kCushionPolygon[c][s];
      const auto& e = tg::kCushionPolygon[c][s + 1];
      const double nx = normals[c][s].x, ny = normals[c][s].y;
      // Points along the segment away from its ends; on the jaws, the half towards the face,
      // clear of the pocket's hole.
      const std::vector<double> along = s == 1 ? std::vector<double>{0.1, 0.3, 0.5, 0.7, 0.9}
                                        : s == 0 ? std::vector<double>{0.65, 0.8} : std::vector<double>{0.2, 0.35};
      for (double f : along) {
        const TablePoint p{a.x + (e.x - a.x) * f, a.y + (e.y - a.y) * f};
        const double offset = EdgeOffset(cloth, p, nx, ny);
        ASSERT_FALSE(std::isnan(offset)) << "cushion " << c << " segment " << s << " at " << f;
        EXPECT_LT(std::abs(offset), 1.0) << "cushion " << c << " segment " << s << " at " << f;
      }
    }
  }
}

TEST_P(ClothGeometryTest, PocketsOpenOnThePocketCentres) {
  const Image& cloth = Decoded("JPEG", GetParam());
  for (int p = 0; p < tg::kPocketCount; ++p) {
    const double x = tg::kPocketCentres[p].x, y = tg::kPocketCentres[p].y;
    EXPECT_LT(BrightnessAt(cloth, PicX(x), PicY(y)), 25) << "pocket " << p;
    // Dark all round the centre, out to 15 units.
    for (int k = 0; k < 8; ++k) {
      const double a = k * std::numbers::pi / 4;
      EXPECT_LT(BrightnessAt(cloth, PicX(x + 15 * std::cos(a)), PicY(y + 15 * std::sin(a))), 40) << "pocket " << p << " direction " << k;
    }
    // Towards the table's centre the hole's edge stands 20 to 22 units out, then the cloth: the
    // brightness passes halfway from the hole's to the cloth's there.
    const double len = std::hypot(x, y), ux = -x / len, uy = -y / len;
    const auto b = [&](double t) { return BrightnessAt(cloth, PicX(x + ux * t), PicY(y + uy * t)); };
    const double mid = (b(0) + b(30)) / 2;
    double edge = -1;
    for (double t = 10; t < 32; t += 0.25) {
      if (b(t) > mid) {
        edge = t;
        break;
      }
    }
    EXPECT_GE(edge, 19.5) << "pocket " << p;
    EXPECT_LE(edge, 23.0) << "pocket " << p;
  }
}

TEST_P(ClothGeometryTest, RowsAroundTheViewsEdgesAreAlikeDownEachColumn) {
  // The window shows rows 0..103 and 662..767 of the same picture around the view, which shows
  // rows 107..664: rows 104..106 are skipped and rows 662..664 shown twice, which must not tell.
  const Image& cloth = Decoded("JPEG", GetParam());
  for (int x = 40; x < 1000; x += 7) {
    for (const auto& [from, to] : {std::pair{103, 107}, std::pair{662, 666}}) {
      for (int y = from; y <= to; ++y) {
        EXPECT_LE(ColourDistance(cloth.At(x, y), cloth.At(x, from)), 14) << "column " << x << " rows " << from << ", " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cloths, ClothGeometryTest, ::testing::Values(201, 202, 203));

}  // namespace
