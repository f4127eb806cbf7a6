// The interface set-up in both layouts: the panels' click areas and text cells follow their
// panels, the fan frames pack the fan picture, the panels stand centred, the card rows and the
// button grid keep their pitches, every sprite and result cell stands at its design place and
// size in each layout, and a missing picture is skipped while the others load.
#include "window/interface_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/shared_state.h"
#include "common/temp_dir.h"
#include "platform/ui/ui_system.h"
#include "support/picture_from_resources.h"
#include "support/resource_pictures.h"
#include "window/main_form.h"
#include "window/window_layout.h"
#include "set_up_window_fixture.h"

namespace {

struct Layout {
  const char* name;
  int width, height;  // the screen
  float viewWidth, viewHeight;
  bool large;
};
constexpr Layout kLarge{"large", 1280, 1024, 1024, 558, true};
constexpr Layout kSmall{"small", 800, 600, 800, 436, false};

class InterfaceSetupTest : public SetUpWindowTest {
 protected:
  static void SetUpInterface(const Layout& layout, const std::function<void()>& before = {}) {
    SetUpForScreen(layout.width, layout.height, before);
  }
};

void ExpectRect(const Rect& r, int left, int top, int right, int bottom, const std::string& what) {
  EXPECT_EQ(r.Left, left) << what;
  EXPECT_EQ(r.Top, top) << what;
  EXPECT_EQ(r.Right, right) << what;
  EXPECT_EQ(r.Bottom, bottom) << what;
}

// A rectangle at an offset from a panel's place, with a size.
void ExpectOnPanel(const Rect& r, const Cls_Sprite& panel, int dx, int dy, int w, int h, const std::string& what) {
  const int left = static_cast<int>(panel.Translate().x) + dx, top = static_cast<int>(panel.Translate().y) + dy;
  ExpectRect(r, left, top, left + w, top + h, what);
}

TEST_F(InterfaceSetupTest, ClickAreasAndTextCellsFollowTheirPanelsInBothLayouts) {
  for (const Layout& layout : {kLarge, kSmall}) {
    SCOPED_TRACE(layout.name);
    SetUpInterface(layout);
    ExpectOnPanel(ResultsCloseRect, ResultsPanel, 453, 42, 33, 35, "results close");
    ExpectOnPanel(HistoryPrevRect, HistoryPanel, 261, 315, 26, 24, "history prev");
    ExpectOnPanel(HistoryNextRect, HistoryPanel, 349, 315, 26, 24, "history next");
    ExpectOnPanel(HistoryCloseRect, HistoryPanel, 584, 45, 27, 25, "history close");
    if (layout.large) {
      ExpectRect(ResultsCloseRect, 709, 186, 742, 221, "results close");
      ExpectRect(HistoryPrevRect, 454, 416, 480, 440, "history prev");
      ExpectRect(HistoryNextRect, 542, 416, 568, 440, "history next");
      ExpectRect(HistoryCloseRect, 777, 146, 804, 171, "history close");
      ExpectRect(ResultRows[0].NameCell.Rect, 312, 276, 439, 307, "name cell");
    } else {
      ExpectRect(ResultRows[0].NameCell.Rect, 200, 215, 327, 246, "name cell");
    }
    // The opponent's row lies 49 pixels below the own one, in its own colour.
    const ResultRow& own = ResultRows[0];
    const ResultRow& other = ResultRows[1];
    const std::pair<const OverlayText*, const OverlayText*> columns[] = {
        {&own.NameCell, &other.NameCell}, {&own.ScoreCell, &other.ScoreCell},
        {&own.MaxComboCell, &other.MaxComboCell}, {&own.ResultCell, &other.ResultCell}};
    for (const auto& [a, b] : columns) {
      ExpectRect(b->Rect, a->Rect.Left, a->Rect.Top + 49, a->Rect.Right, a->Rect.Bottom + 49, "row 1");
      EXPECT_EQ(a->Color, 0xFFFF0000u);
      EXPECT_EQ(b->Color, 0xFF00BB00u);
      EXPECT_EQ(a->Visible, 0);
      EXPECT_TRUE(b->Text.empty());
    }
    ExpectOnPanel(ResultRows[1].ResultCell.Rect, ResultsPanel, 440, 181, 75, 31, "result cell");
    // History rows stand 25 pixels apart; the score columns of the last one end at T + 293.
    ExpectOnPanel(HistoryTitles[1].Rect, HistoryPanel, 450, 72, 162, 23, "title 1");
    ExpectOnPanel(HistoryTotals[0].Rect, HistoryPanel, 197, 13, 32, 23, "total 0");
    for (std::size_t row = 1; row < HistoryRows.size(); ++row) {
      EXPECT_EQ(HistoryRows[row].GameNoCell.Rect.Top, HistoryRows[row - 1].GameNoCell.Rect.Top + 25);
      EXPECT_EQ(HistoryRows[row].GameNoCell.Color, 0xFF9C411Eu);
    }
    ExpectOnPanel(HistoryRows[7].LeftScoreCell.Rect, HistoryPanel, 30, 268, 161, 25, "last left score");
    EXPECT_EQ(HistoryRows[7].RightScoreCell.Rect.Bottom, static_cast<int>(HistoryPanel.Translate().y) + 293);
  }
}

TEST_F(InterfaceSetupTest, FanFramesPackTheFanPictureFromItsLeftEdgeTo913) {
  for (const Layout& layout : {kLarge, kSmall}) {
    SCOPED_TRACE(layout.name);
    SetUpInterface(layout);
    EXPECT_EQ(FanSrcRects[0].x, 0.0f);
    for (std::size_t k = 0; k < FanSrcRects.size(); ++k) {
      const platform::RectF& src = FanSrcRects[k];
      const platform::RectF& dst = FanDstRects[k];
      if (k > 0) {
        EXPECT_EQ(src.x, FanSrcRects[k - 1].x + FanSrcRects[k - 1].w) << k;
      }
      EXPECT_EQ(src.y, 0.0f) << k;
      // The source is the unscaled frame drawn at the scaled destination.
      EXPECT_EQ(dst.x, 98 * ScaleX) << k;
      EXPECT_EQ(dst.w, src.w * ScaleX) << k;
      EXPECT_EQ(dst.h, src.h * ScaleY) << k;
      EXPECT_EQ(src.w, std::round(src.w)) << k;
    }
    EXPECT_EQ(FanSrcRects[16].x + FanSrcRects[16].w, 913.0f);
  }
}

TEST_F(InterfaceSetupTest, PanelsStandCentredInTheViewAndTheirItemsMoveWithThem) {
  std::vector<Vec2> offsets[2];
  for (const Layout& layout : {kLarge, kSmall}) {
    SCOPED_TRACE(layout.name);
    SetUpInterface(layout);
    const auto centred = [&](const Cls_Sprite& s, float slack) {
      const Rect& r = s.SpriteRect();
      EXPECT_EQ(r.Left, 0);
      EXPECT_EQ(r.Top, 0);
      EXPECT_NEAR(s.Translate().x, (layout.viewWidth - r.Right) / 2, slack);
      EXPECT_NEAR(s.Translate().y, (layout.viewHeight - r.Bottom) / 2, slack);
    };
    centred(ResultsPanel, 0);
    centred(QuitPanel, 0);
    centred(SettingsPanel, 0);
    centred(GameStartSprite, 0);
    centred(HistoryPanel, 1);  // 193 rather than 192 in the large layout, the tops rounded
    // These take the layout's centred place times the scale: up and left in the small layout.
    for (const Cls_Sprite* s : {&RatePanel, &BannerSprite, &ComboSprite}) {
      const Rect& r = s->SpriteRect();
      EXPECT_EQ(s->Translate().x, static_cast<float>((layout.viewWidth - r.Right) / 2 * ScaleX));
      EXPECT_EQ(s->Translate().y, static_cast<float>((layout.viewHeight - r.Bottom) / 2 * ScaleY));
    }
    // Items of a panel keep their offset from it in both layouts.
    const auto offset = [&](const Cls_Sprite& panel, const Cls_Sprite& item) {
      offsets[layout.large ? 0 : 1].push_back(
          Vec2{item.Translate().x - panel.Translate().x, item.Translate().y - panel.Translate().y});
    };
    for (const Cls_Sprite& b : QuitButtons) offset(QuitPanel, b);
    for (const Cls_Sprite& m : SettingsMarks) offset(SettingsPanel, m);
    for (const Cls_Sprite& b : RateButtons) offset(RatePanel, b);
    for (const Cls_Sprite& o : RateOptions) offset(RatePanel, o);
    for (const Cls_Sprite& p : RatePrompts) offset(RatePanel, p);
    EXPECT_EQ(RateButtons[1].SpriteRect().Right, 69);
    // Nothing is shown after the set-up; every sprite draws its picture untinted.
    for (const Cls_Sprite* s : {&ResultsPanel, &HistoryPanel, &RatePanel, &QuitPanel, &SettingsPanel, &BannerSprite,
                                &GuideLineSprite, &GhostBallSprite, &PocketSprites[5], &RateOptions[9]}) {
      EXPECT_FALSE(s->Visible());
      EXPECT_EQ(s->TransparentColor(), 0xFFFFFFFFu);
    }
  }
  ASSERT_EQ(offsets[0].size(), offsets[1].size());
  for (std::size_t i = 0; i < offsets[0].size(); ++i) {
    EXPECT_EQ(offsets[0][i].x, offsets[1][i].x) << i;
    EXPECT_EQ(offsets[0][i].y, offsets[1][i].y) << i;
  }
}

// Every sprite's size and place as the design gives them for each layout: the panels, their items
// at their offsets from the panel's design place, and the result cells.
TEST_F(InterfaceSetupTest, SpritesAndCellsStandAtTheDesignsPlacesInBothLayouts) {
  struct Place {
    double x, y;
  };
  struct Spot {
    const char* name;
    const Cls_Sprite* sprite;
    int width, height;
    Place large, small;
  };
  // The design places of the stake and settings panels, which their items follow.
  constexpr Place rateL{353.5, 169}, rateS{188.671875, 84.375}, setL{387.5, 120}, setS{275.5, 59};
  const auto on = [](Place t, double dx, double dy) { return Place{t.x + dx, t.y + dy}; };
  const auto both = [&](Place l, Place s, double dx, double dy) { return std::pair{on(l, dx, dy), on(s, dx, dy)}; };
  const auto rate = [&](double dx, double dy) { return both(rateL, rateS, dx, dy); };
  const auto set = [&](double dx, double dy) { return both(setL, setS, dx, dy); };
  std::vector<Spot> spots = {
      {"results", &ResultsPanel, 512, 270, {256, 144}, {144, 83}},
      {"history", &HistoryPanel, 640, 355, {193, 101}, {80, 41}},
      {"stake", &RatePanel, 317, 220, rateL, rateS},
      {"pocket 0", &PocketSprites[0], 80, 80, {100, 100}, {78.125, 78.125}},
      {"pocket 5", &PocketSprites[5], 80, 80, {100, 100}, {78.125, 78.125}},
      {"banner", &BannerSprite, 240, 50, {392, 254}, {218.75, 150.78125}},
      {"combo", &ComboSprite, 140, 120, {442, 219}, {257.8125, 123.4375}},
      {"quit", &QuitPanel, 318, 180, {353, 189}, {241, 128}},
      {"quit button 0", &QuitButtons[0], 79, 35, {414, 305}, {302, 244}},
      {"quit button 1", &QuitButtons[1], 79, 35, {543, 305}, {431, 244}},
      {"settings", &SettingsPanel, 249, 318, setL, setS},
      {"settings mark 3", &SettingsMarks[3], 60, 38, {445.5, 297}, {333.5, 236}},
      {"settings mark 4", &SettingsMarks[4], 60, 38, {517.5, 297}, {405.5, 236}},
      {"settings mark 5", &SettingsMarks[5], 60, 32, {446.5, 360}, {334.5, 299}},
      {"settings mark 6", &SettingsMarks[6], 60, 32, {521.5, 360}, {409.5, 299}},
      {"game start", &GameStartSprite, 280, 77, {372, 240.5}, {260, 179.5}},
      {"guide line", &GuideLineSprite, 1024, 9, {0, 20}, {0, 20}},
      {"ghost ball", &GhostBallSprite, 32, 32, {0, 20}, {0, 20}},
  };
  const auto item = [&](const char* name, const Cls_Sprite* s, int w, int h, std::pair<Place, Place> at) {
    spots.push_back({name, s, w, h, at.first, at.second});
  };
  item("stake button 0", &RateButtons[0], 6, 6, rate(50, 110));
  const int buttonWidths[] = {0, 69, 65, 65, 63, 65, 65};
  for (int k = 1; k <= 6; ++k) item("stake button", &RateButtons[k], buttonWidths[k], 28, rate(k <= 3 ? 68 : 179, 164));
  const struct {
    int width;
    double dx, dy;
  } options[] = {{25, 77, 103}, {32, 161, 103}, {32, 237, 103}, {31, 107, 135}, {31, 204, 135}};
  for (int k = 0; k < 10; ++k) {
    item("stake option", &RateOptions[k], options[k / 2].width, 20, rate(options[k / 2].dx, options[k / 2].dy));
  }
  for (const Cls_Sprite& p : RatePrompts) item("stake prompt", &p, 228, 17, rate(48, 71));
  item("settings mark 0", &SettingsMarks[0], 6, 6, set(114, 59));
  item("settings mark 1", &SettingsMarks[1], 6, 6, set(114, 89));
  item("settings mark 2", &SettingsMarks[2], 6, 6, set(167, 153));

  for (const Layout& layout : {kLarge, kSmall}) {
    SCOPED_TRACE(layout.name);
    SetUpInterface(layout);
    for (const Spot& spot : spots) {
      const Place want = layout.large ? spot.large : spot.small;
      ExpectRect(spot.sprite->SpriteRect(), 0, 0, spot.width, spot.height, spot.name);
      EXPECT_EQ(float(double(spot.sprite->Translate().x)), float(want.x)) << spot.name;
      EXPECT_EQ(float(double(spot.sprite->Translate().y)), float(want.y)) << spot.name;
    }
    // The result cells, literal in each layout; the other player's row 49 lower.
    const int top = layout.large ? 276 : 215, shift = layout.large ? 0 : -112;
    ExpectRect(ResultRows[0].NameCell.Rect, 312 + shift, top, 439 + shift, top + 31, "name");
    ExpectRect(ResultRows[0].ScoreCell.Rect, 451 + shift, top, 538 + shift, top + 31, "score");
    ExpectRect(ResultRows[0].MaxComboCell.Rect, 583 + shift, top, 685 + shift, top + 31, "most combos");
    ExpectRect(ResultRows[1].ResultCell.Rect, 696 + shift, top + 49, 771 + shift, top + 80, "result");
    ExpectRect(RateText.Rect, layout.large ? 576 : 363, layout.large ? 196 : 105, layout.large ? 602 : 383,
               layout.large ? 222 : 125, "stake countdown");
  }
}

// The controls of the game area at the design's places and sizes, scaled in the small layout, the
// literal sizes kept in both.
TEST_F(InterfaceSetupTest, ControlsStandAtTheDesignsPlacesInBothLayouts) {
  struct Box {
    const char* name;
    double left, top, width, height;
    bool literalSize;
  };
  const Box boxes[] = {
      {"picPower", 0, 665, 231, 103, false},     {"PicSampleBall(0)", 688, 72, 212, 31, false},
      {"PicSampleBall(1)", 125, 73, 212, 31, false}, {"PicTime", 344, 88, 336, 15, false},
      {"imgAd", 360, 5, 301, 78, false},         {"PicDir", 100, 200, 455, 258, true},
      {"PicTalk", 236, 470, 366, 200, false},    {"PicSmallWords", 236, 470, 366, 200, false},
      {"Tou(0)", 947, 11, 70, 65, false},        {"Tou(1)", 9, 11, 70, 65, false},
      {"imgBox0", 898, 66, 44, 38, false},       {"imgBox1", 79, 66, 44, 38, false},
      {"AnNiu(0)", 586, 727, 58, 23, false},     {"Nid(0)", 705, 10, 163, 18, true},
      {"Nid(1)", 168, 10, 163, 18, true},        {"imgword1", 601, 676, 59, 24, false},
      {"imgword2", 601, 701, 59, 24, false},     {"Location", 680, 678, 215, 20, false},
  };
  for (const Layout& layout : {kLarge, kSmall}) {
    SCOPED_TRACE(layout.name);
    SetUpInterface(layout);
    MainFormWindow& form = MainForm();
    const std::map<std::string, const platform::Control*> controls = {
        {"picPower", &form.picPower},         {"PicSampleBall(0)", &form.PicSampleBall(0)},
        {"PicSampleBall(1)", &form.PicSampleBall(1)}, {"PicTime", &form.PicTime},
        {"imgAd", &form.imgAd},               {"PicDir", &form.PicDir},
        {"PicTalk", &form.PicTalk},           {"PicSmallWords", &form.PicSmallWords},
        {"Tou(0)", &form.Tou(0)},             {"Tou(1)", &form.Tou(1)},
        {"imgBox0", &form.imgBox0},           {"imgBox1", &form.imgBox1},
        {"AnNiu(0)", &form.AnNiu(0)},         {"Nid(0)", &form.Nid(0)},
        {"Nid(1)", &form.Nid(1)},             {"imgword1", &form.imgword1},
        {"imgword2", &form.imgword2},         {"Location", &form.Location},
    };
    const double sx = layout.large ? 1.0 : 0.78125;
    for (const Box& b : boxes) {
      const platform::Control& c = *controls.at(b.name);
      EXPECT_EQ(c.Left.get(), float(b.left * sx)) << b.name;
      EXPECT_EQ(c.Top.get(), float(b.top * sx)) << b.name;
      EXPECT_EQ(c.Width.get(), float(b.literalSize ? b.width : b.width * sx)) << b.name;
      EXPECT_EQ(c.Height.get(), float(b.literalSize ? b.height : b.height * sx)) << b.name;
    }
    // The number under the own avatar (the second layout pass moves it in the small layout), the
    // ready marks, the table view.
    EXPECT_EQ(form.Number.Left.get(), float(982 * sx));
    EXPECT_EQ(form.Number.Top.get(), float(76 * sx));
    EXPECT_EQ(form.OK(0).Left.get(), float(850 * sx));
    EXPECT_EQ(form.OK(1).Top.get(), float(400 * sx));
    EXPECT_EQ(form.PicTable.Top.get(), layout.large ? 104.0f : 81.25f);
    EXPECT_EQ(form.PicTable.Width.get(), float(layout.viewWidth));
    EXPECT_EQ(form.PicTable.Height.get(), float(layout.viewHeight));
  }
}

TEST_F(InterfaceSetupTest, CardRowsButtonGridAndFirstValues) {
  for (const Layout& layout : {kLarge, kSmall}) {
    SCOPED_TRACE(layout.name);
    SetUpInterface(layout);
    MainFormWindow& form = MainForm();
    const float s = ScaleX;
    // Pixel units from here on; the framed game area stays 8 pixels in from the left edge.
    EXPECT_EQ(form.ScaleMode.get(), platform::vbPixels);
    EXPECT_EQ(form.PicTable.ScaleMode.get(), platform::vbPixels);
    EXPECT_EQ(form.PicContainer.DrawnRect().x, layout.large ? 8 : 0);
    EXPECT_EQ(form.PicContainer.DrawnRect().w, layout.large ? 1024 : 800);
    // The card's rows: 31 design pixels apart; centred captions of size 9 in the small layout.
    for (int i = 1; i < 9; ++i) {
      EXPECT_EQ(form.Label10(i).Top - form.Label10(i - 1).Top, 31 * s) << i;
      EXPECT_EQ(form.Inf(i).Top - form.Inf(i - 1).Top, 31 * s) << i;
      EXPECT_EQ(form.Label10(i).Alignment.get(), layout.large ? platform::vbLeftJustify : platform::vbCenter);
      EXPECT_EQ(form.Label10(i).FontSize.get(), 9.0f);
    }
    // Literal sizes while the places shrink.
    EXPECT_EQ(form.Nid(1).Width.get(), 163.0f);
    EXPECT_EQ(form.Nid(1).Left.get(), 168 * s);
    EXPECT_EQ(form.PicDir.Width.get(), 455.0f);
    // The buttons: Send, then a 4 x 2 grid 65 apart with rows 33 apart.
    EXPECT_EQ(form.AnNiu.Count(), 9);
    EXPECT_EQ(form.AnNiu(0).Left.get(), 586 * s);
    EXPECT_EQ(form.AnNiu(1).Left.get(), 656 * s);
    for (int k = 1; k <= 8; ++k) {
      EXPECT_TRUE(form.AnNiu(k).Visible.get()) << k;
      if (k != 1 && k != 5) {
        EXPECT_EQ(form.AnNiu(k).Left - form.AnNiu(k - 1).Left, 65 * s) << k;
      }
      EXPECT_EQ(form.AnNiu(k).Top.get(), k <= 4 ? 695 * s : 695 * s + 33 * s) << k;
    }
    EXPECT_EQ(form.AnNiu(5).Left.get(), form.AnNiu(1).Left.get());
    // The Start button waits; full power; a press may shoot; the timer runs.
    for (std::size_t k = 0; k < 9; ++k) {
      EXPECT_EQ(ButtonPressed[k], k == 2 ? -1 : 0) << k;
      EXPECT_FALSE(ButtonHovered[k]) << k;
    }
    EXPECT_EQ(PowerBarValue, 103);
    EXPECT_EQ(PressedOnTable, -1);
    EXPECT_EQ(SpinMarkerX, 46 * s);
    EXPECT_TRUE(form.timerAnimation.Enabled());
    EXPECT_TRUE(form.Tou(1).Visible.get() && form.Nid(1).Visible.get() && form.Level(1).Visible.get());
    EXPECT_FALSE(form.OK(1).Visible.get());
    EXPECT_EQ(form.Cash(1).FontSize.get(), layout.large ? 9.0f : 8.0f);
  }
}

TEST_F(InterfaceSetupTest, AMissingPictureIsSkippedWhileTheOthersLoadAndNoFileIsWritten) {
  TempDir folder;
  AppPath = folder.path();
  const platform::Picture kept(platform::Image(5, 5, platform::MakeRgba(1, 2, 3)));
  const platform::Picture send = ResourcePicture("GIF", 150);
  ASSERT_TRUE(send);
  SetUpInterface(kLarge, [&] {
    // Every button takes the Send picture but the settings button, whose picture is missing.
    for (std::string& id : ButtonImageIds) id = "150";
    ButtonImageIds[8] = "9999";
    MainForm().AnNiu(0).Picture = kept;  // the members created from member 0 start with it
  });
  MainFormWindow& form = MainForm();
  for (int k = 0; k <= 8; ++k) {
    const platform::Picture& p = form.AnNiu(k).Picture;
    if (k == 3) {
      EXPECT_TRUE(p == kept);
    } else {
      EXPECT_EQ(p.Width(), send.Width()) << k;
      EXPECT_FALSE(p == kept) << k;
    }
  }
  // The other kinds decode as well: the chat panel's bitmap and the pointers' icon data.
  EXPECT_EQ(form.PicTalk.Picture->Width(), 366);
  EXPECT_TRUE(CursorIcons[0] && CursorIcons[1] && CursorIcons[2]);
  // Pictures decode in memory: the program folder stays empty.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  AppPath.clear();
}

}  // namespace
