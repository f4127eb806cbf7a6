// Not checks: the pictures put together as the program shows them, for a person to look at in
// the build folder's artefacts. The table view with a rack, the cue, the guide line and a banner;
// the whole window around it; each sprite panel over the table with its buttons and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ball_art.h"
#include "canvas.h"
#include "common/sim_world.h"
#include "embedded_pictures.h"
#include "engine/aiming_guides.h"
#include "engine/scene_sprites.h"
#include "engine/screen_to_table.h"
#include "engine/table_constants.h"
#include "layouts.h"
#include "platform/ui/paint.h"
#include "support/design_pictures.h"

namespace {

using platform::Image;
using platform::Rgba;
namespace layout = resgen::layout;

constexpr double kUnit = 1024.0 / 800.0;

void Save(const Image& image, const std::string& name) {
  std::filesystem::create_directories(ZK_ARTEFACT_DIR);
  EXPECT_TRUE(platform::SavePng(image, std::string(ZK_ARTEFACT_DIR) + "/" + name));
}

// A part of a picture drawn as the sprite batch draws it: the source rectangle's pixel p lands at
// translate + centre + R(angle) (p - centre), a positive angle turning counter-clockwise.
void DrawSprite(Image& dst, const Image& src, const Rect& rect, double tx, double ty, double cx = 0, double cy = 0,
                double angle = 0) {
  const double c = std::cos(angle), s = std::sin(angle);
  const int w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
  for (int y = 0; y < dst.height; ++y)
    for (int x = 0; x < dst.width; ++x) {
      // Inverse of the placement: d - translate - centre turned back, plus the centre.
      const double dx = x + 0.5 - tx - cx, dy = y + 0.5 - ty - cy;
      const double px = cx + dx * c - dy * s, py = cy + dx * s + dy * c;
      if (px < 0 || py < 0 || px >= w || py >= h) continue;
      resgen::Blend(dst, x, y, src.At(rect.Left + static_cast<int>(px), rect.Top + static_cast<int>(py)));
    }
}

void DrawPicture(Image& dst, const std::string& type, int id, double x, double y) {
  const Image& p = Decoded(type, id);
  DrawSprite(dst, p, Rect{0, 0, p.width, p.height}, std::round(x), std::round(y));
}

// The overlay texts' font: 12 points, bold.
void OverlayText(Image& dst, const std::string& text, int left, int top, Rgba colour) {
  resgen::TextStyle t;
  t.points = 12;
  t.bold = true;
  t.fill = colour;
  resgen::Text(dst, text, left + 1, top + 3, t);
}

// The 3D view: the cloth band of the background, the balls with their shadows, each ball's
// picture projected on its sphere (some turned, as after a roll).
Image TableView(bool withAim) {
  const Image& background = Decoded("JPEG", 201);
  Image view = resgen::Crop(background, 0, 107, 1024, 558);
  SimWorld world;
  world.Place(0, -230, -40);
  world.Place(3, -60, 120);
  world.Place(12, 40, -150);
  world.Place(14, 300, 165);
  world.Place(6, -330, -150);
  for (int i = 0; i < 16; ++i) {
    const Vec2 p = world.balls.BallPicPosition(i);
    const resgen::Stop shadow[] = {{0, resgen::Hex(0x000000, 153)}, {1, resgen::Hex(0x000000, 76)}};
    resgen::RadialDisc(view, p.x + 2 * kUnit, p.y + 0.8 * kUnit, 12 * kUnit, shadow);
  }
  for (int i = 0; i < 16; ++i) {
    const Vec2 p = world.balls.BallPicPosition(i);
    resgen::BallLook look;
    look.lightX = -0.2;
    look.lightY = 0.25;
    look.lightZ = -0.95;
    look.specular = 0.6;
    // The racked balls face the viewer; the loose ones have rolled.
    if (i == 3 || i == 12 || i == 14 || i == 6) look.turn = resgen::TurnOf(0.9 * i, 0.6 * i);
    resgen::RenderBall(view, p.x, p.y, 12 * kUnit, resgen::BallTexture(i), look);
  }
  if (withAim) {
    BallRadius = 12;
    CueSpriteLength = 527;
    CueSpriteHeight = 30;
    const Vec3 apex = world.balls.BallTabPosition(1);
    const Vec3 cue = world.balls.BallTabPosition(0);
    const double dx = apex.x - cue.x, dy = apex.y - cue.y, len = std::hypot(dx, dy);
    const Vec3 ghost{apex.x - dx / len * 24, apex.y - dy / len * 24, apex.z};
    CueSprite = Cls_Sprite{};
    CueSprite.SetSpriteRect(0, 0, 527, 30);
    PlaceCueSprite(world.balls, ghost);
    GuideLineSprite = Cls_Sprite{};
    const Vec2 from = world.balls.BallPicPosition(0), to = TableToScreen(ghost, 1.0f);
    PlaceAimLine(from, to);
    const Rect& g = GuideLineSprite.SpriteRect();
    DrawSprite(view, Decoded("PNG", 138), g, GuideLineSprite.Translate().x, GuideLineSprite.Translate().y,
               GuideLineSprite.RotationCentern().x, GuideLineSprite.RotationCentern().y, GuideLineSprite.RotationAngle());
    DrawPicture(view, "PNG", 139, to.x - 16, to.y - 16);
    DrawSprite(view, Decoded("PNG", 120), CueSprite.SpriteRect(), CueSprite.Translate().x, CueSprite.Translate().y,
               CueSprite.RotationCentern().x, CueSprite.RotationCentern().y, CueSprite.RotationAngle());
    CueSprite = Cls_Sprite{};
    GuideLineSprite = Cls_Sprite{};
  }
  return view;
}

TEST(PicturePreviewsTest, TheTableViewWithARackTheCueAndABanner) {
  Image view = TableView(true);
  DrawSprite(view, Decoded("PNG", 121), Rect{0, 50, 240, 100}, 392, 254);
  DrawSprite(view, Decoded("PNG", 125), Rect{160, 0, 240, 80}, 944, 480);  // pocket 2's sparkle, frame 3
  Save(view, "table_view.png");
}

TEST(PicturePreviewsTest, TheWindowAroundTheTableView) {
  Image window = Decoded("JPEG", 201);
  resgen::Draw(window, TableView(true), 0, 104);
  // The players' places.
  DrawPicture(window, "GIF", 243, 9, 11);
  DrawPicture(window, "GIF", 252, 947, 11);
  DrawPicture(window, "GIF", 173, 898, 66);
  DrawPicture(window, "JPEG", 107, 688, 72);
  DrawPicture(window, "JPEG", 101, 125, 73);
  DrawPicture(window, "GIF", 170, 360, 5);
  for (const auto& [x, texts] : {std::pair{168, std::array<const char*, 3>{"[新手] 台球小王子", "12800金币", "三级球员"}},
                                 std::pair{705, std::array<const char*, 3>{"[高手] 八球女王", "56000金币", "五级球员"}}}) {
    resgen::TextStyle t;
    t.points = 10;
    t.fill = resgen::Hex(0xFFFFFF);
    resgen::Text(window, texts[0], x, 12, t);
    resgen::Text(window, texts[1], x, 34, t);
    resgen::Text(window, texts[2], x, 53, t);
  }
  // The shot clock with 60 % of the time left, emptying from the left.
  const Image& full = Decoded("JPEG", 112);
  const Image& empty = Decoded("JPEG", 113);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 336; ++x) window.At(344 + x, 88 + y) = x < 134 ? empty.At(x, y) : full.At(x, y);
  // The cue panel with the strike point up and to the left and the elevation at 6.
  DrawPicture(window, "JPEG", 110, 0, 665);
  const Image& marker = Decoded("JPEG", 109);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      Rgba& d = window.At(38 + x, 665 + 40 + y);
      d = ((d & marker.At(x, y + 30)) | marker.At(x, y)) | 0xFF000000u;
    }
  const layout::FanFrame& f = layout::kFanFrames[6];
  DrawSprite(window, Decoded("GIF", 171), Rect{layout::FanSheetX(6), 0, layout::FanSheetX(6) + f.w, f.h}, 98, 665 + f.y);
  // The chat lists and input, the send button, the tabs, the button bar with one button lit, the mascot.
  for (const auto& box : {std::array<int, 4>{242, 684, 355, 22}, std::array<int, 4>{242, 706, 355, 22},
                          std::array<int, 4>{240, 729, 334, 28}}) {
    platform::FillRect(window, box[0], box[1], box[2], box[3], resgen::Hex(0xFFFFFF));
  }
  DrawPicture(window, "GIF", 150, 586, 727);
  DrawPicture(window, "GIF", 518, 601, 676);
  DrawPicture(window, "GIF", 517, 601, 701);
  const int bar[8] = {152, 154, 159, 160, 162, 164, 166, 168};
  for (int k = 1; k <= 8; ++k) {
    DrawPicture(window, "GIF", bar[k - 1], 656 + 65 * ((k - 1) % 4), k <= 4 ? 695 : 728);
  }
  DrawPicture(window, "GIF", 123, 932, 678);
  Save(window, "window.png");

  // On a larger screen: the skin's nine pieces around it, the icon, caption and frame buttons.
  namespace dp = design_pictures;
  const Image& skin = Decoded(dp::kDesignPictureType, dp::kFrameSkin);
  Image framed(1040, 796);
  const double W = 1040, H = 796;
  const double pieces[9][8] = {{0, 0, 8, 20, 0, 0, 8, 20},           {8, 0, W - 16, 20, 8, 0, 8, 20},
                               {W - 8, 0, 8, 20, 38, 0, 8, 20},      {0, 20, 8, H - 28, 0, 20, 8, 192},
                               {W - 8, 20, 8, H - 28, 38, 20, 8, 192}, {0, H - 8, 8, 8, 0, 212, 8, 8},
                               {8, H - 8, W - 16, 8, 8, 212, 8, 8},  {W - 8, H - 8, 8, 8, 38, 212, 8, 8},
                               {8, 20, W - 16, H - 28, 8, 20, 30, 192}};
  for (const auto& p : pieces) {
    platform::PaintImage(framed, skin, {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                                        static_cast<float>(p[3])},
                         {static_cast<float>(p[4]), static_cast<float>(p[5]), static_cast<float>(p[6]), static_cast<float>(p[7])});
  }
  resgen::Draw(framed, window, 8, 20);
  const Image& icon = Decoded(dp::kDesignPictureType, dp::kWindowIcon);
  platform::PaintImage(framed, icon, {3.33f, 3.33f, 16, 16}, {0, 0, 32, 32});
  DrawPicture(framed, dp::kDesignPictureType, dp::kCloseHover, W - 16 - 70 / 15.0, 25 / 15.0);
  DrawPicture(framed, dp::kDesignPictureType, dp::kMinimiseNormal, W - 16 - 70 / 15.0 - 16 - 2, 25 / 15.0);
  resgen::TextStyle caption;
  caption.points = 9;
  caption.fill = resgen::Hex(0xFFFFFF);
  resgen::Text(framed, "Zekal8", 21, 5, caption);
  Save(framed, "window_framed.png");
}

TEST(PicturePreviewsTest, EachSpritePanelOverTheTable) {
  const Image view = TableView(false);
  std::vector<Image> panels;
  // Quit, with its two buttons in their normal looks.
  panels.push_back(view);
  DrawPicture(panels.back(), "PNG", 132, 353, 189);
  DrawPicture(panels.back(), "PNG", 136, 414, 305);
  DrawSprite(panels.back(), Decoded("PNG", 134), Rect{0, 0, 79, 35}, 543, 305);
  // Settings: sound on, music off, the green cloth; the record button under the pointer.
  panels.push_back(view);
  {
    const double tx = 387.5, ty = 120;
    DrawPicture(panels.back(), "PNG", 127, tx, ty);
    for (const auto& [dx, dy] : {std::pair{114, 59}, std::pair{166, 89}, std::pair{167, 153}}) {
      DrawPicture(panels.back(), "PNG", 128, tx + dx, ty + dy);
    }
    DrawPicture(panels.back(), "PNG", 130, 517.5, 297);
    DrawPicture(panels.back(), "PNG", 129, 446.5, 360);
    DrawPicture(panels.back(), "PNG", 126, 521.5, 360);
  }
  // Results, with both rows filled.
  panels.push_back(view);
  DrawPicture(panels.back(), "PNG", 124, 256, 144);
  const char* rows[2][4] = {{"台球小王子", "+320", "5", "胜"}, {"八球女王", "-320", "3", "负"}};
  const int lefts[4] = {312, 451, 583, 696};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      OverlayText(panels.back(), rows[r][c], lefts[c], 276 + 49 * r, r == 0 ? resgen::Hex(0xFF0000) : resgen::Hex(0x00BB00));
    }
  // History, three games played.
  panels.push_back(view);
  {
    const int tx = 193, ty = 101;
    DrawPicture(panels.back(), "PNG", 123, tx, ty);
    OverlayText(panels.back(), "台球小王子", tx + 31, ty + 72, resgen::Hex(0x189795, 204));
    OverlayText(panels.back(), "八球女王", tx + 450, ty + 72, resgen::Hex(0x646163, 204));
    OverlayText(panels.back(), "2", tx + 197, ty + 13, resgen::Hex(0xFF0000));
    OverlayText(panels.back(), "1", tx + 407, ty + 13, resgen::Hex(0xFF0000));
    const char* games[3][5] = {{"+320", "5", "1", "3", "-320"}, {"-160", "2", "2", "4", "+160"}, {"+480", "6", "3", "1", "-480"}};
    const int offsets[5][2] = {{30, 93}, {191, 94}, {292, 96}, {372, 94}, {445, 93}};
    const Rgba colours[5] = {resgen::Hex(0xE92323), resgen::Hex(0xD3A400), resgen::Hex(0x9C411E), resgen::Hex(0xD3A400),
                             resgen::Hex(0xE92323)};
    for (int g = 0; g < 3; ++g)
      for (int c = 0; c < 5; ++c) OverlayText(panels.back(), games[g][c], tx + offsets[c][0], ty + offsets[c][1] + 25 * g, colours[c]);
  }
  // Stakes, choosing: x2 chosen, the confirm button lit, the refuse button disabled, 8 seconds left.
  panels.push_back(view);
  {
    const double tx = 353.5, ty = 169;
    DrawPicture(panels.back(), "PNG", 185, tx, ty);
    const int labels[5][2] = {{77, 103}, {161, 103}, {237, 103}, {107, 135}, {204, 135}};
    for (int k = 1; k <= 5; ++k) DrawPicture(panels.back(), "PNG", k == 2 ? 169 : 166 + 2 * k, tx + labels[k - 1][0], ty + labels[k - 1][1]);
    DrawPicture(panels.back(), "PNG", 160, tx + 139, ty + 110);
    DrawPicture(panels.back(), "PNG", 182, tx + 48, ty + 71);
    DrawPicture(panels.back(), "PNG", 163, tx + 68, ty + 164);
    DrawPicture(panels.back(), "PNG", 164, tx + 179, ty + 164);
    OverlayText(panels.back(), "8", 576, 196, resgen::Hex(0x00FFFF));
  }
  // The game start banner and the combo cell 3.
  panels.push_back(view);
  DrawPicture(panels.back(), "PNG", 122, 372, 240.5);
  DrawSprite(panels.back(), Decoded("PNG", 119), Rect{280, 0, 420, 120}, 442, 100);
  Image sheet(2048, 558 * 3, resgen::Hex(0x000000));
  for (std::size_t i = 0; i < panels.size(); ++i) {
    resgen::Draw(sheet, panels[i], static_cast<int>(i % 2) * 1024, static_cast<int>(i / 2) * 558);
  }
  Save(sheet, "panels.png");
}

}  // namespace
