// The sprites' rectangles and places in the two layouts, and the panels' text cells and click
// areas. Sprite places are view pixels: literal per layout, or the centred place of the layout
// times the scale where the panel moves with it.
#include "window/panel_layout.h"

#include <array>

#include "engine/scene_sprites.h"
#include "shared/rounding.h"
#include "shared/screen_scale.h"
#include "shared/window_state.h"
#include "window/main_form.h"

namespace {

constexpr std::uint32_t kUntinted = 0xFFFFFFFF;

// The ready-mark pictures' sizes: the large layout's and the small one's own look.
constexpr int kReadyMarkWidth = 56, kReadyMarkHeight = 40;
constexpr int kSmallReadyMarkWidth = 44, kSmallReadyMarkHeight = 31;

struct Point {
  float x, y;
};

// Source rectangle (0, 0, w, h), place p, untinted; hidden when asked.
void Place(Cls_Sprite& sprite, int w, int h, Point p, bool hide) {
  sprite.SetSpriteRect(0, 0, w, h);
  sprite.SetSpriteTranslate(p.x, p.y);
  sprite.TransparentColor(kUntinted);
  if (hide) sprite.Visible(false);
}

// A sprite of a panel, placed at an offset from the panel's place T.
void PlaceOn(const Cls_Sprite& panel, Cls_Sprite& sprite, int w, int h, Point offset, bool hide) {
  const Vec2 t = panel.Translate();
  Place(sprite, w, h, Point{static_cast<float>(t.x + offset.x), static_cast<float>(t.y + offset.y)}, hide);
}

Point Pick(bool large, Point inLarge, Point inSmall) { return large ? inLarge : inSmall; }
Point Scaled(Point p) { return Point{p.x * ScaleX, p.y * ScaleY}; }

// A text cell: hidden, format 0, no text.
OverlayText Cell(Rect r, std::uint32_t color) {
  OverlayText cell;
  cell.Visible = 0;
  cell.Rect = r;
  cell.Color = color;
  cell.Format = 0;
  cell.Text = "";
  return cell;
}

// A cell at an offset (left, top) from the panel's place with its width and height.
Rect CellAt(const Cls_Sprite& panel, int left, int top, int width, int height) {
  const Vec2 t = panel.Translate();
  Rect r;
  r.Left = rounding::RoundInt32(t.x + left);
  r.Top = rounding::RoundInt32(t.y + top);
  r.Right = r.Left + width;
  r.Bottom = r.Top + height;
  return r;
}

}  // namespace

void LayoutSprites() {
  const bool large = ScaleX >= 1;
  constexpr bool kHidden = true, kKept = false;
  Place(ResultsPanel, 512, 270, Pick(large, {256, 144}, {144, 83}), kHidden);
  Place(HistoryPanel, 640, 355, Pick(large, {193, 101}, {80, 41}), kHidden);
  // The stake panel and its items: the centred place of each layout, scaled.
  Place(RatePanel, 317, 220, Scaled(Pick(large, {353.5f, 169}, {241.5f, 108})), kHidden);
  PlaceOn(RatePanel, RateButtons[0], 6, 6, {50, 110}, kHidden);
  constexpr std::array<int, 7> kRateButtonWidths = {6, 69, 65, 65, 63, 65, 65};
  for (std::size_t k = 1; k <= 3; ++k) PlaceOn(RatePanel, RateButtons[k], kRateButtonWidths[k], 28, {68, 164}, kHidden);
  for (std::size_t k = 4; k <= 6; ++k) PlaceOn(RatePanel, RateButtons[k], kRateButtonWidths[k], 28, {179, 164}, kHidden);
  // The x1..x5 labels, grey and lit look of each option at one place.
  struct Option {
    int w;
    Point offset;
  };
  constexpr std::array<Option, 5> kOptions = {
      {{25, {77, 103}}, {32, {161, 103}}, {32, {237, 103}}, {31, {107, 135}}, {31, {204, 135}}}};
  for (std::size_t k = 0; k < kOptions.size(); ++k) {
    PlaceOn(RatePanel, RateOptions[2 * k], kOptions[k].w, 20, kOptions[k].offset, kHidden);
    PlaceOn(RatePanel, RateOptions[2 * k + 1], kOptions[k].w, 20, kOptions[k].offset, kHidden);
  }
  for (Cls_Sprite& prompt : RatePrompts) PlaceOn(RatePanel, prompt, 228, 17, {48, 71}, kHidden);
  // Start places only: the animation timer moves the pocket sprites.
  for (Cls_Sprite& pocket : PocketSprites) Place(pocket, 80, 80, Scaled({100, 100}), kKept);
  Place(BannerSprite, 240, 50, Scaled(Pick(large, {392, 254}, {280, 193})), kKept);
  Place(ComboSprite, 140, 120, Scaled(Pick(large, {442, 219}, {330, 158})), kKept);
  Place(QuitPanel, 318, 180, Pick(large, {353, 189}, {241, 128}), kKept);
  Place(QuitButtons[0], 79, 35, Pick(large, {414, 305}, {302, 244}), kKept);
  Place(QuitButtons[1], 79, 35, Pick(large, {543, 305}, {431, 244}), kKept);
  Place(SettingsPanel, 249, 318, Pick(large, {387.5f, 120}, {275.5f, 59}), kKept);
  PlaceOn(SettingsPanel, SettingsMarks[0], 6, 6, {114, 59}, kKept);
  PlaceOn(SettingsPanel, SettingsMarks[1], 6, 6, {114, 89}, kKept);
  PlaceOn(SettingsPanel, SettingsMarks[2], 6, 6, {167, 153}, kKept);
  Place(SettingsMarks[3], 60, 38, Pick(large, {445.5f, 297}, {333.5f, 236}), kKept);
  Place(SettingsMarks[4], 60, 38, Pick(large, {517.5f, 297}, {405.5f, 236}), kKept);
  Place(SettingsMarks[5], 60, 32, Pick(large, {446.5f, 360}, {334.5f, 299}), kKept);
  Place(SettingsMarks[6], 60, 32, Pick(large, {521.5f, 360}, {409.5f, 299}), kKept);
  Place(GameStartSprite, 280, 77, Pick(large, {372, 240.5f}, {260, 179.5f}), kKept);
  Place(GuideLineSprite, 1024, 9, {0, 20}, kKept);
  Place(GhostBallSprite, 32, 32, {0, 20}, kKept);
}

void LayoutTextCells() {
  // Results: one row per player, 49 pixels apart; the name cell 56 right of and 132 below the
  // panel's corner.
  struct Column {
    int left, right;
  };
  constexpr int kRowTop = 132, kRowHeight = 31, kRowPitch = 49;
  constexpr Column kName{56, 183}, kScore{195, 282}, kMaxCombo{327, 429}, kResult{440, 515};
  constexpr std::array<std::uint32_t, 2> kRowColors = {0xFFFF0000, 0xFF00BB00};
  for (std::size_t row = 0; row < ResultRows.size(); ++row) {
    const int top = kRowTop + static_cast<int>(row) * kRowPitch;
    const auto cell = [&](Column c) {
      return Cell(CellAt(ResultsPanel, c.left, top, c.right - c.left, kRowHeight), kRowColors[row]);
    };
    ResultRow& r = ResultRows[row];
    r.NameCell = cell(kName);
    r.ScoreCell = cell(kScore);
    r.MaxComboCell = cell(kMaxCombo);
    r.ResultCell = cell(kResult);
  }
  // History: titles, totals and eight rows 25 pixels apart, from the panel's place.
  HistoryTitles[0] = Cell(CellAt(HistoryPanel, 31, 72, 162, 23), 0xCC189795);
  HistoryTitles[1] = Cell(CellAt(HistoryPanel, 450, 72, 162, 23), 0xCC646163);
  HistoryRow& first = HistoryRows[0];
  first.LeftScoreCell = Cell(CellAt(HistoryPanel, 30, 93, 161, 25), 0xFFE92323);
  first.LeftComboCell = Cell(CellAt(HistoryPanel, 191, 94, 74, 25), 0xFFD3A400);
  first.GameNoCell = Cell(CellAt(HistoryPanel, 292, 96, 51, 25), 0xFF9C411E);
  first.RightComboCell = Cell(CellAt(HistoryPanel, 372, 94, 74, 25), 0xFFD3A400);
  first.RightScoreCell = Cell(CellAt(HistoryPanel, 445, 93, 161, 25), 0xFFE92323);
  HistoryTotals[0] = Cell(CellAt(HistoryPanel, 197, 13, 32, 23), 0xFFFF0000);
  HistoryTotals[1] = Cell(CellAt(HistoryPanel, 407, 13, 32, 23), 0xFFFF0000);
  constexpr int kHistoryPitch = 25;
  for (std::size_t row = 1; row < HistoryRows.size(); ++row) {
    HistoryRow& r = HistoryRows[row];
    r = HistoryRows[row - 1];
    for (OverlayText* c : {&r.LeftComboCell, &r.RightComboCell, &r.LeftScoreCell, &r.RightScoreCell, &r.GameNoCell}) {
      c->Rect.Top += kHistoryPitch;
      c->Rect.Bottom += kHistoryPitch;
    }
  }
}

void LayoutHitRects() {
  ResultsCloseRect = CellAt(ResultsPanel, 453, 42, 33, 35);
  HistoryPrevRect = CellAt(HistoryPanel, 261, 315, 26, 24);
  HistoryNextRect = CellAt(HistoryPanel, 349, 315, 26, 24);
  HistoryCloseRect = CellAt(HistoryPanel, 584, 45, 27, 25);
}

void LayoutReadyMarks(MainFormWindow& form) {
  const bool large = ScaleX >= 1;
  for (int i = 0; i < 2; ++i) {
    if (!form.OK.Exists(i)) continue;
    const platform::ImageBox& image = form.OK(i);
    const Point inView{image.Left - form.PicTable.Left, image.Top - form.PicTable.Top};
    Place(ReadyMarkSprites[static_cast<std::size_t>(i)], large ? kReadyMarkWidth : kSmallReadyMarkWidth,
          large ? kReadyMarkHeight : kSmallReadyMarkHeight, inView, true);
  }
  ReadyMarkShown = [](int seat) {
    if (!MainFormExists()) return false;
    MainFormWindow& shown = MainForm();
    return shown.OK.Exists(seat) && shown.OK(seat).Visible.get();
  };
}
