// Pictures of two frames for a person to look at, written to the build folder's artefacts: a
// racked table, and a frame with every panel, marker and text shown. The program's own
// pictures are used where the resource store has them, simple stand-ins drawn here otherwise.
#include <cmath>
#include <filesystem>

#include "engine/aiming_guides.h"
#include "engine/frame_renderer.h"
#include "platform/ui/font.h"
#include "platform/ui/paint.h"
#include "render_fixture.h"
#include "support/resource_pictures.h"

using namespace rendertest;

namespace {

using platform::Font;

// Tests each pixel at its centre, hence the + 0.5, and overwrites what lies there instead of
// blending. The loop covers just the image, so a disc that reaches past an edge is cut off there.
void Disc(Image& image, double cx, double cy, double r, Rgba c) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) image.At(x, y) = c;
    }
  }
}

void Caption(Image& image, const std::string& text, float points, Rgba c) {
  Font font;
  font.Size = points;
  font.Bold = true;
  // The text box is the whole image, so a caller places a caption by giving this a small image of
  // its own and blending that where the text belongs.
  platform::DrawCaption(image, font, text, 0, 0, image.width, image.height, c, platform::vbCenter, false, 0, 0,
                        image.width, image.height);
}

// A ball: its colour, white in the upper and lower bands of a striped ball, its number on a white
// spot.
Image Ball(int n) {
  static const Rgba colours[8] = {MakeRgba(250, 250, 240), MakeRgba(240, 200, 20), MakeRgba(20, 60, 200),
                                  MakeRgba(210, 30, 30),   MakeRgba(110, 30, 150), MakeRgba(240, 120, 20),
                                  MakeRgba(20, 140, 60),   MakeRgba(130, 30, 30)};
  // Ball 8 needs its own case because 8 % 8 is 0, the cream of ball 0. Balls 9 to 15 share the
  // colours of 1 to 7: ball 11 takes colours[3], the red of ball 3.
  Image image(64, 64, n == 8 ? MakeRgba(15, 15, 15) : colours[n % 8]);
  if (n > 8) {
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        // Rows 0 to 15 and 48 to 63 turn white, which leaves the 32 middle rows in the ball's
        // colour.
        if (y < 16 || y >= 48) image.At(x, y) = MakeRgba(250, 250, 240);
      }
    }
  }
  // Ball 0 gets neither spot nor number.
  if (n > 0) {
    Disc(image, 32, 32, 13, MakeRgba(250, 250, 240));
    Image number(26, 26, 0);
    Caption(number, std::to_string(n), 11, MakeRgba(10, 10, 10));
    // The 26-pixel number image starts at 32 - 13 = 19, so it covers the spot exactly; its clear
    // background lets the white show through.
    platform::BlendImage(image, number, 19, 19, 0, 0, 64, 64);
  }
  return image;
}

// A panel: a dark translucent card with a light border and a caption.
Image Panel(int w, int h, const std::string& caption, Rgba tone) {
  Image image(w, h, 0);
  platform::FillRect(image, 0, 0, w, h, MakeRgba(230, 220, 190, 230));
  // Filling again 2 pixels in from each side leaves the light colour as a 2-pixel border.
  platform::FillRect(image, 2, 2, w - 4, h - 4, tone);
  Image title(w, 30, 0);
  Caption(title, caption, 12, MakeRgba(255, 240, 200));
  platform::BlendImage(image, title, 0, 4, 0, 0, w, h);
  return image;
}

class ArtefactTest : public RenderTest {
 protected:
  // The base set-up must run first: it fills pictures_ and installs its own picture source, and
  // both are replaced here. Clearing the map drops the fixture's quadrant balls and test cloth, so
  // neither can appear in the artefacts.
  void SetUp() override {
    RenderTest::SetUp();
    pictures_.clear();
    for (int n = 0; n < 16; ++n) Stand("PNG", 100 + n, Ball(n));
    // The cue: the butt at the left, the tip (blue, after a white ferrule) at the right end.
    Image cue(527, 33, 0);
    for (int x = 0; x < 527; ++x) {
      // The brown darkens towards the tip, from (210, 150, 70) at x = 0 to (128, 89, 29) at x =
      // 494, where the ferrule begins.
      const Rgba wood = x >= 517   ? MakeRgba(80, 160, 220)
                        : x >= 495 ? MakeRgba(245, 240, 225)
                                   : MakeRgba(210 - x / 6, 150 - x / 8, 70 - x / 12);
      for (int y = 0; y < 30; ++y) {
        // Distance from the cue's axis at y = 16 as a share of the half-width there, which tapers
        // from 11 pixels at the butt to about 3 at the tip. At x = 0 this paints rows 5 to 26.
        const double d = std::abs(y + 0.5 - 16) / (3.0 + 8.0 * (527 - x) / 527);
        if (d <= 1) cue.At(x, y) = wood;
      }
    }
    Stand("PNG", 120, cue);
    Image guide(1024, 36, 0);
    for (int band = 0; band < 12; ++band) {
      for (int x = 0; x < 1024; ++x) {
        // Dashes of 6 pixels with gaps of 6. Each band of 3 rows is shifted 3 pixels left of the
        // one above, which makes slanted stripes that repeat every 12 rows.
        if ((x + band * 3) % 12 < 6) platform::FillRect(guide, x, band * 3, 1, 3, MakeRgba(255, 255, 255, 200));
      }
    }
    Stand("PNG", 138, guide);
    Image ghost(32, 32, 0);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const double r = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
        if (r <= 15 && r >= 13) ghost.At(x, y) = MakeRgba(255, 255, 255, 220);
      }
    }
    Stand("PNG", 139, ghost);
    Image sparkle(480, 160, 0);
    for (int cell = 0; cell < 11; ++cell) {
      // Cells are 80 pixels square, six to a row: cell 7 is centred at (120, 120). The ring grows
      // by 3 pixels a cell and reaches a radius below 36 in cell 10, so it stays inside its own
      // cell.
      const int cx = (cell % 6) * 80 + 40, cy = (cell / 6) * 80 + 40;
      for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 480; ++x) {
          const double r = std::hypot(x - cx, y - cy);
          if (r < 6 + cell * 3 && r > 3 + cell * 3) sparkle.At(x, y) = MakeRgba(255, 230, 120, 220);
        }
      }
    }
    Stand("PNG", 125, sparkle);
    Stand("PNG", 121, Panel(240, 350, "犯规！", MakeRgba(120, 20, 20, 210)));
    Stand("PNG", 119, Panel(560, 240, "连杆 ×2", MakeRgba(20, 60, 120, 210)));
    Stand("PNG", 124, Panel(512, 270, "比赛结果", MakeRgba(30, 40, 60, 220)));
    Stand("PNG", 123, Panel(640, 355, "历史记录", MakeRgba(40, 30, 50, 220)));
    Stand("PNG", 127, Panel(249, 318, "设置", MakeRgba(40, 60, 40, 220)));
    Stand("PNG", 132, Panel(318, 180, "确定离开吗？", MakeRgba(60, 40, 20, 230)));
    Stand("PNG", 136, Panel(79, 35, "确定", MakeRgba(160, 100, 20, 230)));
    Stand("PNG", 134, Panel(80, 36, "取消", MakeRgba(160, 100, 20, 230)));
    Stand("PNG", 122, Panel(280, 77, "游戏开始", MakeRgba(20, 100, 40, 230)));
    Stand("PNG", 185, Panel(317, 220, "押注倍数", MakeRgba(50, 30, 70, 230)));
    Stand("PNG", 160, Image(6, 6, MakeRgba(255, 200, 0)));
    Stand("PNG", 128, Image(6, 6, MakeRgba(255, 200, 0)));
    for (int id = 161; id <= 166; ++id) Stand("PNG", id, Panel(65, 28, id <= 163 ? "同意" : "拒绝", MakeRgba(90, 60, 20, 230)));
    for (int id = 167; id <= 176; ++id) {
      // Two ids in a row share a multiplier: 167 and 168 show ×1, 175 and 176 show ×5. The odd id
      // of a pair has the redder tone.
      Stand("PNG", id, Panel(32, 20, "×" + std::to_string((id - 167) / 2 + 1), MakeRgba(id % 2 ? 200 : 90, 90, 40, 230)));
    }
    for (int id = 182; id <= 184; ++id) Stand("PNG", id, Panel(228, 17, "", MakeRgba(60, 60, 60, 200)));
    for (int id : {126, 129, 130, 131}) Stand("PNG", id, Panel(60, 38, "", MakeRgba(90, 90, 30, 230)));
    SetScenePictureSource([this](const char* type, int id) -> std::span<const std::uint8_t> {
      const std::span<const std::uint8_t> own = ResourceData(type, id);
      if (!own.empty()) return own;
      auto it = pictures_.find({type, id});
      return it == pictures_.end() ? std::span<const std::uint8_t>() : std::span<const std::uint8_t>(it->second);
    });
    std::filesystem::create_directories(ZK_ARTEFACT_DIR);
  }

  // Kept as PNG bytes because the picture source hands out encoded files, not pixels. A second
  // call with the same type and id replaces the first picture.
  void Stand(const char* type, int id, const Image& image) { pictures_[{type, id}] = Png(image); }

  // A failed ASSERT_TRUE leaves just this helper; the calling test goes on to its own check.
  void Save(const std::string& name) {
    window_.Show();
    RenderFrame();
    ASSERT_TRUE(uitest::SaveWindowPng(window_, std::string(ZK_ARTEFACT_DIR) + "/" + name));
  }
};

TEST_F(ArtefactTest, ARackedTable) {
  BuildScene();
  PlaceCueSprite(*BallSet, Vec3{182, 0, -12});
  CueSprite.Visible(true);
  Save("racked_table.png");
  EXPECT_TRUE(std::filesystem::exists(std::string(ZK_ARTEFACT_DIR) + "/racked_table.png"));
}

TEST_F(ArtefactTest, EveryPanelShown) {
  BuildScene();
  // The large layout's places of every sprite and text cell.
  auto at = [](Cls_Sprite& s, int w, int h, double x, double y) {
    s.SetSpriteRect(0, 0, w, h);
    s.SetSpriteTranslate(x, y);
    s.TransparentColor(0xFFFFFFFFu);  // drawn untinted, as the layout gives every sprite
    s.Visible(true);
  };
  BallSet->BallTabPosition(0, Vec3{-150, -60, -12});
  for (int i : {3, 11}) {
    // Pocket numbers run one above the index: PocketCentres[2] goes with pocket 3 on the next
    // line.
    BallSet->BallTabPosition(i, PocketCentres[2]);
    BallSet->FellInPocketNumber(i, 3);
  }
  PlaceCueSprite(*BallSet, Vec3{100, 40, -12});
  CueSprite.Visible(true);
  // The line starts from ball 0's picture position, so this comes after that ball has been moved.
  PlaceAimLine(BallSet->BallPicPosition(0), Vec2{720, 200});
  GuideLineSprite.TransparentColor(0xFFFFFFFFu);
  // Half the ring's 32 pixels is taken off, so its centre lies on the aim line's end at (720,
  // 200).
  at(GhostBallSprite, 32, 32, 720 - 16, 200 - 16);
  at(PocketSprites[2], 80, 80, 944, 480);
  // Has to follow at(), which sets the source rectangle to start at 0, 0; this picks the fourth
  // 80-pixel cell instead.
  PocketSprites[2].SetSpriteRect(240, 0, 320, 80);
  at(RatePanel, 317, 220, 20, 20);
  // Parts of a panel are written as the panel's corner plus an offset within it, so moving the
  // panel means changing the first term in each.
  at(RateButtons[0], 6, 6, 20 + 50, 20 + 110);
  at(RateButtons[1], 65, 28, 20 + 68, 20 + 164);
  at(RateButtons[4], 65, 28, 20 + 179, 20 + 164);
  at(RateOptions[1], 25, 20, 20 + 77, 20 + 103);
  at(RateOptions[2], 32, 20, 20 + 161, 20 + 103);
  at(RatePrompts[0], 228, 17, 20 + 48, 20 + 71);
  at(BannerSprite, 240, 50, 392, 254);
  BannerSprite.SetSpriteRect(0, 0, 240, 50);
  at(ComboSprite, 140, 120, 442, 219);
  // Centred in the 1024 x 558 view: (1024 - 512) / 2 = 256 and (558 - 270) / 2 = 144.
  at(ResultsPanel, 512, 270, 256, 144);
  at(SettingsPanel, 249, 318, 760, 120);
  at(SettingsMarks[0], 6, 6, 760 + 114, 120 + 59);
  at(SettingsMarks[5], 60, 32, 760 + 59, 120 + 240);
  at(QuitPanel, 318, 180, 353, 189);
  at(QuitButtons[0], 79, 35, 414, 305);
  at(QuitButtons[1], 79, 35, 543, 305);
  at(HistoryPanel, 640, 355, 193, 101);
  at(GameStartSprite, 280, 77, 372, 20);
  // Text cells take view coordinates, not offsets from their panel. The second row lies 49 pixels
  // below the first.
  ResultRows[0].NameCell = {0, Rect{312, 276, 439, 307}, 0xFFFF0000u, 0, "玩家一"};
  ResultRows[0].ScoreCell = {0, Rect{451, 276, 538, 307}, 0xFFFF0000u, 0, "+120"};
  ResultRows[1].NameCell = {0, Rect{312, 325, 439, 356}, 0xFF00BB00u, 0, "Player 2"};
  ResultRows[1].ResultCell = {0, Rect{696, 325, 771, 356}, 0xFF00BB00u, 0, "负"};
  HistoryTitles[0] = {0, Rect{224, 173, 386, 196}, 0xCC189795u, 0, "玩家一"};
  HistoryRows[0].GameNoCell = {0, Rect{485, 197, 536, 222}, 0xFF9C411Eu, 0, "1"};
  HistoryRows[0].LeftScoreCell = {0, Rect{223, 194, 384, 219}, 0xFFE92323u, 0, "100"};
  RateText = {0, Rect{200, 200, 320, 230}, 0xFFFFFF00u, 0, "倒计时 10"};
  InfoTextA = {-1, Rect{10, 530, 500, 556}, 0xFFFFFFFFu, 0, "练习模式：F2 重新摆球"};
  InfoTextB = {-1, Rect{600, 530, 1000, 556}, 0xFFFFCC00u, 0, "轮到你击球"};
  Save("every_panel.png");
  EXPECT_TRUE(std::filesystem::exists(std::string(ZK_ARTEFACT_DIR) + "/every_panel.png"));
}

}  // namespace
