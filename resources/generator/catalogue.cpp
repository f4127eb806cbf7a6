// The table of every picture, with its size and the cells the program reads.
#include "catalogue.h"

#include <strings.h>

#include "support/design_pictures.h"

namespace resgen {
namespace {

namespace dp = design_pictures;

// Packs one row of the table. The strings and the cell list arrive by value and are moved into the
// entry, so a caller that passes a named vector keeps its own copy, and a picture without
// sub-areas simply leaves the list empty.
PictureEntry P(std::string type, int id, std::string ext, int w, int h, std::string what, std::vector<Area> cells = {}) {
  return PictureEntry{std::move(type), id, std::move(ext), w, h, std::move(what), std::move(cells)};
}

// Places the fan frames side by side in one row at the top of the sheet, one cell per elevation. A
// cell takes its size from the frame but not the frame's y, which is its height in the cue panel.
// FanSheet pairs cell k with frame k by index, so the order must stay that of kFanFrames.
std::vector<Area> FanCells() {
  std::vector<Area> cells;
  for (int k = 0; k < 17; ++k) {
    const layout::FanFrame& f = layout::kFanFrames[static_cast<std::size_t>(k)];
    cells.push_back({layout::FanSheetX(k), 0, f.w, f.h});
  }
  return cells;
}

// Copies the layout's fixed slot array into the vector an entry holds; all eight ball-group strips
// share these slots.
std::vector<Area> StripCells() { return {layout::kStripSlots.begin(), layout::kStripSlots.end()}; }

// Collects cell(n) for n from first to last, both included, in rising order. The base differs by
// sheet: the combo, banner and sparkle cells count from 1, the guide bands from 0. When last is
// below first the list is empty.
template <class F>
std::vector<Area> Cells(int first, int last, F cell) {
  std::vector<Area> cells;
  for (int n = first; n <= last; ++n) cells.push_back(cell(n));
  return cells;
}

// Fills the table in drawing order. Many ids are computed, and the drawing functions work back
// from the id to the look, so a shifted run of ids must be changed in the matching function as
// well.
std::vector<PictureEntry> Build() {
  std::vector<PictureEntry> t;
  // Ball-group strips: own panel (right) and the other player's (left), colour and greyed.
  const char* strips[8] = {"other player's stripes 9-15, colour", "other player's stripes, greyed",
                           "own stripes 9-15, colour",            "own stripes, greyed",
                           "other player's solids 1-7, colour",   "other player's solids, greyed",
                           "own solids 1-7, colour",              "own solids, greyed"};
  // The position in the list is the look: GroupStrip takes i < 4 as stripes, i % 4 >= 2 as own and
  // odd i as greyed. For example i = 5 gives id 106, the other player's solids, greyed, so the
  // descriptions cannot be reordered alone.
  for (int i = 0; i < 8; ++i) t.push_back(P("JPEG", 101 + i, "jpg", 212, 31, strips[i], StripCells()));
  // The image cell comes before the mask cell; SpinMarker fills the two halves from the same
  // layout areas.
  t.push_back(P("JPEG", 109, "jpg", 30, 60, "strike-point marker above its mask", {layout::kMarkerImage, layout::kMarkerMask}));
  // PowerPanel lights the bar for id 110 and leaves it dark for the other id, with the rest of the
  // panel identical.
  t.push_back(P("JPEG", 110, "jpg", 231, 103, "cue panel with the power bar lit"));
  t.push_back(P("JPEG", 111, "jpg", 231, 103, "cue panel with the power bar unlit"));
  // Both clock bars have the same size, 336 pixels being eight tick steps of 42, so their ticks
  // fall in the same columns.
  t.push_back(P("JPEG", 112, "jpg", 336, 16, "shot clock bar, full"));
  t.push_back(P("JPEG", 113, "jpg", 336, 16, "shot clock bar, empty"));
  t.push_back(P("JPEG", 201, "jpg", 1024, 768, "window background with the green cloth"));
  t.push_back(P("JPEG", 202, "jpg", 1024, 768, "window background with the blue cloth"));
  t.push_back(P("JPEG", 203, "jpg", 1024, 768, "window background with the red cloth"));

  t.push_back(P("BMP", 101, "bmp", 286, 156, "chat panel background, small layout"));
  t.push_back(P("BMP", 102, "bmp", 366, 200, "chat panel background", {layout::kChatCloseStrip, layout::kChatList}));

  t.push_back(P("GIF", 123, "gif", 82, 80, "mascot"));
  // The button bar: normal and hover looks, full size and drawn for the small layout.
  struct Button {
    const char* caption;
    int w, h;
  };
  // The order fixes the ids, two per button. BarButton keeps its own caption list in the same
  // order and finds the caption by index, so a button added or moved here must be added or moved
  // there too.
  const Button buttons[10] = {{"发送", 58, 23}, {"聊天", 62, 30}, {"开始", 62, 30}, {"继续", 62, 30}, {"设置", 62, 30},
                              {"最小化", 62, 30}, {"成绩", 62, 30}, {"历史", 62, 30}, {"说明", 62, 30}, {"离开", 62, 30}};
  for (int small = 0; small < 2; ++small) {
    for (int b = 0; b < 10; ++b) {
      // The small layout has its own sizes instead of a scale factor: 45 x 18 for the first button
      // and 48 x 23 for the others.
      const int w = small ? (b == 0 ? 45 : 48) : buttons[b].w, h = small ? (b == 0 ? 18 : 23) : buttons[b].h;
      const std::string size = small ? ", small layout" : "";
      // Even ids are normal and odd ids hover, and the small layout lies 400 higher. Button 4 gets
      // 158 and 159 at full size, 558 and 559 for the small layout; BarButton recovers the index
      // as (559 - 550) / 2 = 4.
      t.push_back(P("GIF", 400 * small + 150 + 2 * b, "gif", w, h, std::string("button \"") + buttons[b].caption + "\", normal" + size));
      t.push_back(P("GIF", 400 * small + 151 + 2 * b, "gif", w, h, std::string("button \"") + buttons[b].caption + "\", hover" + size));
    }
  }
  t.push_back(P("GIF", 170, "gif", 301, 78, "game title banner"));
  t.push_back(P("GIF", 171, "gif", layout::kFanSheetWidth, layout::kFanSheetHeight, "17 lit elevation-fan frames", FanCells()));
  t.push_back(P("GIF", 172, "gif", 44, 38, "waiting mark"));
  t.push_back(P("GIF", 173, "gif", 44, 38, "turn mark"));
  t.push_back(P("GIF", 174, "gif", 44, 38, "turn mark, mirrored"));
  // Ids 240 to 249 are the men and 250 to 259 the women, each numbered from 1 again: a = 13 is id
  // 253, woman 4.
  for (int a = 0; a < 20; ++a) {
    t.push_back(P("GIF", 240 + a, "gif", 70, 65, std::string(a < 10 ? "avatar, man " : "avatar, woman ") + std::to_string(a % 10 + 1)));
  }
  // Quick-phrase tabs: 516/517 normal, 518/519 hover; 520..523 the same for the small layout.
  for (int i = 0; i < 8; ++i) {
    // The three properties are read from i just as PhraseTab reads them: i = 7 is id 523, the
    // second tab, hover, small layout.
    const bool small = i >= 4;
    const std::string what = std::string("quick-phrase tab ") + ((i % 2) ? "2" : "1") + ((i % 4) >= 2 ? ", hover" : ", normal") +
                             (small ? ", small layout" : "");
    t.push_back(P("GIF", 516 + i, "gif", small ? 46 : 59, small ? 19 : 24, what));
  }
  // Ball n has id 849 + n, so the icons run from 850 to 864; there is no cue ball icon, and
  // BallIconOf subtracts 849 to get the number back.
  for (int n = 1; n <= 15; ++n) t.push_back(P("GIF", 849 + n, "gif", 24, 24, "ball " + std::to_string(n) + " icon"));
  for (int r = 0; r < 6; ++r) t.push_back(P("GIF", 870 + r, "gif", 32, 32, "level badge " + std::to_string(r + 1)));

  // Here the cue ball is included as number 0, which makes the texture ids 100 to 115.
  // BallTextureOf also takes the entry's width as the texture size.
  for (int n = 0; n <= 15; ++n) {
    t.push_back(P("PNG", 100 + n, "png", 128, 128, n == 0 ? "cue ball texture" : "ball " + std::to_string(n) + " texture"));
  }
  t.push_back(P("PNG", 116, "png", 32, 32, "ball-in-hand marker"));
  t.push_back(P("PNG", 117, "png", 16, 16, "table spot"));
  t.push_back(P("PNG", 118, "png", 40, 40, "pocket arrow"));
  t.push_back(P("PNG", 119, "png", 560, 240, "combo sheet, 4 x 2 cells", Cells(1, 8, layout::ComboCell)));
  t.push_back(P("PNG", 120, "png", 527, 33, "cue stick, tip at the right"));
  t.push_back(P("PNG", 121, "png", 240, 350, "outcome banners, 7 rows", Cells(1, 7, layout::BannerRow)));
  t.push_back(P("PNG", 122, "png", 280, 77, "game start banner"));
  {
    // The order of the areas is part of the entry, as they are told apart by index: previous,
    // next, close.
    std::vector<Area> cells{layout::kHistoryPrev, layout::kHistoryNext, layout::kHistoryClose};
    t.push_back(P("PNG", 123, "png", 640, 355, "history panel", cells));
  }
  t.push_back(P("PNG", 124, "png", 512, 270, "results panel", {layout::kResultsClose}));
  t.push_back(P("PNG", 125, "png", 480, 160, "pocket sparkle, 6 + 5 frames", Cells(1, layout::kSparkleFrames, layout::SparkleCell)));
  t.push_back(P("PNG", 126, "png", 60, 32, "settings cancel button, normal"));
  {
    std::vector<Area> cells{layout::kSoundOnArea,  layout::kSoundOffArea,   layout::kMusicOnArea,   layout::kMusicOffArea,
                            layout::kClothBlueArea, layout::kClothRedArea,  layout::kClothGreenArea, layout::kSettingsRecord,
                            layout::kSettingsPlay, layout::kSettingsApply, layout::kSettingsCancel};
    t.push_back(P("PNG", 127, "png", 249, 318, "settings panel", cells));
  }
  t.push_back(P("PNG", 128, "png", 6, 6, "settings option dot"));
  t.push_back(P("PNG", 129, "png", 60, 32, "settings apply button, normal"));
  t.push_back(P("PNG", 130, "png", 60, 38, "settings play button, normal"));
  t.push_back(P("PNG", 131, "png", 60, 38, "settings record button, normal"));
  t.push_back(P("PNG", 132, "png", 318, 180, "quit panel", {layout::kQuitConfirm, layout::kQuitCancel}));
  t.push_back(P("PNG", 133, "png", 79, 35, "quit confirm button, lit"));
  t.push_back(P("PNG", 134, "png", 80, 36, "quit cancel button, normal"));
  t.push_back(P("PNG", 135, "png", 80, 36, "quit cancel button, lit"));
  t.push_back(P("PNG", 136, "png", 79, 35, "quit confirm button, normal"));
  t.push_back(P("PNG", 137, "png", 9, 9, "aim end dot"));
  // Twelve bands of 3 rows make up the height of 36. The bands count from 0, hence the last index
  // kGuideBands - 1.
  t.push_back(P("PNG", 138, "png", 1024, 36, "aiming guide, 12 bands of 3 rows", Cells(0, layout::kGuideBands - 1, layout::GuideBand)));
  t.push_back(P("PNG", 139, "png", 32, 32, "ghost ball"));
  // The three pointers are filed under the PNG type although their format is ico, so a lookup must
  // ask for "PNG" here.
  t.push_back(P("PNG", 150, "ico", 32, 32, "aiming pointer"));
  t.push_back(P("PNG", 151, "ico", 32, 32, "cue-ball placing pointer"));
  t.push_back(P("PNG", 152, "ico", 32, 32, "pointer outside the placement box"));
  t.push_back(P("PNG", 160, "png", 6, 6, "stakes choice dot"));
  t.push_back(P("PNG", 161, "png", 69, 28, "stakes confirm button, disabled"));
  t.push_back(P("PNG", 162, "png", 65, 28, "stakes confirm button, normal"));
  t.push_back(P("PNG", 163, "png", 65, 28, "stakes confirm button, lit"));
  t.push_back(P("PNG", 164, "png", 63, 28, "stakes refuse button, disabled"));
  t.push_back(P("PNG", 165, "png", 65, 28, "stakes refuse button, normal"));
  t.push_back(P("PNG", 166, "png", 65, 28, "stakes refuse button, lit"));
  // The multiplier counts from 1 while kRateLabels counts from 0. Each option takes two ids,
  // chosen then normal: x1 has 167 and 168, x5 has 175 and 176. Both looks share one size, so one
  // can replace the other in place.
  for (int k = 1; k <= 5; ++k) {
    const Area& a = layout::kRateLabels[static_cast<std::size_t>(k - 1)];
    t.push_back(P("PNG", 165 + 2 * k, "png", a.w, a.h, "stakes option x" + std::to_string(k) + ", chosen (orange)"));
    t.push_back(P("PNG", 166 + 2 * k, "png", a.w, a.h, "stakes option x" + std::to_string(k) + ", normal (grey)"));
  }
  t.push_back(P("PNG", 182, "png", 228, 17, "stakes prompt: choose the multiplier"));
  t.push_back(P("PNG", 183, "png", 228, 17, "stakes prompt: the opponent is choosing"));
  t.push_back(P("PNG", 184, "png", 228, 17, "stakes prompt: agree or refuse"));
  {
    // The option dots come first, so dot k keeps index k; the confirm, refuse, prompt and
    // countdown areas follow them.
    std::vector<Area> cells{layout::kRateDots.begin(), layout::kRateDots.end()};
    cells.push_back(layout::kRateConfirm);
    cells.push_back(layout::kRateRefuse);
    cells.push_back(layout::kRatePrompt);
    cells.push_back(layout::kRateCountdown);
    t.push_back(P("PNG", 185, "png", 317, 220, "stakes panel", cells));
  }

  // The type is held once as a string and copied into each row below; the ids of these rows come
  // from named constants, not from arithmetic.
  const std::string D = dp::kDesignPictureType;
  t.push_back(P(D, dp::kFrameSkin, "png", 46, 220, "window frame skin"));
  t.push_back(P(D, dp::kWindowIcon, "png", 32, 32, "window icon"));
  t.push_back(P(D, dp::kCloseNormal, "png", 16, 16, "close button, normal"));
  t.push_back(P(D, dp::kCloseHover, "png", 16, 16, "close button, hover"));
  t.push_back(P(D, dp::kClosePressed, "png", 16, 16, "close button, pressed"));
  t.push_back(P(D, dp::kMinimiseNormal, "png", 16, 16, "minimise button, normal"));
  t.push_back(P(D, dp::kMinimiseHover, "png", 16, 16, "minimise button, hover"));
  t.push_back(P(D, dp::kMinimisePressed, "png", 16, 16, "minimise button, pressed"));
  t.push_back(P(D, dp::kPlayerCard, "png", 220, 329, "player card background"));
  t.push_back(P(D, dp::kPlayerCardSmall, "png", 172, 257, "player card background, small layout"));
  t.push_back(P(D, dp::kNoticeDialog, "png", 320, 180, "notice dialog background",
                {layout::kNoticeText, layout::kNoticeQuit, layout::kNoticeLobby}));
  t.push_back(P(D, dp::kNoticeQuitNormal, "png", 70, 30, "notice dialog quit button, normal"));
  t.push_back(P(D, dp::kNoticeQuitHover, "png", 70, 30, "notice dialog quit button, hover"));
  t.push_back(P(D, dp::kNoticeQuitPressed, "png", 70, 30, "notice dialog quit button, pressed"));
  t.push_back(P(D, dp::kNoticeLobbyNormal, "png", 70, 30, "notice dialog lobby button, normal"));
  t.push_back(P(D, dp::kNoticeLobbyHover, "png", 70, 30, "notice dialog lobby button, hover"));
  t.push_back(P(D, dp::kNoticeLobbyPressed, "png", 70, 30, "notice dialog lobby button, pressed"));
  t.push_back(P(D, dp::kReadyMark, "png", 56, 40, "ready mark"));
  t.push_back(P(D, dp::kReadyMarkSmall, "png", 44, 31, "ready mark, small layout"));
  t.push_back(P(D, dp::kClockPicture, "png", 81, 38, "continue clock picture"));
  t.push_back(P(D, dp::kClockPictureSmall, "png", 63, 30, "continue clock picture, small layout"));
  return t;
}

}  // namespace

// The table is built on the first call and kept for the rest of the run; the language makes that
// first build happen once even with several threads. References and entry pointers taken from it
// therefore stay valid.
const std::vector<PictureEntry>& Catalogue() {
  static const std::vector<PictureEntry> table = Build();
  return table;
}

// Searches from the front and returns the first match. The id alone is not enough: 101 is a JPEG
// strip, a BMP chat panel and a PNG ball texture. The pointer refers into the static table, so the
// caller must not free it.
const PictureEntry* FindPicture(std::string_view type, int id) {
  for (const PictureEntry& p : Catalogue()) {
    // The lengths are compared first because a string_view need not end in a zero byte and because
    // a bounded compare alone would accept a mere prefix of a longer type.
    if (p.id == id && p.type.size() == type.size() && strncasecmp(p.type.c_str(), type.data(), type.size()) == 0) return &p;
  }
  return nullptr;
}

}  // namespace resgen
