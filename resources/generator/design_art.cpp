// The window forms' own pictures: the skinned frame with its buttons and icon, the player card,
// the notice dialog with its buttons, the ready mark and the continue clock's picture.
#include "ball_art.h"
#include "canvas.h"
#include "palette.h"
#include "pictures.h"
#include "support/design_pictures.h"
#include "ui_style.h"

namespace resgen {
namespace {

namespace dp = design_pictures;
using namespace layout;

// The nine-slice skin: the 20-pixel title strip and 8-pixel borders are uniform along their
// length, so they stretch cleanly; the corners join them.
Image FrameSkin(const PictureEntry& entry) {
  // Pieces are tested in the order title, bottom, sides. The title strip therefore runs the full
  // width, the bottom strip takes both lower corners, and the side branch covers only the rows
  // between them.
  const int w = entry.width, h = entry.height, b = kSkinBorder, t = kSkinTitle;
  Image image(w, h);
  const Stop title[] = {{0, Hex(0x3A4C62)}, {0.5, Hex(0x243244)}, {1, Hex(0x141C26)}};
  const Stop side[] = {{0, Hex(0x0A0E13)}, {0.2, Hex(0x3A4A5C)}, {0.6, Hex(0x243040)}, {1, Hex(0x101620)}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Depth into the border from the window's outer edge (0 at the edge), by piece.
      const double dl = x + 0.5, dr = w - x - 0.5, db = h - y - 0.5;
      // The colour for pixels inside the borders, which no branch below touches.
      Rgba c = palette::kChromeDark;
      if (y < t) {
        // The half pixel samples at pixel centres: with a 20-pixel strip the position runs from
        // 0.025 to 0.975.
        c = Gradient(title, (y + 0.5) / t);
        if (y == 0) c = Hex(0x5C7088);
        if (y == t - 1) c = palette::kGoldDark;
        // Comes last so that the dark outer edge wins over the highlight row and the gold row
        // where they meet it.
        if (x == 0 || x == w - 1) c = Hex(0x0A0E13);
      } else if (y >= h - b) {
        c = Gradient(side, db / b);
        if (y == h - b) c = palette::kGoldDark;
        // A lower corner takes its depth from the nearest outer edge, which makes the side and
        // bottom gradients meet without a seam. At x = 2 in the last row the distances are 2.5 and
        // 0.5, so the position is 0.5 / 8 = 0.0625. This also replaces the gold set just above, so
        // the bottom gold line stops at the corners.
        if (x < b || x >= w - b) c = Gradient(side, std::min({dl, dr, db}) / b);
      } else if (x < b || x >= w - b) {
        c = Gradient(side, std::min(dl, dr) / b);
        // The innermost column of each side border, so the gold line touches the client area.
        if (x == b - 1 || x == w - b) c = palette::kGoldDark;
      }
      image.At(x, y) = c;
    }
  return image;
}

// Draws on a 16 by 16 picture supplied by the caller, in fixed coordinates. The normal look is the
// same slate for both buttons; only hover and pressed tell close (red) from minimise (blue).
void FrameButton(Image& image, bool close, Look look) {
  const Rgba top = look == Look::Normal ? Hex(0x3C4C60) : (close ? Hex(0xF0604C) : Hex(0x5AA0E8));
  const Rgba bottom = look == Look::Normal ? Hex(0x1C2632) : (close ? Hex(0xA02418) : Hex(0x1E5AA8));
  // Pressing swaps the gradient's ends, so the light seems to fall into the button.
  const Stop body[] = {{0, look == Look::Pressed ? bottom : top}, {1, look == Look::Pressed ? top : bottom}};
  RoundedRect(image, 0, 0, 16, 16, 3.5, Hex(0x05080C));
  RoundedRectV(image, 1, 1, 14, 14, 2.5, body);
  // A pressed glyph also moves 0.7 pixels right and down, in step with the swapped gradient.
  const double o = look == Look::Pressed ? 0.7 : 0;
  const Rgba ink = look == Look::Normal ? Hex(0xD8E0EA) : Hex(0xFFFFFF);
  if (close) {
    Line(image, 5 + o, 5 + o, 11 + o, 11 + o, 1.8, ink);
    Line(image, 5 + o, 11 + o, 11 + o, 5 + o, 1.8, ink);
  } else {
    Line(image, 4.5 + o, 10.5 + o, 11.5 + o, 10.5 + o, 2, ink);
  }
}

// Background of the player card, drawn for each layout's size (s = 1 or 0.78125).
Image PlayerCard(const PictureEntry& entry) {
  // Card positions are given for a 220-pixel width and multiplied by s. Outer margins and line
  // widths stay in whole pixels so that they remain crisp at the smaller size.
  const double s = entry.width / 220.0;
  Image image(entry.width, entry.height);
  PaintAll(image, [&](double, double y) { return Mix(Hex(0x22415F), Hex(0x0E1D2E), y / entry.height); });
  // The title bar starts at y = 3 and is band - 3 high, so it ends exactly at band, where the gold
  // line follows.
  const double band = 28 * s;
  const Stop bar[] = {{0, Hex(0x3A6A96)}, {1, Hex(0x183452)}};
  RoundedRectV(image, 3, 3, entry.width - 6, band - 3, 4, bar);
  Line(image, 6, band + 0.5, entry.width - 6, band + 0.5, 1, palette::kGold);
  TextIn(image, "玩家资料", 0, 3, entry.width, band - 3, TitleText(static_cast<float>(12 * s)));
  for (int k = 0; k < 9; ++k) {
    const Area c = CardCaption(k), v = CardValue(k);
    const double cy = c.y * s;
    // The plates reach past their text areas: the caption's by 6 units on the left and 4 on the
    // right, the value's by 4 and 10.
    LightPlate(image, (c.x - 6) * s, cy - 3 * s, (c.w + 10) * s, (c.h + 4) * s, 3 * s);
    LightPlate(image, (v.x - 4) * s, cy - 1 * s, (v.w + 14) * s, (v.h + 2) * s, 3 * s);
    // Dividers go between rows, so the ninth row has none.
    if (k < 8) Line(image, 12 * s, (c.y + 25) * s, entry.width - 12 * s, (c.y + 25) * s, 1, Hex(0x5C7088, 120));
  }
  // Drawn last, so the frame lies over whatever reaches the card's edge.
  RoundedFrame(image, 1, 1, entry.width - 2, entry.height - 2, 3, 2, palette::kGold);
  return image;
}

Image NoticeDialog(const PictureEntry& entry) {
  Image image(entry.width, entry.height);
  PaintAll(image, [&](double x, double y) {
    // A step of 0.02 per pixel stretches one unit of noise over 50 pixels, giving broad soft
    // patches. A noise value of 0.5 leaves the gradient's brightness as it is.
    const double g = Fbm(x * 0.02, y * 0.02, 91u, 2);
    return Scale(Mix(Hex(0x25445F), Hex(0x0E1D2E), y / entry.height), 0.95 + 0.1 * g);
  });
  const Stop bar[] = {{0, Hex(0x3A6A96)}, {1, Hex(0x183452)}};
  RoundedRectV(image, 3, 3, entry.width - 6, 26, 4, bar);
  Line(image, 6, 29.5, entry.width - 6, 29.5, 1, palette::kGold);
  TextIn(image, "系统提示", 12, 3, 120, 26, TitleText(12), -1);
  // An information sign beside the notice text, which the dialog writes over the light plate.
  Disc(image, 20, 62, 11, Hex(0x000000, 120));
  // Slightly smaller than the shadow and half a pixel up and left of it. Both start at x = 9, but
  // the shadow ends at 31 and this disc at 30, so it shows only at the lower right.
  Disc(image, 19.5, 61.5, 10.5, Hex(0x2F7FD8));
  Ring(image, 19.5, 61.5, 10.5, 1.4, palette::kGold);
  // The text box has its centre at 19.5, 61.5, the same as the disc; move them together.
  TextIn(image, "i", 9, 50, 21, 23, TitleText(13));
  LightPlate(image, kNoticeText.x - 4, kNoticeText.y - 4, kNoticeText.w + 8, kNoticeText.h + 8, 5);
  // Only the wells are painted here, 2 pixels larger than the buttons on each side. The buttons
  // are separate pictures, made at the end of DesignPicture.
  for (const Area& a : {kNoticeQuit, kNoticeLobby}) DarkWell(image, a.x - 2, a.y - 2, a.w + 4, a.h + 4, 7);
  RoundedFrame(image, 1, 1, entry.width - 2, entry.height - 2, 3, 2, palette::kGold);
  return image;
}

Image ReadyMark(const PictureEntry& entry) {
  // Shapes are laid out for a 56-pixel width. The body takes 54 by 37 units, which leaves room at
  // the right and bottom for the shadow, offset by 1 and 2.
  const double s = entry.width / 56.0;
  // Filled with zero, so the pixels outside the rounded shape stay fully transparent.
  Image image(entry.width, entry.height, 0);
  const Stop body[] = {{0, Hex(0x6EDB7A)}, {1, Hex(0x1E8A36)}};
  RoundedRect(image, 1 * s, 2 * s, 54 * s, 37 * s, 9 * s, Hex(0x000000, 110));
  RoundedRectV(image, 0, 0, 54 * s, 37 * s, 9 * s, body);
  // The inset of 0.75 is half the 1.5 stroke, and both are in pixels, not scaled units.
  RoundedFrame(image, 0.75, 0.75, 54 * s - 1.5, 37 * s - 1.5, 9 * s, 1.5, Hex(0xEFFFF0, 220));
  // A check mark over the word.
  Line(image, 18 * s, 9 * s, 24 * s, 15 * s, 3.2 * s, Hex(0xFFFFFF));
  // Starts where the first stroke ends, at 24, 15, so the two join into one mark.
  Line(image, 24 * s, 15 * s, 36 * s, 4 * s, 3.2 * s, Hex(0xFFFFFF));
  TextStyle t = LabelText(static_cast<float>(11 * s));
  TextIn(image, "准备", 0, 16 * s, 54 * s, 19 * s, t);
  return image;
}

Image ClockPicture(const PictureEntry& entry) {
  // Laid out for an 81-pixel width: the clock on the left, the caption from 35 to 80.
  const double s = entry.width / 81.0;
  Image image(entry.width, entry.height, 0);
  const double cx = 19 * s, cy = 20 * s, r = 14 * s;
  // Bells, face, hands.
  for (double side : {-1.0, 1.0}) Disc(image, cx + side * 9 * s, cy - 12 * s, 5 * s, palette::kGold);
  // The shadow and the case come after the bells and cover their inner parts. A bell's centre is
  // 15 units from the clock's centre and the case reaches 15.5, so a little less than half of each
  // bell shows.
  Disc(image, cx + 1, cy + 1.5, r + 1.5 * s, Hex(0x000000, 120));
  Disc(image, cx, cy, r + 1.5 * s, Hex(0xD9503C));
  const Stop face[] = {{0, Hex(0xFFFFFF)}, {1, Hex(0xE8E0CC)}};
  // The face has a radius of 13 units against the case's 15.5, which leaves a red rim of 2.5.
  RadialDisc(image, cx, cy, r - 1 * s, face);
  for (int k = 0; k < 12; ++k) {
    // Twelve ticks at 30-degree steps, each from 10 to 11.8 units out, inside the edge of the
    // face.
    const double a = k * 3.14159265 / 6;
    Line(image, cx + std::cos(a) * (r - 4 * s), cy + std::sin(a) * (r - 4 * s), cx + std::cos(a) * (r - 2.2 * s),
         cy + std::sin(a) * (r - 2.2 * s), 1, Hex(0x3A3A3A));
  }
  Line(image, cx, cy, cx, cy - 8 * s, 1.8 * s, Hex(0x202020));
  Line(image, cx, cy, cx + 6 * s, cy + 2 * s, 1.5 * s, Hex(0x202020));
  // The hub goes on last to hide the ends of both hands.
  Disc(image, cx, cy, 1.5 * s, Hex(0xD9503C));
  TextStyle t = TitleText(static_cast<float>(11 * s));
  TextIn(image, "倒计时", 35 * s, 6 * s, 45 * s, 28 * s, t);
  return image;
}

}  // namespace

Image DesignPicture(const PictureEntry& entry) {
  // The canvas for the pictures drawn in place, namely the icon and all the buttons. The other
  // functions build and return their own image.
  Image image(entry.width, entry.height, 0);
  switch (entry.id) {
    case dp::kFrameSkin: return FrameSkin(entry);
    case dp::kWindowIcon: {
      BallLook look;
      look.specular = 0.6;
      RenderBall(image, 16, 16, 15, BallTexture(8, 128), look);
      return image;
    }
    case dp::kCloseNormal: FrameButton(image, true, Look::Normal); return image;
    case dp::kCloseHover: FrameButton(image, true, Look::Hover); return image;
    case dp::kClosePressed: FrameButton(image, true, Look::Pressed); return image;
    case dp::kMinimiseNormal: FrameButton(image, false, Look::Normal); return image;
    case dp::kMinimiseHover: FrameButton(image, false, Look::Hover); return image;
    case dp::kMinimisePressed: FrameButton(image, false, Look::Pressed); return image;
    case dp::kPlayerCard:
    // Both sizes share one function, since it takes its scale from the entry's width.
    case dp::kPlayerCardSmall: return PlayerCard(entry);
    case dp::kNoticeDialog: return NoticeDialog(entry);
    case dp::kReadyMark:
    case dp::kReadyMarkSmall: return ReadyMark(entry);
    case dp::kClockPicture:
    case dp::kClockPictureSmall: return ClockPicture(entry);
    default: break;
  }
  // The notice dialog's buttons, 1032..1037: quit in red, back to the lobby in blue.
  const int i = entry.id - dp::kNoticeQuitNormal;
  const Look looks[3] = {Look::Normal, Look::Hover, Look::Pressed};
  ButtonStyle style;
  style.scheme = i < 3 ? Scheme::Red : Scheme::Blue;
  style.points = 10.5f;
  style.radius = 7;
  Button(image, {0, 0, entry.width, entry.height}, i < 3 ? "退出游戏" : "返回大厅", looks[i % 3], style);
  return image;
}

}  // namespace resgen
