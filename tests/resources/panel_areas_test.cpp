// The panels show their buttons, option rings and text places on the areas the program tests
// the pointer against and writes its texts into.
#include <gtest/gtest.h>

#include "catalogue.h"
#include "embedded_pictures.h"
#include "layouts.h"
#include "support/design_pictures.h"

namespace {

namespace layout = resgen::layout;
using platform::BlueOf;
using platform::GreenOf;
using platform::RedOf;
using platform::Rgba;

enum class Kind { Red, Green, Blue, Slate, Gold, Dark, Light };

// Broad colour classes rather than exact values, so shading and lossy encoding do not upset the
// probes. They neither exclude each other nor cover every colour: (220, 150, 60) is both Red and
// Gold, and a grey of 185 is neither Slate, which ends below 170, nor Light, which starts above
// 200. A probe therefore shows that a colour fits its kind, not that it fits no other.
bool IsKind(Rgba c, Kind k) {
  const int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
  switch (k) {
    case Kind::Red: return r > g + 60 && r > b + 60;
    case Kind::Green: return g > r + 40 && g > b + 30;
    case Kind::Blue: return b > r + 50 && b > g + 10;
    case Kind::Slate: return Saturation(c) < 70 && Brightness(c) > 50 && Brightness(c) < 170;
    case Kind::Gold: return r > 150 && g > 100 && b < r - 60;
    case Kind::Dark: return Brightness(c) < 50;
    case Kind::Light: return Brightness(c) > 200;
  }
  // Reached only by a value outside the enumerators, since each case returns.
  return false;
}

struct Probe {
  const char* type;
  int id;
  // In the picture's own pixels, counted from its top left corner, because Face uses it directly
  // as an index into the decoded image.
  resgen::Area area;
  Kind kind;
  const char* what;
};

// The point probed in an area: a little in from its left edge, half way down, where a button's
// face shows beside its caption.
Rgba Face(const platform::Image& image, const resgen::Area& a) { return image.At(a.x + 6, a.y + a.h / 2); }

TEST(PanelAreasTest, ButtonsAndPlatesStandOnTheirAreas) {
  namespace dp = design_pictures;
  const Probe probes[] = {
      {"PNG", 132, layout::kQuitConfirm, Kind::Red, "quit confirm (lit under the sprite)"},
      {"PNG", 132, layout::kQuitCancel, Kind::Slate, "quit cancel (lit under the sprite)"},
      {"PNG", 127, layout::kSettingsRecord, Kind::Red, "settings record"},
      {"PNG", 127, layout::kSettingsPlay, Kind::Green, "settings play"},
      {"PNG", 127, layout::kSettingsApply, Kind::Blue, "settings apply"},
      {"PNG", 127, layout::kSettingsCancel, Kind::Slate, "settings cancel"},
      {"PNG", 124, layout::kResultsClose, Kind::Red, "results close"},
      {"PNG", 123, layout::kHistoryClose, Kind::Red, "history close"},
      {"PNG", 123, layout::kHistoryPrev, Kind::Gold, "history previous page"},
      {"PNG", 123, layout::kHistoryNext, Kind::Gold, "history next page"},
      {"PNG", 123, layout::kHistoryTotalWon, Kind::Light, "history games won"},
      {"PNG", 123, layout::kHistoryTotalLost, Kind::Light, "history games lost"},
      {"PNG", 123, layout::kHistoryTitleLeft, Kind::Light, "history left name"},
      {"PNG", 123, layout::kHistoryTitleRight, Kind::Light, "history right name"},
      {"PNG", 185, layout::kRateConfirm, Kind::Dark, "stakes confirm pad"},
      {"PNG", 185, layout::kRateRefuse, Kind::Dark, "stakes refuse pad"},
      {"PNG", 185, layout::kRatePrompt, Kind::Dark, "stakes prompt line"},
      {"BMP", 102, layout::kChatCloseStrip, Kind::Blue, "chat close strip"},
      {"BMP", 102, layout::kChatList, Kind::Light, "chat list"},
      {dp::kDesignPictureType, dp::kNoticeDialog, layout::kNoticeText, Kind::Light, "notice text"},
      {dp::kDesignPictureType, dp::kNoticeDialog, layout::kNoticeQuit, Kind::Dark, "notice quit button's place"},
      {dp::kDesignPictureType, dp::kNoticeDialog, layout::kNoticeLobby, Kind::Dark, "notice lobby button's place"},
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(IsKind(Face(Decoded(p.type, p.id), p.area), p.kind)) << p.what;
  }
  // Every result and history text cell has a light plate under its text.
  for (int row = 0; row < 2; ++row)
    for (const resgen::Area& cell : layout::kResultColumns) {
      // The column areas give the first row's cells; later rows lie a whole number of pitches
      // below. The point is near the cell's top left corner, 4 in and 6 down, so one pixel stands
      // for the whole plate.
      EXPECT_TRUE(IsKind(Decoded("PNG", 124).At(cell.x + 4, cell.y + 6 + row * layout::kResultRowPitch), Kind::Light));
    }
  for (int row = 0; row < layout::kHistoryRows; ++row)
    for (const resgen::Area& cell : layout::kHistoryColumns) {
      // Slightly looser than Kind::Light, which needs more than 200: a plate of brightness 195
      // passes here but would fail IsKind.
      EXPECT_GT(Brightness(Decoded("PNG", 123).At(cell.x + 6, cell.y + 8 + row * layout::kHistoryRowPitch)), 190) << row;
    }
}

TEST(PanelAreasTest, OptionDotsSitInTheMiddleOfRingsDrawnForThem) {
  struct Dots {
    int id;
    std::vector<resgen::Area> dots;
  };
  // Copied into vectors so that one loop serves both panels, whatever the length of each dot list.
  const Dots panels[] = {{127, {layout::kSettingsDots.begin(), layout::kSettingsDots.end()}},
                         {185, {layout::kRateDots.begin(), layout::kRateDots.end()}}};
  for (const Dots& d : panels) {
    const platform::Image& panel = Decoded("PNG", d.id);
    for (const resgen::Area& dot : d.dots) {
      // The dot sprites are read as 6 by 6 pixels, so 3 in from the corner is the middle: a dot at
      // x = 100 covers 100 to 105 and is probed at 103.
      const int cx = dot.x + 3, cy = dot.y + 3;
      // The middle must be dark as well as ringed, so a solid gold disc does not pass for a ring.
      EXPECT_TRUE(IsKind(panel.At(cx, cy), Kind::Dark)) << d.id << " dot at " << dot.x << ", " << dot.y;
      // The gold ring, 5 to 6 pixels out on all four sides.
      for (const auto& [dx, dy] : {std::pair{6, 0}, std::pair{-6, 0}, std::pair{0, 6}, std::pair{0, -6}}) {
        bool ring = false;
        for (int k = -1; k <= 1; ++k) {
          // k moves the probe only along the direction of the side being tested, towards or away
          // from the centre. For the right side (6, 0) it reads cx + 5, cx + 6 and cx + 7 on row
          // cy; for the top (0, -6) it reads cy - 7 to cy - 5 in column cx. One gold pixel of the
          // three is enough, which allows for a ring drawn a pixel nearer or farther.
          ring = ring || IsKind(panel.At(cx + dx + (dy != 0 ? 0 : k), cy + dy + (dx != 0 ? 0 : k)), Kind::Gold);
        }
        EXPECT_TRUE(ring) << d.id << " dot at " << dot.x << ", " << dot.y << " side " << dx << ", " << dy;
      }
    }
  }
}

}  // namespace
