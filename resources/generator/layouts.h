// Where the program reads the parts of its pictures: sheet cells, sprite rectangles, hit areas
// and text cells, in picture pixels. The catalogue names them per picture; the drawings place
// their parts on them; the tests check the decoded pictures against them.
#pragma once

#include <array>

namespace resgen {

struct Area {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr int Right() const { return x + w; }
  constexpr int Bottom() const { return y + h; }
  constexpr double CentreX() const { return x + w / 2.0; }
  constexpr double CentreY() const { return y + h / 2.0; }
};

namespace layout {

// Cue-elevation fan (GIF 171 and the power panel): frame k is drawn at (98, y) with size w x h in
// the panel and lies in the sheet at the sum of the widths of frames 0..k-1, y 0.
struct FanFrame {
  int y, w, h;
};
inline constexpr std::array<FanFrame, 17> kFanFrames = {{{85, 76, 9},  {83, 74, 11}, {75, 75, 18}, {69, 72, 25},
                                                         {62, 70, 31}, {59, 67, 35}, {50, 66, 43}, {47, 62, 46},
                                                         {46, 58, 48}, {39, 54, 54}, {36, 49, 57}, {32, 45, 62},
                                                         {29, 40, 64}, {23, 33, 70}, {23, 29, 71}, {26, 24, 67},
                                                         {21, 19, 72}}};
inline constexpr int kFanLeft = 98;                  // panel x of every frame
inline constexpr double kFanPivotX = 100, kFanPivotY = 90;  // the fan's lower-left corner
constexpr int FanSheetX(int k) {
  int x = 0;
  for (int i = 0; i < k; ++i) x += kFanFrames[static_cast<std::size_t>(i)].w;
  return x;
}
inline constexpr int kFanSheetWidth = FanSheetX(17);  // 913
inline constexpr int kFanSheetHeight = 72;

// Power panel (JPEG 110 lit, 111 unlit; 231 x 103): the strike-point disc and the power bar.
inline constexpr double kSpinDiscX = 61, kSpinDiscY = 61, kSpinDiscR = 30;
// Strike-point marker (JPEG 109): the marker in the top 30 rows, its mask below.
inline constexpr Area kMarkerImage{0, 0, 30, 30};
inline constexpr Area kMarkerMask{0, 30, 30, 30};

// Ball-group strips (JPEG 101..108, 212 x 31): slot n (1..7) of balls n and n + 8.
inline constexpr std::array<Area, 7> kStripSlots = {
    {{0, 0, 42, 31}, {42, 0, 27, 31}, {69, 0, 27, 31}, {96, 0, 27, 31}, {121, 0, 26, 31}, {146, 0, 26, 31}, {172, 0, 40, 30}}};
// Centre of the ball drawn in each slot, and its radius.
inline constexpr std::array<double, 7> kStripBallX = {28.5, 55.5, 82.5, 109.5, 134, 159, 185};
inline constexpr double kStripBallY = 15.5, kStripBallR = 11.5;

// Banner (PNG 121, 240 x 350): row n (1..7) from y 50(n - 1).
constexpr Area BannerRow(int n) { return {0, 50 * (n - 1), 240, 50}; }
// Combo picture (PNG 119, 560 x 240): cell n (1..8).
constexpr Area ComboCell(int n) { return n <= 4 ? Area{140 * (n - 1), 0, 140, 120} : Area{140 * (n - 5), 120, 140, 120}; }
// Pocket sparkle (PNG 125, 480 x 160): frame f (1..11); six in the first row, five in the second.
constexpr Area SparkleCell(int f) { return f < 7 ? Area{(f - 1) * 80, 0, 80, 80} : Area{(f - 7) * 80, 80, 80, 80}; }
inline constexpr int kSparkleFrames = 11;
// Aiming guide (PNG 138, 1024 x 36): twelve bands of 3 rows; the line shows band b (0..11) from
// row 3b, stepping from band 11 down to band 0 and back, one band per aiming pass.
constexpr Area GuideBand(int b) { return {0, 3 * b, 1024, 3}; }
inline constexpr int kGuideBands = 12;
inline constexpr int kGuideDotPeriod = 12;  // pixels between dots; one band step moves them 1 pixel
// x of the first dot's left edge in band b: the dots move away from the cue ball as b falls.
constexpr int GuideDotOffset(int b) { return kGuideBands - 1 - b; }
inline constexpr int kGuideDotLength = 5;

// Quit panel (PNG 132, 318 x 180): the confirm and cancel buttons, relative to the panel.
inline constexpr Area kQuitConfirm{61, 116, 79, 35};
inline constexpr Area kQuitCancel{190, 116, 79, 35};

// Settings panel (PNG 127, 249 x 318): the option areas and the dots they move.
inline constexpr Area kSoundOnArea{108, 52, 40, 19}, kSoundOffArea{163, 59, 40, 18};
inline constexpr Area kMusicOnArea{108, 83, 40, 18}, kMusicOffArea{163, 89, 40, 18};
inline constexpr Area kClothBlueArea{51, 152, 40, 18}, kClothRedArea{107, 152, 40, 18}, kClothGreenArea{163, 152, 40, 18};
// Top-left corners of the 6 x 6 dot for each choice.
inline constexpr std::array<Area, 7> kSettingsDots = {{{114, 59, 6, 6}, {166, 59, 6, 6}, {114, 89, 6, 6}, {166, 89, 6, 6},
                                                       {59, 153, 6, 6}, {113, 153, 6, 6}, {167, 153, 6, 6}}};
inline constexpr Area kSettingsRecord{58, 177, 60, 38}, kSettingsPlay{130, 177, 60, 38};
inline constexpr Area kSettingsApply{59, 240, 60, 32}, kSettingsCancel{134, 240, 60, 32};

// Results panel (PNG 124, 512 x 270): the close area and the text cells of the two rows.
inline constexpr Area kResultsClose{453, 42, 33, 35};
inline constexpr std::array<Area, 4> kResultColumns = {{{56, 132, 127, 31}, {195, 132, 87, 31}, {327, 132, 102, 31},
                                                        {440, 132, 75, 31}}};  // name, score, best combo, result
inline constexpr int kResultRowPitch = 49;

// History panel (PNG 123, 640 x 355).
inline constexpr Area kHistoryPrev{261, 315, 26, 24}, kHistoryNext{349, 315, 26, 24}, kHistoryClose{584, 45, 27, 25};
inline constexpr Area kHistoryTitleLeft{31, 72, 162, 23}, kHistoryTitleRight{450, 72, 162, 23};
inline constexpr Area kHistoryTotalWon{197, 13, 32, 23}, kHistoryTotalLost{407, 13, 32, 23};
// Row 0's cells: left score, left combo, game number, right combo, right score; rows 25 apart.
inline constexpr std::array<Area, 5> kHistoryColumns = {
    {{30, 93, 161, 25}, {191, 94, 74, 25}, {292, 96, 51, 25}, {372, 94, 74, 25}, {445, 93, 161, 25}}};
inline constexpr int kHistoryRows = 8, kHistoryRowPitch = 25;

// Stakes panel (PNG 185, 317 x 220).
inline constexpr std::array<Area, 5> kRateDots = {{{50, 110, 6, 6}, {139, 110, 6, 6}, {216, 110, 6, 6}, {80, 143, 6, 6},
                                                   {182, 143, 6, 6}}};
inline constexpr std::array<Area, 5> kRateLabels = {{{77, 103, 25, 20}, {161, 103, 32, 20}, {237, 103, 32, 20},
                                                     {107, 135, 31, 20}, {204, 135, 31, 20}}};
inline constexpr Area kRateConfirm{68, 164, 69, 28}, kRateRefuse{179, 164, 65, 28};
inline constexpr Area kRatePrompt{48, 71, 228, 17};
inline constexpr Area kRateCountdown{223, 27, 26, 26};

// Chat panel backgrounds (BMP 102 full size, 101 small): the close strip and the list.
inline constexpr Area kChatCloseStrip{4, 0, 357, 21}, kChatList{8, 24, 349, 170};

// Player card (design picture, 220 x 329 at full size): row k's caption and value cells.
constexpr Area CardCaption(int k) { return {20, 36 + 31 * k, 85, 19}; }
constexpr Area CardValue(int k) { return {126, 36 + 31 * k, 68, 15}; }

// Notice dialog (design picture, 320 x 180): the notice text and the two buttons.
inline constexpr Area kNoticeText{36, 40, 257, 44}, kNoticeQuit{124, 112, 70, 30}, kNoticeLobby{240, 120, 70, 30};

// Window frame skin (design picture, 46 x 220): the nine pieces' source areas.
inline constexpr int kSkinBorder = 8, kSkinTitle = 20;

}  // namespace layout
}  // namespace resgen
