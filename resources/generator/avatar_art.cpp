// The players' avatars (GIF 240..259): ten men (m1..m10) and ten women (w1..w10), simple
// stylised portraits told apart by face, hair, colours and what they wear.
#include "canvas.h"
#include "palette.h"
#include "pictures.h"

namespace resgen {
namespace {

// Draws one small portrait per picture id by layering flat, soft-edged shapes at fixed
// coordinates. Avatar picks a row of the people table by id, paints the background and then the
// layers from back to front: hair behind the head, shoulders, face, front hair. Fill turns a
// signed distance, negative inside a shape, into paint, and Union and Cut combine such distances
// into outlines. A hair style is split between two switches on the same number, so its back and
// front parts have to be changed together.
constexpr Rgba kSkins[5] = {Hex(0xF8D8BE), Hex(0xF0C4A0), Hex(0xDDA47A), Hex(0xC4865A), Hex(0x9A6442)};

struct Person {
  bool woman;
  // The same number means a different style for men and women: 1 is a swept fringe for a man and a
  // ponytail for a woman. A number without a case simply gets no hair in that layer.
  int hair;        // style, 0..9 within each set
  Rgba hairColour;
  int skin;        // index into kSkins
  Rgba shirt;
  Rgba backTop, backBottom;
  bool glasses = false;
  // Zero means none, which Face tests before drawing earrings. Man 5 uses it for the cap and woman
  // 9 for the headband.
  Rgba extra = 0;  // cap, headband or earrings colour
};

// The order is the picture order: Avatar indexes by id minus 240, so inserting or moving a row
// changes which portrait an id shows. Rows that stop early take the defaults, no glasses and no
// extra colour.
const Person kPeople[20] = {
    {false, 0, Hex(0x1E1A18), 1, Hex(0x2F6FC0), Hex(0x9CC8F0), Hex(0x3C78B8)},
    {false, 1, Hex(0x4A2E1C), 0, Hex(0xC83A30), Hex(0xF4C89C), Hex(0xC47A3C)},
    {false, 2, Hex(0x151515), 2, Hex(0x2E9A58), Hex(0xB8E6A8), Hex(0x3E8A4A)},
    {false, 3, Hex(0x2A2018), 3, Hex(0x5A5A66), Hex(0xD8D0C0), Hex(0x8A7E68)},
    {false, 4, Hex(0x6A3A1E), 1, Hex(0xE0A020), Hex(0xF6E29A), Hex(0xC89A2C)},
    {false, 5, Hex(0x1A1410), 2, Hex(0xF2F2F2), Hex(0xA8D8E8), Hex(0x3A8AA8), false, Hex(0xD83030)},
    {false, 6, Hex(0x2C2420), 0, Hex(0x283848), Hex(0xC8C8D8), Hex(0x586078)},
    {false, 7, Hex(0x8A5A30), 1, Hex(0x7A3AA0), Hex(0xE0C8F0), Hex(0x7A52A8)},
    {false, 0, Hex(0x101010), 4, Hex(0xF08A2A), Hex(0xF8D8A8), Hex(0xD07A30), true},
    {false, 8, Hex(0x9A9A9A), 1, Hex(0x6A4A2A), Hex(0xD8E0E8), Hex(0x7888A0), true},
    {true, 0, Hex(0x1A1412), 0, Hex(0xE05A8A), Hex(0xF8C8DC), Hex(0xD06A98)},
    {true, 1, Hex(0x5A3420), 1, Hex(0x3AA0C8), Hex(0xB8E8F4), Hex(0x3A98B8)},
    {true, 2, Hex(0x121212), 2, Hex(0xF0C030), Hex(0xFFF0B0), Hex(0xE0B040)},
    {true, 3, Hex(0x2A1C14), 0, Hex(0x8A50C0), Hex(0xE8D0F8), Hex(0x9A6AC8)},
    {true, 4, Hex(0xB0702E), 1, Hex(0x2E8A5A), Hex(0xC8F0D0), Hex(0x48A070)},
    {true, 5, Hex(0x3A2418), 3, Hex(0xE04040), Hex(0xF8D0C0), Hex(0xD0685A), false, Hex(0xF2C440)},
    {true, 6, Hex(0x1C1410), 4, Hex(0xF2E6D0), Hex(0xF0D8B0), Hex(0xB8864A)},
    {true, 7, Hex(0xD8B060), 0, Hex(0x3A5AC8), Hex(0xC8D4F8), Hex(0x5A70C8)},
    {true, 8, Hex(0x201814), 2, Hex(0x303038), Hex(0xF4C4C4), Hex(0xC86A6A), true},
    {true, 9, Hex(0x6A2A1A), 1, Hex(0xF4F0E8), Hex(0xD8ECC8), Hex(0x7AA860), false, Hex(0xE8486A)},
};

// Many coordinates below are plain numbers placed around this point, such as the ears at 20.5 and
// 49.5, both 14.5 from 35. Changing these constants alone would move only part of the head.
constexpr double kCx = 35, kCy = 29;  // centre of the face

// Fills an area given by a signed distance, in one colour.
template <class Sd>
void Fill(Image& image, Rgba c, Sd sd) {
  // Coverage scales the colour's own alpha, so a translucent colour stays translucent: alpha 200
  // at half coverage gives 100.
  PaintAll(image, [&](double x, double y) { return WithAlpha(c, static_cast<int>(platform::AlphaOf(c) * Coverage(sd(x, y)))); });
}

// The smaller distance is negative wherever either shape is, which joins them without a seam.
double Union(double a, double b) { return std::min(a, b); }
// Keeps the part of a that lies outside b. A point 3 inside a and 1 inside b gives max(-3, 1) = 1,
// so it is outside the result.
double Cut(double a, double b) { return std::max(a, -b); }

// Hair behind the head (long styles).
void BackHair(Image& image, const Person& p) {
  const Rgba c = p.hairColour;
  if (!p.woman) {
    // Spans x 18 to 52, while the man's face spans about 20 to 50, so a narrow strip shows on both
    // sides. It ends at y 40, above the shoulders.
    if (p.hair == 7) Fill(image, c, [](double x, double y) { return SdRoundBox(x, y, 18, 16, 34, 24, 8); });
    return;
  }
  switch (p.hair) {
    case 0: case 7: case 9:
      // Reaches down to y 56, past the top of the shirt at 49. Shoulders is painted later and
      // hides the lower end, so the hair seems to fall behind the back.
      Fill(image, c, [](double x, double y) { return SdRoundBox(x, y, 16, 12, 38, 44, 12); });
      break;
    case 2:
      Fill(image, c, [](double x, double y) { return SdRoundBox(x, y, 16, 12, 38, 30, 10); });
      break;
    case 4:
      Fill(image, c, [](double x, double y) {
        double d = SdRoundBox(x, y, 17, 12, 36, 40, 12);
        // Circles of radius 4.5 stand 7 apart, from y 22 to 50, so neighbours overlap and give a
        // wavy edge without gaps.
        for (int k = 0; k < 5; ++k) {
          d = Union(d, SdCircle(x, y, 17, 22 + k * 7, 4.5));
          d = Union(d, SdCircle(x, y, 53, 22 + k * 7, 4.5));
        }
        return d;
      });
      break;
    case 1:  // ponytail behind the right side
      // Face later covers the left part, up to about x 49. The tie that FrontHair draws at (49,
      // 18) belongs to this shape and must move with it.
      Fill(image, c, [](double x, double y) { return SdEllipse(x, y, 52, 30, 7, 15); });
      break;
    default:
      break;
  }
}

// Hair on top of the head and in front of the face.
void FrontHair(Image& image, const Person& p) {
  const Rgba c = p.hairColour;
  // The ellipse is wider than the face (16.5 against at most 14.8) and starts at y 11, above the
  // face's top at 12.5, so no skin shows around the hair. The second term cuts it off below y
  // 22.5.
  const auto cap = [](double x, double y) { return std::max(SdEllipse(x, y, kCx, 25, 16.5, 14), y - 22.5); };
  // Same outline with a chosen hairline: low is the y where the hair stops. 17 leaves a high
  // forehead, while 22 comes almost down to the eyebrows at about 23.
  const auto fringe = [](double x, double y, double low) {
    return std::max(SdEllipse(x, y, kCx, 25, 16.5, 14), y - low);
  };
  if (!p.woman) {
    switch (p.hair) {
      case 0:
        Fill(image, c, [&](double x, double y) { return Union(fringe(x, y, 20), Union(SdRoundBox(x, y, 19, 18, 4, 11, 2), SdRoundBox(x, y, 47, 18, 4, 11, 2))); });
        break;
      case 1:
        Fill(image, c, [&](double x, double y) {
          const Pt sweep[4] = {{22, 14}, {46, 12}, {50, 22}, {28, 21}};
          return Union(Union(fringe(x, y, 19), SdConvex(x, y, sweep)), Union(SdRoundBox(x, y, 19, 18, 4, 10, 2), SdRoundBox(x, y, 47, 18, 4, 10, 2)));
        });
        // A factor above 1 lightens the hair colour, giving a thin highlight.
        Line(image, 29, 13, 27, 20, 1, Scale(c, 1.6));
        break;
      case 2:
        Fill(image, c, [&](double x, double y) {
          double d = fringe(x, y, 19);
          for (int k = 0; k < 6; ++k) {
            // Six spikes 5.6 apart, each 8 wide at the base, so they overlap. The tips alternate
            // between y 5 and 8, and the bases at 17 sink into the fringe, which ends at 19.
            const double bx = 21 + k * 5.6;
            const Pt spike[3] = {{bx - 3.5, 17}, {bx + 1, 5.0 + (k % 2) * 3}, {bx + 4.5, 17}};
            d = Union(d, SdConvex(x, y, spike));
          }
          return d;
        });
        break;
      case 3:
        // Alpha 200 lets some skin through, which reads as closely cropped hair.
        Fill(image, WithAlpha(c, 200), [&](double x, double y) { return fringe(x, y, 17); });
        // Full beard along the jaw.
        Fill(image, c, [](double x, double y) {
          // The first cut removes what lies above y 31 and the second opens a hole for the mouth.
          // Without that hole the beard would hide the mouth, because Face has already drawn it.
          return Cut(Cut(SdEllipse(x, y, kCx, kCy + 1, 15.5, 18), y - 31), SdEllipse(x, y, kCx, 37.5, 5.5, 2.8));
        });
        break;
      case 4:
        Fill(image, c, [&](double x, double y) {
          double d = fringe(x, y, 18);
          for (int k = 0; k < 9; ++k) {
            // The angle runs from 0.05 to 0.95 of a half turn, placing nine curls from left to
            // right over the skull. The middle one, k = 4, has its centre at (35, 12).
            const double a = 3.14159 * (0.05 + 0.9 * k / 8.0);
            d = Union(d, SdCircle(x, y, kCx - std::cos(a) * 15, 23 - std::sin(a) * 11, 4.2));
          }
          return d;
        });
        break;
      case 5:
        // No fringe is needed here, since the cap covers the top of the head; just the sides show
        // beneath it.
        Fill(image, c, [&](double x, double y) { return Union(SdRoundBox(x, y, 19, 18, 4, 10, 2), SdRoundBox(x, y, 47, 18, 4, 10, 2)); });
        // A cap with its brim.
        Fill(image, p.extra, [](double x, double y) { return std::max(SdEllipse(x, y, kCx, 21, 16.5, 11.5), y - 20.5); });
        // The second term keeps the lower part, from y 19.5 down. The ellipse is shifted 7 to the
        // right, so the brim juts out on that side.
        Fill(image, Scale(p.extra, 0.78), [](double x, double y) { return std::max(SdEllipse(x, y, kCx + 7, 20.5, 16, 3.4), -(y - 19.5)); });
        Line(image, kCx - 14, 20, kCx + 14, 20, 1, Scale(p.extra, 0.6));
        Fill(image, Hex(0xFFFFFF), [](double x, double y) { return SdCircle(x, y, kCx, 10.5, 1.8); });
        break;
      case 6:
        Fill(image, c, [&](double x, double y) { return Union(fringe(x, y, 17), Union(SdRoundBox(x, y, 19, 17, 4, 9, 2), SdRoundBox(x, y, 47, 17, 4, 9, 2))); });
        for (int k = 0; k < 3; ++k) Line(image, 24 + k * 7, 16 - k, 36 + k * 7, 12 - k, 1, Scale(c, 1.9));
        break;
      case 7:
        // The side pieces run down to y 36 in front of the face's edge and join the long box that
        // BackHair painted for this style.
        Fill(image, c, [&](double x, double y) { return Union(fringe(x, y, 21), SdRoundBox(x, y, 18, 16, 6, 20, 3)); });
        Fill(image, c, [](double x, double y) { return SdRoundBox(x, y, 46, 16, 6, 20, 3); });
        Line(image, kCx, 11, kCx, 19, 1.2, Scale(c, 0.6));
        break;
      case 8:
        // Cutting an ellipse from x 26 to 44 out of the hair lets the skin from Face show through
        // at the top, a receding hairline.
        Fill(image, c, [&](double x, double y) { return Union(Cut(cap(x, y), SdEllipse(x, y, kCx, 15, 9, 6)), Union(SdRoundBox(x, y, 19, 17, 4, 12, 2), SdRoundBox(x, y, 47, 17, 4, 12, 2))); });
        // Moustache.
        Fill(image, c, [](double x, double y) { return Union(SdEllipse(x, y, 31.5, 35.2, 4.2, 1.7), SdEllipse(x, y, 38.5, 35.2, 4.2, 1.7)); });
        break;
      default:
        break;
    }
    return;
  }
  switch (p.hair) {
    case 0: case 4:
      Fill(image, c, [&](double x, double y) { return fringe(x, y, 21); });
      break;
    case 1: case 3: case 8:
      Fill(image, c, [&](double x, double y) { return fringe(x, y, 19); });
      // These styles share a fringe and differ in what is added: two buns, one bun with side
      // locks, or the ponytail's tie.
      if (p.hair == 3) {
        Fill(image, c, [](double x, double y) { return Union(SdCircle(x, y, 22, 12, 6), SdCircle(x, y, 48, 12, 6)); });
      }
      if (p.hair == 8) {
        Fill(image, c, [](double x, double y) {
          return Union(SdCircle(x, y, kCx, 9, 6.5), Union(SdRoundBox(x, y, 18, 17, 5, 15, 2.5), SdRoundBox(x, y, 47, 17, 5, 15, 2.5)));
        });
      }
      if (p.hair == 1) Fill(image, Hex(0xE84A6A), [](double x, double y) { return SdCircle(x, y, 49, 18, 2.4); });
      break;
    case 2:
      Fill(image, c, [&](double x, double y) { return Union(fringe(x, y, 22), Union(SdRoundBox(x, y, 17, 18, 6, 24, 3), SdRoundBox(x, y, 47, 18, 6, 24, 3))); });
      break;
    case 5:
      Fill(image, c, [&](double x, double y) {
        const Pt sweep[4] = {{20, 16}, {44, 11}, {48, 20}, {22, 25}};
        return Union(Union(fringe(x, y, 18), SdConvex(x, y, sweep)),
                     Union(SdRoundBox(x, y, 18, 17, 5.5, 19, 2.5), SdRoundBox(x, y, 46.5, 17, 5.5, 19, 2.5)));
      });
      break;
    case 6:
      Fill(image, c, [&](double x, double y) { return fringe(x, y, 20); });
      for (double bx : {19.5, 50.5}) {
        Fill(image, c, [bx](double x, double y) {
          double d = 1e9;
          // Ellipses 6.8 high stand 5.5 apart from y 27 to 49 and so merge into a plait. The tie
          // at y 53 closes its end. Being front hair, the plaits lie over the shirt.
          for (int k = 0; k < 5; ++k) d = Union(d, SdEllipse(x, y, bx, 27 + k * 5.5, 3.6, 3.4));
          return d;
        });
        Fill(image, Hex(0xE8486A), [bx](double x, double y) { return SdCircle(x, y, bx, 53, 2); });
      }
      break;
    case 7:
      Fill(image, c, [&](double x, double y) {
        const Pt sweep[4] = {{19, 16}, {50, 13}, {52, 24}, {20, 28}};
        return Union(fringe(x, y, 18), SdConvex(x, y, sweep));
      });
      break;
    case 9:
      Fill(image, c, [&](double x, double y) { return fringe(x, y, 19); });
      // The absolute value turns the ellipse's edge into a band reaching 1.8 to either side, and y
      // - 22 keeps the part over the top of the head.
      Fill(image, p.extra, [](double x, double y) { return std::max(std::abs(SdEllipse(x, y, kCx, 25, 17, 14.5)) - 1.8, y - 22); });
      break;
    default:
      break;
  }
}

void Face(Image& image, const Person& p) {
  const Rgba skin = kSkins[p.skin];
  const Rgba shade = Scale(skin, 0.86);
  // Neck, ears, face.
  Fill(image, shade, [](double x, double y) { return SdRoundBox(x, y, 29.5, 38, 11, 14, 3); });
  Fill(image, skin, [](double x, double y) { return Union(SdEllipse(x, y, 20.5, 30, 3, 4.4), SdEllipse(x, y, 49.5, 30, 3, 4.4)); });
  const double jaw = p.woman ? 13.8 : 14.8;
  Fill(image, skin, [jaw](double x, double y) { return SdEllipse(x, y, kCx, kCy, jaw, 16.5); });
  // A little shade at the sides of the face.
  PaintAll(image, [&](double x, double y) {
    const double d = SdEllipse(x, y, kCx, kCy, jaw, 16.5);
    // Outside the face nothing is painted, so the shading can't spill onto the ears or neck.
    if (d > 0) return Rgba{0};
    // Strongest at the edge and gone 3.5 pixels inside. Halfway, at d = -1.75, edge is 0.5 and the
    // alpha is 110 * 0.25, about 27.
    const double edge = std::clamp(1 + d / 3.5, 0.0, 1.0);
    return WithAlpha(shade, static_cast<int>(110 * edge * edge));
  });
  // Style 9 is left out because its extra colour belongs to the headband.
  if (p.woman && p.extra != 0 && p.hair != 9) {
    Fill(image, p.extra, [](double x, double y) { return Union(SdCircle(x, y, 20.5, 35.5, 1.6), SdCircle(x, y, 49.5, 35.5, 1.6)); });
  }
  // Eyebrows, eyes, nose, mouth.
  const Rgba brow = Scale(p.hairColour, p.hairColour == Hex(0x9A9A9A) ? 0.8 : 0.9);
  const double browWidth = p.woman ? 1.1 : 1.7;
  Line(image, 26, 23.5, 32, 22.8, browWidth, brow);
  Line(image, 38, 22.8, 44, 23.5, browWidth, brow);
  for (double ex : {29.0, 41.0}) {
    // The order matters: white, iris, pupil and glint are painted over one another, so the glint
    // has to come last.
    Ellipse(image, ex, 27.5, 3.3, 2.4, Hex(0xFFFFFF));
    Disc(image, ex + 0.3, 27.6, 1.9, Hex(0x3A2416));
    Disc(image, ex + 0.3, 27.6, 1.0, Hex(0x0A0A0A));
    Disc(image, ex + 1.0, 26.8, 0.6, Hex(0xFFFFFF));
    if (p.woman) Line(image, ex - 3.2, 26.2, ex + 3.3, 25.4, 0.9, Hex(0x1A1A1A));
  }
  Line(image, 35.5, 28.5, 34.3, 32.8, 1, Scale(skin, 0.75));
  Line(image, 34.3, 32.8, 36.4, 33.2, 1, Scale(skin, 0.75));
  if (p.woman) {
    Ellipse(image, 27, 33, 3, 1.8, Hex(0xF08A9A, 90));
    Ellipse(image, 43, 33, 3, 1.8, Hex(0xF08A9A, 90));
    // Cutting a flatter, higher ellipse from the lips leaves a crescent with raised corners, a
    // smile.
    Fill(image, Hex(0xD2485E), [](double x, double y) { return Cut(SdEllipse(x, y, kCx, 37, 4.3, 2.2), SdEllipse(x, y, kCx, 35.6, 4.8, 1.3)); });
  } else {
    Fill(image, Scale(skin, 0.55), [](double x, double y) { return Cut(SdEllipse(x, y, kCx, 36.4, 4.6, 2.0), SdEllipse(x, y, kCx, 35.4, 5.2, 1.5)); });
  }
  if (p.glasses) {
    // The lenses span x 24.2 to 33.8 and 36.2 to 45.8. The bridge and side pieces below start
    // exactly at those edges, so they must follow a change of width.
    for (double ex : {29.0, 41.0}) RoundedFrame(image, ex - 4.8, 24.3, 9.6, 7, 2.5, 1.2, Hex(0x1E1E24));
    Line(image, 33.8, 27, 36.2, 27, 1.1, Hex(0x1E1E24));
    Line(image, 24.2, 26.5, 21, 26, 1.1, Hex(0x1E1E24));
    Line(image, 45.8, 26.5, 49, 26, 1.1, Hex(0x1E1E24));
  }
}

void Shoulders(Image& image, const Person& p) {
  const Rgba shirt = p.shirt;
  PaintAll(image, [&](double x, double y) {
    const double d = SdEllipse(x, y, kCx, 66, 29, 17);
    // The shade goes from lighter at y 49 to darker at y 65; Mix clamps the share, so rows further
    // down keep the dark tone.
    const Rgba c = Mix(Scale(shirt, 1.12), Scale(shirt, 0.8), (y - 49) / 16);
    return WithAlpha(c, static_cast<int>(255 * Coverage(d)));
  });
  // The collar: a V for the men, a round neckline for the women.
  const Rgba skin = kSkins[p.skin];
  if (p.woman) {
    Fill(image, Scale(skin, 0.9), [](double x, double y) { return SdEllipse(x, y, kCx, 50, 7.5, 5); });
  } else {
    const Pt v[3] = {{29, 49}, {41, 49}, {35, 57}};
    Convex(image, v, Scale(skin, 0.88));
    Line(image, 29, 49, 35, 57.5, 1.6, Scale(shirt, 1.35));
    Line(image, 41, 49, 35, 57.5, 1.6, Scale(shirt, 1.35));
  }
}

}  // namespace

Image Avatar(const PictureEntry& entry) {
  // The id must lie in 240..259, as it becomes the index directly: 250 gives row 10, the first
  // woman.
  const Person& p = kPeople[entry.id - 240];
  // Background and frame follow the entry's size, but the figure's coordinates are fixed. A
  // different size would crop it or leave room around it, not scale it.
  Image image(entry.width, entry.height);
  PaintAll(image, [&](double x, double y) {
    const double t = std::hypot(x - 35, y - 20) / 55;
    return Mix(p.backTop, p.backBottom, t);
  });
  // Soft light behind the head.
  Disc(image, 35, 27, 26, Hex(0xFFFFFF, 40));
  // Later layers hide earlier ones, so this order makes hair fall behind the shoulders and fringes
  // lie over the forehead.
  BackHair(image, p);
  Shoulders(image, p);
  Face(image, p);
  FrontHair(image, p);
  RoundedFrame(image, 0.5, 0.5, entry.width - 1, entry.height - 1, 3, 1, Hex(0xFFFFFF, 120));
  return image;
}

}  // namespace resgen
