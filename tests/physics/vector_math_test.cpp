// Vector and matrix operations: double evaluation with one rounding per component.
#include "engine/vector_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ios>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "engine/fixed_angles.h"
#include "engine/vector_helpers.h"

namespace {

Vec3 V(float x, float y, float z) { return {x, y, z}; }
Vec3 V(const float (&c)[3]) { return {c[0], c[1], c[2]}; }
Matrix4 M(const float (&rows)[4][4]) {
  Matrix4 m{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) m.At(i, j) = rows[i][j];
  }
  return m;
}

// Each case was chosen so that the double evaluation rounded once differs from plain float
// evaluation (the fused forms are checked with the sums of products below).
struct ScalarCase {
  const char* what;
  Vec3 a, b;
  float expected;
  float floatOnly;
};

TEST(VectorMath, ScalarResultsRoundOnceFromDouble) {
  const ScalarCase cases[] = {
      {"dot", V(0x1.1fea58p+2f, 0x1.10d234p+3f, -0x1.988ecp+0f), V(-0x1.f96034p+2f, -0x1.2a74p-2f, -0x1.5f1674p+2f),
       -0x1.d40fap+4f, -0x1.d40f9cp+4f},
      {"dot", V(0x1.7b7014p+2f, -0x1.048894p+1f, -0x1.173d9ep+3f), V(-0x1.247a4cp+3f, -0x1.5a957cp+1f, -0x1.84e134p+2f),
       0x1.16282ep+2f, 0x1.16284p+2f},
      {"length", V(-0x1.103936p+3f, -0x1.2321e4p+3f, 0x1.f22048p+1f), V(0, 0, 0), 0x1.a19418p+3f, 0x1.a19416p+3f},
  };
  for (const auto& c : cases) {
    const float got = std::string(c.what) == "dot" ? Vec3Dot(c.a, c.b).Float() : Vec3Length(c.a).Float();
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_NE(got, c.floatOnly) << c.what;
  }
  // Vector3Dot sums y, x, z; on these values the order gives the same bits.
  EXPECT_EQ(Vector3Dot(cases[0].a, cases[0].b).Float(), cases[0].expected);
}

TEST(VectorMath, CrossRoundsEachComponentOnce) {
  const Vec3 a = V(0x1.40f6f4p+2f, -0x1.1be324p+1f, -0x1.5875bep+2f);
  const Vec3 b = V(0x1.3b35a8p+3f, -0x1.d7d1bp+0f, -0x1.b61dfp+1f);
  const Vec3 c = Vec3Cross(a, b);
  EXPECT_EQ(c.x.Float(), -0x1.2a05e6p+1f);  // float gives -0x1.2a05e4p+1, a fused form -0x1.2a05e8p+1
  EXPECT_EQ(Vec3Cross(V(1, 0, 0), V(0, 1, 0)).z.Float(), 1.0f);
}

// One result component of an operation that sums products: the products in the order the
// operation adds them, then a term added last (the translation of a point; 0 where there is none).
// A difference of products is listed as a sum with one factor negated.
struct SumOfProducts {
  const char* what;
  Single got;
  std::vector<std::pair<float, float>> products;
  float added;
  float expected;  // the exact sum rounded once to single
};

// The same sum in float arithmetic: every product and every partial sum rounded to single.
float FloatOnly(const SumOfProducts& c) {
  volatile float sum = c.products[0].first * c.products[0].second;
  for (std::size_t i = 1; i < c.products.size(); ++i) {
    volatile float product = c.products[i].first * c.products[i].second;
    sum = sum + product;
  }
  return sum + c.added;
}

// The same sum with each further product fused into the running single-precision sum.
float Fused(const SumOfProducts& c) {
  float sum = c.products[0].first * c.products[0].second;
  for (std::size_t i = 1; i < c.products.size(); ++i) sum = std::fma(c.products[i].first, c.products[i].second, sum);
  return sum + c.added;
}

TEST(VectorMath, SumsOfProductsRoundOnceFromDouble) {
  const float a[3] = {0x1.f9ce26p-2f, -0x1.c9ae38p-2f, -0x1.e8c9acp-1f};
  const float b[3] = {0x1.c6d7ccp+2f, -0x1.122a42p+3f, -0x1.5a91bp+3f};
  const float p[3] = {0x1.b2c7cap-2f, 0x1.3da4dep-2f, -0x1.df5b92p+0f};
  const float m[4][4] = {{-0x1.189d8cp+2f, -0x1.6a074p+1f, -0x1.86411ep+2f, 0x1.f5effap+2f},
                         {-0x1.2dd0fcp+0f, -0x1.2df9b2p+0f, -0x1.ec67b8p+2f, 0x1.9c1f4cp-2f},
                         {0x1.46fcf4p+2f, -0x1.fac59cp+2f, -0x1.f831cap+2f, -0x1.1b7f3ep+1f},
                         {0x1.863982p-2f, 0x1.4056fcp+0f, -0x1.e7a5c8p-1f, 0x1.833904p+1f}};
  const float n[4][4] = {{0x1.b9982ep-2f, -0x1.885944p+0f, 0x1.7b055ap+3f, 0x1.5fbad6p+3f},
                         {-0x1.3d431cp+1f, 0x1.512ddap+3f, -0x1.cd9426p+0f, 0x1.211758p+3f},
                         {-0x1.0c6b7ep+0f, -0x1.955f5ap+3f, 0x1.3b5c06p+1f, 0x1.436722p+1f},
                         {-0x1.311efap+3f, 0x1.0b492ep+1f, -0x1.97de5p+3f, 0x1.3b2778p+0f}};
  const float v[3] = {0x1.fa425ep+1f, 0x1.aa38d6p+1f, -0x1.7ff214p-1f};
  const SumOfProducts cases[] = {
      {"cross y", Vec3Cross(V(a), V(b)).y, {{a[2], b[0]}, {-a[0], b[2]}}, 0, -0x1.6f626ap+0f},
      {"cross z", Vec3Cross(V(a), V(b)).z, {{a[0], b[1]}, {-a[1], b[0]}}, 0, -0x1.0e378p+0f},
      {"transform y", Vec3Transform(V(p), M(m)).y, {{p[0], m[0][1]}, {p[1], m[1][1]}, {p[2], m[2][1]}}, m[3][1],
       0x1.d05e2ep+3f},
      {"transform normal z", Vec3TransformNormal(V(p), M(m)).z, {{p[0], m[0][2]}, {p[1], m[1][2]}, {p[2], m[2][2]}},
       0, 0x1.38d43p+3f},
      {"matrix product (1, 0)", MatrixMultiply(M(m), M(n)).At(1, 0),
       {{m[1][0], n[0][0]}, {m[1][1], n[1][0]}, {m[1][2], n[2][0]}, {m[1][3], n[3][0]}}, 0, 0x1.a9466ap+2f},
      {"length squared", Vec3LengthSq(V(v)), {{v[0], v[0]}, {v[1], v[1]}, {v[2], v[2]}}, 0, 0x1.b4b242p+4f},
  };
  for (const SumOfProducts& c : cases) {
    EXPECT_EQ(c.got.Float(), c.expected) << c.what << ": " << std::hexfloat << c.got.Float();
    // Each case tells the model apart from both ways a build could go wrong.
    EXPECT_NE(FloatOnly(c), c.expected) << c.what;
    EXPECT_NE(Fused(c), c.expected) << c.what;
  }
}

TEST(VectorMath, NormalizeDividesByTheDoubleLength) {
  const Vec3 n = Vec3Normalize(V(-16, 17, 0));
  EXPECT_EQ(n.x.Float(), static_cast<float>(-16.0 / std::sqrt(545.0)));
  EXPECT_EQ(n.y.Float(), static_cast<float>(17.0 / std::sqrt(545.0)));
  const Vec3 zero = Vec3Normalize(V(0, 0, 0));
  EXPECT_EQ(zero.x.Float(), 0.0f);
  EXPECT_EQ(zero.y.Float(), 0.0f);
  EXPECT_EQ(zero.z.Float(), 0.0f);
}

TEST(VectorMath, RotationAboutZTurnsCounterClockwise) {
  // With row vectors, a quarter turn about +z takes (1, 0, 0) to (0, 1, 0).
  const Matrix4 quarter = MatrixRotationAxis(V(0, 0, 1), fixed_angles::kCurveLeft);
  const Vec3 turned = Vec3Transform(V(1, 0, 0), quarter);
  EXPECT_NEAR(turned.x, 0.0, 1e-6);
  EXPECT_EQ(turned.y.Float(), 1.0f);
  // A non-unit axis is normalised first: the same turn about (0, 0, 7).
  const Vec3 again = Vec3Transform(V(1, 0, 0), MatrixRotationAxis(V(0, 0, 7), fixed_angles::kCurveLeft));
  EXPECT_EQ(again.x.Float(), turned.x.Float());
  EXPECT_EQ(again.y.Float(), turned.y.Float());
  // The half turn about a cushion face's edge mirrors the velocity across the face.
  const Vec3 mirrored = Vec3Transform(V(3, -4, 0), MatrixRotationAxis(V(304, 0, 0), fixed_angles::kHalfTurn));
  EXPECT_EQ(mirrored.x.Float(), 3.0f);
  EXPECT_NEAR(mirrored.y, 4.0, 1e-6);
}

TEST(VectorMath, MatrixProductsInverseAndTransforms) {
  const Matrix4 t = MatrixTranslation(10, -20, -12);
  const Matrix4 r = MatrixRotationAxis(V(0, 0, 1), 0.3);
  const Matrix4 m = MatrixMultiply(r, t);  // r first, then t
  EXPECT_EQ(m._41.Float(), 10.0f);
  EXPECT_EQ(m._43.Float(), -12.0f);
  const Vec3 p = Vec3Transform(V(0, 0, 0), m);
  EXPECT_EQ(p.y.Float(), -20.0f);
  const Vec3 n = Vec3TransformNormal(V(1, 0, 0), m);  // no translation
  EXPECT_NEAR(n.x, std::cos(0.3), 1e-7);

  Single det;
  const Matrix4 inv = MatrixInverse(m, &det);
  EXPECT_NEAR(det, 1.0, 1e-6);
  const Matrix4 id = MatrixMultiply(m, inv);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(id.At(i, j), i == j ? 1.0 : 0.0, 1e-5) << i << j;
  }
  Matrix4 singular{};
  MatrixInverse(singular, &det);
  EXPECT_EQ(det.Float(), 0.0f);
}

// The same bits, a zero's sign included; any NaN matches any NaN.
bool SameBits(Single a, Single b) { return a.Bits() == b.Bits() || (std::isnan(a) && std::isnan(b)); }
bool SameBits(const Vec3& a, const Vec3& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

// The shortcut of the inverse's normal transform gives the general path's bits: on ball
// matrices turned frame after frame, on matrices of zeros of either sign, rows that make a
// cofactor or the determinant vanish, tiny, huge and non-finite entries, and on matrices
// whose fourth column is not (0, 0, 0, 1).
TEST(VectorMath, TheInverseNormalTransformShortcutMatchesTheGeneralPath) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> unit(-1, 1), place(-400, 400);
  std::uniform_int_distribution<int> pick(0, 15);
  const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-40f, -3e38f, 3e38f, 0.5f,
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  const auto check = [&](const Matrix4& m, int k) {
    const Vec3 v{unit(rng), unit(rng), k % 7 == 0 ? 0.0 : unit(rng)};
    ASSERT_TRUE(SameBits(Vec3TransformNormalByInverse(v, m), Vec3TransformNormal(v, MatrixInverse(m)))) << k;
  };
  // Balls rolling: the turn of each frame about a random axis, the translation moving on.
  for (int ball = 0; ball < 40; ++ball) {
    Matrix4 m = MatrixTranslation(place(rng), place(rng), -12);
    for (int frame = 0; frame < 500; ++frame) {
      check(m, frame);
      m = MatrixMultiply(MatrixRotationAxis(V(unit(rng), unit(rng), unit(rng) * 0.1), unit(rng) * 0.5), m);
      m._41 = m._41 + unit(rng) * 20;
      m._42 = m._42 + unit(rng) * 20;
    }
  }
  // Matrices of the ball's form with random entries; some replaced by special values, some
  // rows copied so that cofactors or the determinant vanish.
  int shortcutForms = 0;
  for (int k = 0; k < 200000; ++k) {
    Matrix4 m = MatrixIdentity();
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 3; ++c) m.At(r, c) = k % 3 == 0 ? std::round(unit(rng) * 3) : unit(rng) * 100;
    }
    for (int s = k % 4; s > 0; --s) m.At(pick(rng) / 4, pick(rng) % 3) = specials[pick(rng) % 10];
    if (k % 11 == 0) {
      for (int c = 0; c < 3; ++c) m.At(1, c) = m.At(0, c);
    }
    if (k % 13 == 0) m.At(pick(rng) % 3, 3) = k % 2 == 0 ? -0.0f : 1e-30f;
    if (k % 17 == 0) m._44 = specials[pick(rng) % 10];
    shortcutForms += m._14 == 0 && m._24 == 0 && m._34 == 0 && m._44 == 1;
    check(m, k);
  }
  EXPECT_GT(shortcutForms, 180000);
}

// The product's lanes give each element the sum of one at a time, in the same order.
TEST(VectorMath, MatrixProductElementsRoundOnceFromTheOrderedSum) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> pick(0, 9);
  const float specials[] = {0.0f, -0.0f, 1e-40f, 3e38f, 1.0f};
  const auto entry = [&] { return pick(rng) < 2 ? Single(specials[pick(rng) % 5]) : Single(unit(rng) * 500); };
  for (int k = 0; k < 20000; ++k) {
    Matrix4 a, b;
    for (int e = 0; e < 16; ++e) {
      a.At(e / 4, e % 4) = entry();
      b.At(e / 4, e % 4) = entry();
    }
    const Matrix4 r = MatrixMultiply(a, b);
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        double sum = a.At(i, 0) * b.At(0, j);
        for (int n = 1; n < 4; ++n) sum = sum + a.At(i, n) * b.At(n, j);
        ASSERT_TRUE(SameBits(r.At(i, j), Single(sum))) << k << " " << i << j;
      }
    }
  }
}

TEST(VectorHelpers, CosAngleBetweenIsOneForAZeroVector) {
  EXPECT_EQ(CosAngleBetween(V(0, 0, 0), V(1, 2, 3)).Float(), 1.0f);
  EXPECT_EQ(CosAngleBetween(V(1, 2, 3), V(0, 0, 0)).Float(), 1.0f);
  EXPECT_EQ(CosAngleBetween(V(2, 0, 0), V(0, 5, 0)).Float(), 0.0f);
  EXPECT_EQ(CosAngleBetween(V(2, 0, 0), V(-3, 0, 0)).Float(), -1.0f);
  const Vec3 s = Vector3Scale(V(0.1f, -3, 7), 0.95);
  EXPECT_EQ(s.x.Float(), static_cast<float>(double(0.1f) * double(float(0.95))));
}

TEST(FixedAngles, PinnedValuesMatchLibm) {
  const FixedAngle angles[] = {fixed_angles::kRackRow, fixed_angles::kOctagon, fixed_angles::kHalfTurn,
                               fixed_angles::kCurveRight, fixed_angles::kCurveLeft, fixed_angles::kLevel};
  for (const FixedAngle& a : angles) {
    EXPECT_EQ(a.cos, std::cos(a.angle)) << a.angle;
    EXPECT_EQ(a.sin, std::sin(a.angle)) << a.angle;
  }
  EXPECT_EQ(fixed_angles::kRackRow.angle, 1.0471975803375244);
  EXPECT_EQ(fixed_angles::kOctagon.angle, 0.7853981852531433);
  EXPECT_EQ(fixed_angles::kHalfTurn.angle, double(3.14159274f));
  EXPECT_EQ(fixed_angles::kCurveRight.angle, double(4.712389f));
  EXPECT_EQ(fixed_angles::kCurveLeft.angle, double(1.5707964f));
  for (int e = 0; e <= 16; ++e) {
    EXPECT_EQ(fixed_angles::kElevationSin[e], std::sin(fixed_angles::ElevationAngle(e))) << e;
  }
  // The octagon offset of the contact points: sin(pi/4) * 12 rounded to single.
  EXPECT_EQ(Single(fixed_angles::kOctagon.sin * 12.0).Bits(), 0x4107C3B7u);
}

}  // namespace
