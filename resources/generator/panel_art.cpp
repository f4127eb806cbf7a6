// The sprite panels over the table view (history, results, settings, quit, stakes) and the
// pictures laid over them: button looks, option labels and prompt lines.
//
// A panel button that the program hides while the pointer is over it (the quit and settings
// buttons) shows its normal look as a sprite over the panel; the panel itself carries the lit
// look underneath, so hiding the sprite lights the button.
#include "canvas.h"
#include "palette.h"
#include "pictures.h"
#include "ui_style.h"

namespace resgen {
namespace {

using namespace layout;

// Buttons laid over the panels, by picture id.
struct OverlayButton {
  int id;
  const char* caption;
  Scheme scheme;
  Look look;
  Area area;  // where the button sits in its picture
};
constexpr OverlayButton kOverlayButtons[] = {
    {126, "取消", Scheme::Slate, Look::Normal, {0, 0, 60, 32}},
    {129, "确定", Scheme::Blue, Look::Normal, {0, 0, 60, 32}},
    {130, "播放", Scheme::Green, Look::Normal, {0, 0, 60, 38}},
    {131, "录像", Scheme::Red, Look::Normal, {0, 0, 60, 38}},
    {133, "确定", Scheme::Red, Look::Hover, {0, 0, 79, 35}},
    {134, "取消", Scheme::Slate, Look::Normal, {0, 0, 79, 35}},  // the sprite shows 79 x 35 of 80 x 36
    {135, "取消", Scheme::Slate, Look::Hover, {0, 0, 79, 35}},
    {136, "确定", Scheme::Red, Look::Normal, {0, 0, 79, 35}},
    {161, "确定", Scheme::Blue, Look::Disabled, {0, 0, 69, 28}},
    {162, "确定", Scheme::Blue, Look::Normal, {0, 0, 65, 28}},
    {163, "确定", Scheme::Blue, Look::Hover, {0, 0, 65, 28}},
    {164, "拒绝", Scheme::Red, Look::Disabled, {0, 0, 63, 28}},
    {165, "拒绝", Scheme::Red, Look::Normal, {0, 0, 65, 28}},
    {166, "拒绝", Scheme::Red, Look::Hover, {0, 0, 65, 28}},
};

// A line of small print across the whole width of a panel, centred in its band.
void FootNote(Image& image, const std::string& text, float points, double y, double h) {
  TextStyle foot = LabelText(points);
  foot.fill = Hex(0xB8C6D4);
  TextIn(image, text, 0, y, image.width, h, foot);
}

ButtonStyle PanelButtonStyle(Scheme scheme, int height) {
  ButtonStyle s;
  s.scheme = scheme;
  s.points = height >= 34 ? 12.0f : 10.5f;
  s.radius = 7;
  return s;
}

void Place(Image& image, const Area& at, const char* caption, Scheme scheme, Look look) {
  Button(image, at, caption, look, PanelButtonStyle(scheme, at.h));
}

// A caption centred vertically on the row of a dot whose top-left corner is given.
void DotCaption(Image& image, const Area& dot, const char* text, double width, float points = 10.5f) {
  TextIn(image, text, dot.x + 12, dot.y - 6, width, 18, LabelText(points), -1);
}

// A small gold button with an arrow, pointing left (-1) or right (1).
void ArrowButton(Image& image, const Area& a, int direction) {
  ButtonStyle s;
  s.scheme = Scheme::Gold;
  s.radius = 5;
  Button(image, a, "", Look::Normal, s);
  const double cx = a.CentreX(), cy = a.CentreY();
  const Pt arrow[3] = {{cx + 4.5 * direction, cy}, {cx - 3.5 * direction, cy - 6}, {cx - 3.5 * direction, cy + 6}};
  Convex(image, arrow, Hex(0x3A2606));
}

}  // namespace

Image HistoryPanel(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  SpritePanelBody(image, "", 0, 0);
  // Title band with the title and the won and lost counts.
  const Stop band[] = {{0, Hex(0x3A6A96, 235)}, {1, Hex(0x183452, 235)}};
  RoundedRectV(image, 4, 4, entry.width - 8, 38, 8, band);
  Line(image, 10, 42.5, entry.width - 10, 42.5, 1.2, Hex(0xD9AE4E, 200));
  TextIn(image, "历史记录", 18, 4, 140, 38, TitleText(15), -1);
  for (const auto& [cell, label] : {std::pair{kHistoryTotalWon, "胜"}, std::pair{kHistoryTotalLost, "负"}}) {
    TextIn(image, label, cell.x - 30, cell.y, 26, cell.h, LabelText(12), 1);
    LightPlate(image, cell.x - 2, cell.y, cell.w + 2, cell.h, 4);
    TextIn(image, "局", cell.Right() + 4, cell.y, 20, cell.h, LabelText(12), -1);
  }
  CloseCross(image, kHistoryClose, Look::Normal);
  // Column heads, the two players' name plates, and eight rows.
  const char* heads[5] = {"金币", "连击", "局数", "连击", "金币"};
  for (int c = 0; c < 5; ++c) {
    const Area& col = kHistoryColumns[static_cast<std::size_t>(c)];
    TextIn(image, heads[c], col.x, 47, col.w, 22, LabelText(10.5f));
  }
  LightPlate(image, kHistoryTitleLeft.x - 3, kHistoryTitleLeft.y - 1, kHistoryTitleLeft.w + 3, kHistoryTitleLeft.h + 1, 4);
  LightPlate(image, kHistoryTitleRight.x - 3, kHistoryTitleRight.y - 1, kHistoryTitleRight.w + 3, kHistoryTitleRight.h + 1, 4);
  TextIn(image, "对 战", 200, 72, 240, 23, TitleText(12));
  const double left = 26, right = 612;
  for (int r = 0; r < kHistoryRows; ++r) {
    const double y = kHistoryColumns[0].y + r * kHistoryRowPitch;
    FillRect(image, left, y, right - left, kHistoryRowPitch, r % 2 ? Hex(0xE9DEC2, 235) : Hex(0xF7EFDB, 235));
  }
  const double top = kHistoryColumns[0].y, bottom = top + kHistoryRows * kHistoryRowPitch;
  RoundedFrame(image, left - 0.5, top - 0.5, right - left + 1, bottom - top + 1, 2, 1.2, palette::kGoldDark);
  for (double x : {191.0, 268.0, 369.0, 446.0}) Line(image, x, top + 2, x, bottom - 2, 1, Hex(0xB09A70, 200));
  // Paging.
  ArrowButton(image, kHistoryPrev, -1);
  ArrowButton(image, kHistoryNext, 1);
  TextIn(image, "翻页", kHistoryPrev.Right(), kHistoryPrev.y, kHistoryNext.x - kHistoryPrev.Right(), kHistoryPrev.h,
         LabelText(10.5f));
  return image;
}

Image ResultsPanel(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  SpritePanelBody(image, "本局结果", 34, 16);
  CloseCross(image, kResultsClose, Look::Normal);
  const char* heads[4] = {"玩家", "得分", "最大连击", "结果"};
  for (int c = 0; c < 4; ++c) {
    const Area& col = kResultColumns[static_cast<std::size_t>(c)];
    const double w = std::min<double>(col.w, entry.width - 8 - col.x);
    TextIn(image, heads[c], col.x, 100, w, 26, LabelText(11.5f));
  }
  Line(image, 24, 127.5, entry.width - 24, 127.5, 1.2, Hex(0xD9AE4E, 180));
  for (int r = 0; r < 2; ++r) {
    for (const Area& col : kResultColumns) {
      const double y = col.y + r * kResultRowPitch;
      const double w = std::min<double>(col.w, entry.width - 12 - col.x);
      LightPlate(image, col.x - 4, y, w + 4, col.h, 5);
    }
    // A bullet in the row's text colour: red for the own player, green for the other.
    const double y = kResultColumns[0].CentreY() + r * kResultRowPitch;
    Disc(image, 36, y, 6, Hex(0x000000, 120));
    Disc(image, 35.5, y - 0.5, 5.5, r == 0 ? Hex(0xE02020) : Hex(0x10B020));
    Disc(image, 34, y - 2, 1.8, Hex(0xFFFFFF, 160));
  }
  Line(image, 24, 232.5, entry.width - 24, 232.5, 1, Hex(0xD9AE4E, 120));
  FootNote(image, "胜负以服务器结算为准", 9, 238, 22);
  return image;
}

Image SettingsPanel(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  SpritePanelBody(image, "游戏设置", 30, 14);
  const Area& soundOn = kSettingsDots[0];
  const Area& musicOn = kSettingsDots[2];
  TextIn(image, "音效", 16, soundOn.y - 7, 84, 20, LabelText(11.5f), 1);
  TextIn(image, "音乐", 16, musicOn.y - 7, 84, 20, LabelText(11.5f), 1);
  const char* captions[4] = {"开", "关", "开", "关"};
  for (int i = 0; i < 4; ++i) {
    const Area& dot = kSettingsDots[static_cast<std::size_t>(i)];
    RadioRing(image, dot.x, dot.y);
    DotCaption(image, dot, captions[i], 26);
  }
  Line(image, 18, 118.5, entry.width - 18, 118.5, 1, Hex(0xD9AE4E, 140));
  TextIn(image, "台布颜色", 0, 124, entry.width, 20, LabelText(11.5f));
  const Rgba swatches[3] = {palette::kCloth[1], palette::kCloth[2], palette::kCloth[0]};  // blue, red, green
  for (int i = 0; i < 3; ++i) {
    const Area& dot = kSettingsDots[static_cast<std::size_t>(4 + i)];
    RadioRing(image, dot.x, dot.y);
    RoundedRect(image, dot.x + 10, dot.y - 4, 19, 14, 3, Hex(0x000000, 140));
    RoundedRect(image, dot.x + 10.5, dot.y - 3.5, 18, 13, 2.5, Scale(swatches[i], 1.15));
    RoundedFrame(image, dot.x + 10.5, dot.y - 3.5, 18, 13, 2.5, 1, palette::kGold);
  }
  // The four buttons in their lit looks: the sprites laid over them show the normal looks.
  Place(image, kSettingsRecord, "录像", Scheme::Red, Look::Hover);
  Place(image, kSettingsPlay, "播放", Scheme::Green, Look::Hover);
  Line(image, 18, 228.5, entry.width - 18, 228.5, 1, Hex(0xD9AE4E, 140));
  Place(image, kSettingsApply, "确定", Scheme::Blue, Look::Hover);
  Place(image, kSettingsCancel, "取消", Scheme::Slate, Look::Hover);
  FootNote(image, "设置在按下确定后生效", 9, 284, 22);
  return image;
}

Image QuitPanel(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  SpritePanelBody(image, "离开游戏", 32, 15);
  // A warning sign beside the question.
  const Pt sign[3] = {{44, 84}, {62, 52}, {80, 84}};
  const Pt signShadow[3] = {{45, 86}, {63, 54}, {81, 86}};
  Convex(image, signShadow, Hex(0x000000, 120));
  Convex(image, sign, Hex(0xF2B52A));
  TextStyle mark = TitleText(14);
  mark.fill = mark.fillBottom = Hex(0x3A2606);
  mark.shadow = 0;
  TextIn(image, "!", 44, 60, 36, 24, mark);
  TextStyle q = LabelText(13);
  TextIn(image, "您确定要离开游戏吗？", 88, 50, 210, 40, q, -1);
  Place(image, kQuitConfirm, "确定", Scheme::Red, Look::Hover);
  Place(image, kQuitCancel, "取消", Scheme::Slate, Look::Hover);
  return image;
}

Image RatePanel(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  SpritePanelBody(image, "", 0, 0);
  const Stop band[] = {{0, Hex(0x3A6A96, 235)}, {1, Hex(0x183452, 235)}};
  RoundedRectV(image, 4, 4, entry.width - 8, 30, 8, band);
  Line(image, 10, 34.5, entry.width - 10, 34.5, 1.2, Hex(0xD9AE4E, 200));
  TextIn(image, "押注倍数", 16, 4, 150, 30, TitleText(14), -1);
  // The countdown's clock face, under the seconds the program writes into it.
  const double cx = kRateCountdown.CentreX(), cy = kRateCountdown.CentreY();
  Disc(image, cx + 1, cy + 1.5, 16, Hex(0x000000, 130));
  const Stop face[] = {{0, Hex(0x1D3A58)}, {1, Hex(0x0A1626)}};
  RadialDisc(image, cx, cy, 15.5, face);
  Ring(image, cx, cy, 15, 2.2, palette::kGold);
  for (int k = 0; k < 12; ++k) {
    const double a = k * 3.14159265 / 6;
    Line(image, cx + std::cos(a) * 11.5, cy + std::sin(a) * 11.5, cx + std::cos(a) * 13.2, cy + std::sin(a) * 13.2, 1,
         Hex(0xD9AE4E, 200));
  }
  DarkWell(image, kRatePrompt.x - 3, kRatePrompt.y - 3, kRatePrompt.w + 6, kRatePrompt.h + 6, 4);
  for (const Area& dot : kRateDots) RadioRing(image, dot.x, dot.y);
  // Pads under the confirm and refuse looks.
  DarkWell(image, kRateConfirm.x - 2, kRateConfirm.y - 2, kRateConfirm.w + 4, kRateConfirm.h + 4, 7);
  DarkWell(image, kRateRefuse.x - 2, kRateRefuse.y - 2, kRateRefuse.w + 4, kRateRefuse.h + 4, 7);
  FootNote(image, "倍数越高，输赢的金币越多", 8.5f, 198, 16);
  return image;
}

Image PanelButton(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  for (const OverlayButton& b : kOverlayButtons) {
    if (b.id == entry.id) Place(image, b.area, b.caption, b.scheme, b.look);
  }
  return image;
}

Image RateOption(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  const int k = (entry.id - 165) / 2;  // 167, 168 -> x1 ... 175, 176 -> x5
  const bool chosen = entry.id % 2 == 1;
  TextStyle t;
  t.points = 11.5f;
  t.bold = true;
  if (chosen) {
    t.fill = Hex(0xFFD070);
    t.fillBottom = Hex(0xFF8A10);
    t.outline = Hex(0x3A1800, 220);
    t.outlineWidth = 1.2;
  } else {
    t.fill = Hex(0xC4CCD4);
    t.shadow = Hex(0x000000, 170);
  }
  TextIn(image, "×" + std::to_string(k), 0, 0, entry.width, entry.height, t);
  if (chosen) Line(image, 4, entry.height - 2.0, entry.width - 4.0, entry.height - 2.0, 1.6, Hex(0xFF9A20, 200));
  return image;
}

Image RatePrompt(const PictureEntry& entry) {
  Image image(entry.width, entry.height, 0);
  const char* texts[3] = {"请选择本局的押注倍数", "请等待对方选择倍数……", "对方提议此倍数，是否同意？"};
  TextStyle t;
  t.points = 9.5f;
  t.bold = true;
  t.fill = Hex(0xFFF0B0);
  t.shadow = Hex(0x000000, 180);
  TextIn(image, texts[entry.id - 182], 0, 0, entry.width, entry.height, t);
  return image;
}

}  // namespace resgen
