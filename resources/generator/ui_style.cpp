// Panels and buttons in the program's look.
#include "ui_style.h"

#include "palette.h"

namespace resgen {
namespace {

// Buttons, panels, wells and radio and close marks are painted straight into the caller's Image,
// back to front: a dark or border shape first, then a gradient body inset in it, then highlights
// and rims, and captions or crosses last. Later layers cover earlier ones, so the order of the
// calls is part of the look. A Look changes colours and small offsets but never the area. Nothing
// is kept between calls.
struct SchemeColours {
  Rgba top, bottom, border;
};

SchemeColours ColoursOf(Scheme s) {
  switch (s) {
    case Scheme::Blue: return {Hex(0x4A9BEA), Hex(0x1B4F9C), Hex(0x0D2A57)};
    case Scheme::Green: return {Hex(0x5CCB6E), Hex(0x1F7D38), Hex(0x0E4019)};
    case Scheme::Red: return {Hex(0xEC6A57), Hex(0xA32618), Hex(0x5A120A)};
    case Scheme::Gold: return {Hex(0xF7D470), Hex(0xB77C1A), Hex(0x6A430A)};
    case Scheme::Slate: return {Hex(0x6F8196), Hex(0x35404E), Hex(0x1A2029)};
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return {Hex(0x888888), Hex(0x444444), Hex(0x222222)};
}

}  // namespace

// The scheme's colours are adjusted for the look before anything is drawn. The radius is held to
// half the height, so a button 8 high asked for radius 5 gets 4.
void Button(Image& image, const Area& a, const std::string& caption, Look look, const ButtonStyle& style) {
  SchemeColours c = ColoursOf(style.scheme);
  const double x = a.x, y = a.y, w = a.w, h = a.h, r = std::min(style.radius, h / 2);
  if (look == Look::Hover) {
    c.top = Scale(c.top, 1.18);
    // Mixes in the top colour that was just brightened, so these two lines cannot change places.
    c.bottom = Scale(Mix(c.bottom, c.top, 0.35), 1.1);
  }
  // Swapping the gradient's ends makes the face look sunken; the comma keeps the darkening of the
  // new top under the same condition.
  if (look == Look::Pressed) std::swap(c.top, c.bottom), c.top = Scale(c.top, 0.85);
  if (look == Look::Disabled) {
    // Every scheme looks alike when disabled, as the gold lettering below is skipped too.
    c = {Hex(0x9AA0A8), Hex(0x5D636B), Hex(0x33373C)};
  }
  // Body with its border, a gloss over the upper half, a light edge below the top.
  const Stop body[] = {{0, c.top}, {0.55, Mix(c.top, c.bottom, 0.6)}, {1, c.bottom}};
  RoundedRect(image, x, y, w, h, r, c.border);
  RoundedRectV(image, x + 1, y + 1, w - 2, h - 2, std::max(0.0, r - 1), body);
  if (look != Look::Pressed) {
    const Stop gloss[] = {{0, Hex(0xFFFFFF, look == Look::Disabled ? 50 : 110)}, {1, Hex(0xFFFFFF, 10)}};
    // For a height of 30 the gloss is 27 * 0.48 = 12.96 high and ends at 14.46, just short of the
    // middle.
    RoundedRectV(image, x + 2, y + 1.5, w - 4, (h - 3) * 0.48, std::max(0.0, r - 2), gloss);
  }
  if (look == Look::Hover) RoundedFrame(image, x + 1, y + 1, w - 2, h - 2, std::max(0.0, r - 1), 1.4, Hex(0xFFE38A, 230));
  TextStyle t;
  t.points = style.points;
  t.bold = true;
  t.fill = look == Look::Disabled ? Hex(0xD8DCE0) : (look == Look::Hover ? Hex(0xFFF6C8) : Hex(0xFFFFFF));
  t.shadow = Hex(0x000000, look == Look::Disabled ? 90 : 170);
  if (look == Look::Hover) {
    // A lit face is light: a thin dark edge keeps the caption clear on it.
    t.outline = Hex(0x000000, 110);
    t.outlineWidth = 0.8;
  }
  // Must follow the hover settings, because it takes back the dark outline that would thicken dark
  // letters.
  if (style.scheme == Scheme::Gold && look != Look::Disabled) {
    t.outline = 0;
    // Dark lettering on the light gold.
    t.fill = Hex(0x3A2400);
    t.shadow = Hex(0xFFF4C0, 150);
  }
  t.shadowDx = 0;
  t.shadowDy = 1;
  const double dy = look == Look::Pressed ? 1 : 0;
  TextIn(image, caption, x, y + dy, w, h, t);
}

// Covers the whole image, so the caller sizes the image to the panel. The rims come last, over the
// edges of the body and band.
void SpritePanelBody(Image& image, const std::string& title, int bandHeight, float titlePoints) {
  const double w = image.width, h = image.height;
  const Stop body[] = {{0, Hex(0x22415F, 242)}, {1, Hex(0x0E1D2E, 242)}};
  RoundedRect(image, 0, 0, w, h, 12, Hex(0x000000, 90));
  RoundedRectV(image, 1, 1, w - 2, h - 2, 11, body);
  // A faint diagonal sheen across the body.
  PaintAll(image, [&](double px, double py) {
    // t runs from 0 at the top left corner to 1 at the bottom right. The sheen peaks at t = 0.32
    // with alpha 18 and has fallen to about 6 at t = 0.44; the coverage factor cuts it off at the
    // rounded inset edge.
    const double t = (px + py * 1.6) / (w + h * 1.6);
    const double a = 18 * std::exp(-std::pow((t - 0.32) / 0.12, 2));
    return Hex(0xFFFFFF, static_cast<int>(a * Coverage(SdRoundBox(px, py, 3, 3, w - 6, h - 6, 9))));
  });
  if (!title.empty()) {
    const Stop band[] = {{0, Hex(0x3A6A96, 235)}, {1, Hex(0x183452, 235)}};
    RoundedRectV(image, 4, 4, w - 8, bandHeight, 8, band);
    // The band starts at row 4, so a height of 24 ends at 28 and the gold rule is centred at 28.5,
    // just under it.
    Line(image, 10, bandHeight + 4.5, w - 10, bandHeight + 4.5, 1.2, Hex(0xD9AE4E, 200));
    TextIn(image, title, 0, 4, w, bandHeight, TitleText(titlePoints));
  }
  RoundedFrame(image, 1.5, 1.5, w - 3, h - 3, 11, 2.2, palette::kGold);
  RoundedFrame(image, 4, 4, w - 8, h - 8, 9, 1, Hex(0xFFFFFF, 40));
}

// The dark backing reaches one pixel beyond the given rectangle on each side, so neighbours need
// that much room.
void LightPlate(Image& image, double x, double y, double w, double h, double radius) {
  RoundedRect(image, x - 1, y - 1, w + 2, h + 2, radius + 1, Hex(0x000000, 110));
  const Stop plate[] = {{0, Hex(0xFBF4E0)}, {1, Hex(0xE9DCB8)}};
  RoundedRectV(image, x, y, w, h, radius, plate);
}

void DarkWell(Image& image, double x, double y, double w, double h, double radius) {
  RoundedRect(image, x - 1, y - 1, w + 2, h + 2, radius + 1, Hex(0x000000, 140));
  const Stop body[] = {{0, Hex(0x060B12, 235)}, {1, Hex(0x12202E, 235)}};
  RoundedRectV(image, x, y, w, h, radius, body);
  RoundedFrame(image, x + 0.5, y + 0.5, w - 1, h - 1, radius, 1, Hex(0x7F93A8, 90));
}

// Centred on the dot's middle, not its corner: for x = 10 the centre is 13 and the backing spans
// 6.8 to 19.2.
void RadioRing(Image& image, double x, double y) {
  const double cx = x + 3, cy = y + 3;
  Disc(image, cx, cy, 6.2, Hex(0x000000, 120));
  const Stop well[] = {{0, Hex(0x0A0F16)}, {0.8, Hex(0x1D2835)}, {1, Hex(0x2A3746)}};
  RadialDisc(image, cx, cy, 5.6, well);
  Ring(image, cx, cy, 5.6, 1.3, palette::kGold);
}

void CloseCross(Image& image, const Area& a, Look look) {
  // The 2 pixels taken off leave room for the shadow, which is 1 larger and 1 lower: a 20 x 20
  // area gives r = 8 and a shadow ending 10 below the centre. The shorter side must exceed 4, as r
  // also divides the gradient below.
  const double cx = a.CentreX(), cy = a.CentreY(), r = std::min(a.w, a.h) / 2.0 - 2;
  const Rgba top = look == Look::Hover ? Hex(0xF07A62) : Hex(0xD9503C), bottom = look == Look::Hover ? Hex(0xB43222) : Hex(0x8E2417);
  Disc(image, cx, cy + 1, r + 1, Hex(0x000000, 120));
  Paint(image, a.x, a.y, a.Right(), a.Bottom(), [&](double px, double py) {
    const Rgba c = Mix(top, bottom, (py - (cy - r)) / (2 * r));
    return WithAlpha(c, static_cast<int>(255 * Coverage(SdCircle(px, py, cx, cy, r))));
  });
  Ring(image, cx, cy, r, 1.6, palette::kGold);
  const double k = r * 0.42;
  Line(image, cx - k, cy - k, cx + k, cy + k, 2.6, Hex(0xFFFFFF));
  Line(image, cx - k, cy + k, cx + k, cy - k, 2.6, Hex(0xFFFFFF));
}

TextStyle TitleText(float points) {
  TextStyle t;
  t.points = points;
  t.bold = true;
  t.fill = Hex(0xFFF0B8);
  t.fillBottom = Hex(0xE0A83A);
  t.shadow = Hex(0x000000, 200);
  t.shadowDx = 1;
  t.shadowDy = 1;
  t.shadowBlur = 1;
  return t;
}

TextStyle LabelText(float points) {
  TextStyle t;
  t.points = points;
  t.bold = true;
  t.fill = Hex(0xE8F0F8);
  t.shadow = Hex(0x000000, 160);
  t.shadowDx = 1;
  t.shadowDy = 1;
  return t;
}

}  // namespace resgen
