// Ball textures and balls drawn with them.
#include "ball_art.h"

#include <map>

#include "palette.h"

namespace resgen {
namespace {

using platform::AlphaOf;
using platform::BlueOf;
using platform::GreenOf;
using platform::MakeRgba;
using platform::RedOf;

// Share of the radius covered by the stripe band's half height and by the number disc.
constexpr double kStripeHalf = 0.52;
constexpr double kNumberDisc = 0.44;

Rgba Sample(const Image& t, double u, double v) {
  // Bilinear, clamped to the edge.
  const double x = std::clamp(u * t.width - 0.5, 0.0, t.width - 1.0), y = std::clamp(v * t.height - 0.5, 0.0, t.height - 1.0);
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, t.width - 1), y1 = std::min(y0 + 1, t.height - 1);
  const double fx = x - x0, fy = y - y0;
  return Mix(Mix(t.At(x0, y0), t.At(x1, y0), fx), Mix(t.At(x0, y1), t.At(x1, y1), fx), fy);
}

}  // namespace

Image BallTexture(int n, int size) {
  const Rgba colour = palette::BallColour(n);
  const double r = size / 2.0;
  Image image(size, size, n == 0 || palette::IsStripe(n) ? palette::kBallWhite : colour);
  if (n == 0) {
    // The cue ball: ivory, with a faint warm tone towards the rim of the disc.
    PaintAll(image, [&](double x, double y) {
      const double d = std::hypot(x - r, y - r) / r;
      return WithAlpha(Hex(0xE9E2CF), static_cast<int>(std::clamp(d - 0.55, 0.0, 0.45) * 120));
    });
    return image;
  }
  if (palette::IsStripe(n)) {
    // The band: rows within kStripeHalf of the middle, with soft edges.
    PaintAll(image, [&](double, double y) {
      const double d = std::abs(y - r) - kStripeHalf * r;
      return WithAlpha(colour, static_cast<int>(255 * Coverage(d)));
    });
  }
  Disc(image, r, r, kNumberDisc * r, palette::kBallWhite);
  TextStyle style;
  style.bold = true;
  style.fill = palette::kNumberInk;
  const std::string number = std::to_string(n);
  // The number's ink about 0.5 r high; two digits are set a little narrower to stay inside the disc.
  style.points = static_cast<float>(r * (n >= 10 ? 0.58 : 0.66));
  TextIn(image, number, 0, 0, size, size, style);
  return image;
}

Turn TurnOf(double aboutX, double aboutY) {
  const double cx = std::cos(aboutX), sx = std::sin(aboutX), cy = std::cos(aboutY), sy = std::sin(aboutY);
  // Local axes of the ball in view axes: first tipped about x, then turned about y.
  const double rx[3][3] = {{1, 0, 0}, {0, cx, sx}, {0, -sx, cx}};
  const double ry[3][3] = {{cy, 0, -sy}, {0, 1, 0}, {sy, 0, cy}};
  Turn t;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += rx[i][k] * ry[k][j];
      t.m[i][j] = s;
    }
  return t;
}

void RenderBall(Image& image, double cx, double cy, double radius, const Image& texture, const BallLook& look) {
  const double ll = std::sqrt(look.lightX * look.lightX + look.lightY * look.lightY + look.lightZ * look.lightZ);
  const double lx = look.lightX / ll, ly = look.lightY / ll, lz = look.lightZ / ll;
  // Half vector between the light and the viewer (0, 0, -1).
  double hx = lx, hy = ly, hz = lz - 1;
  const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  hx /= hl;
  hy /= hl;
  hz /= hl;
  constexpr int kSub = 3;
  Paint(image, static_cast<int>(cx - radius) - 1, static_cast<int>(cy - radius) - 1, static_cast<int>(cx + radius) + 2,
        static_cast<int>(cy + radius) + 2, [&](double px, double py) {
          double r = 0, g = 0, b = 0, covered = 0;
          for (int sy = 0; sy < kSub; ++sy)
            for (int sx = 0; sx < kSub; ++sx) {
              const double x = (px - 0.5 + (sx + 0.5) / kSub - cx) / radius;
              const double y = -(py - 0.5 + (sy + 0.5) / kSub - cy) / radius;
              const double q = 1 - x * x - y * y;
              if (q < 0) continue;
              const double z = -std::sqrt(q);
              // The surface point in the ball's own axes.
              const double bx = x * look.turn.m[0][0] + y * look.turn.m[0][1] + z * look.turn.m[0][2];
              const double by = x * look.turn.m[1][0] + y * look.turn.m[1][1] + z * look.turn.m[1][2];
              const double bz = x * look.turn.m[2][0] + y * look.turn.m[2][1] + z * look.turn.m[2][2];
              const double s = bz > 0 ? 1 : (bz < 0 ? -1 : 0);
              Rgba t = Sample(texture, (1 - s * bx) / 2, (1 - by) / 2);
              if (look.grey > 0) t = Scale(Desaturate(t, look.grey * 0.9), 1 - 0.35 * look.grey);
              const double diffuse = std::max(0.0, x * lx + y * ly + z * lz);
              const double light = 0.32 + 0.78 * diffuse;
              const double entry = look.specular * (1 - 0.7 * look.grey) * std::pow(std::max(0.0, x * hx + y * hy + z * hz), 40);
              r += std::min(255.0, RedOf(t) * light + 255 * entry);
              g += std::min(255.0, GreenOf(t) * light + 255 * entry);
              b += std::min(255.0, BlueOf(t) * light + 255 * entry);
              covered += 1;
            }
          if (covered == 0) return Rgba{0};
          return MakeRgba(static_cast<int>(r / covered), static_cast<int>(g / covered), static_cast<int>(b / covered),
                          static_cast<int>(std::lround(255 * covered / (kSub * kSub))));
        });
}

void BallIcon(Image& image, double cx, double cy, double radius, int n, double grey) {
  static std::map<int, Image> textures;
  auto it = textures.find(n);
  if (it == textures.end()) it = textures.emplace(n, BallTexture(n, 128)).first;
  BallLook look;
  look.turn = TurnOf(0.38, -0.30);
  look.grey = grey;
  // A soft contact shadow under the ball.
  Ellipse(image, cx + radius * 0.12, cy + radius * 0.18, radius * 1.0, radius * 0.98, Hex(0x000000, 70));
  RenderBall(image, cx, cy, radius, it->second, look);
}

}  // namespace resgen
