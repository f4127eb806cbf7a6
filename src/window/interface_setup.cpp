// InitInterface, in the order of its steps. Control positions are pixels of the 1024 x 768
// design; S(v) scales a horizontal value by ScaleX and V(v) a vertical one by ScaleY, unrounded.
#include "window/interface_setup.h"

#include <array>

#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/screen_scale.h"
#include "shared/window_state.h"
#include "support/picture_from_resources.h"
#include "support/resource_pictures.h"
#include "window/main_form.h"
#include "window/panel_layout.h"

namespace {

float S(float v) { return v * ScaleX; }
float V(float v) { return v * ScaleY; }

// Switches a container to pixel units; its children keep their places on the screen.
void SwitchToPixels(platform::Control& container) {
  const float upp = container.UnitsPerPixel();
  if (upp != 1.0f) {
    for (platform::Control* child : container.Children()) {
      child->Move(child->Left / upp, child->Top / upp, child->Width / upp, child->Height / upp);
    }
  }
  container.ScaleMode = platform::vbPixels;
}

// The ball-group strips in the order of GroupPictures, as JPEG ids.
constexpr std::array<int, 8> kGroupStripJpegs = {107, 103, 108, 104, 105, 101, 106, 102};
// Elevation fan frames: top, width and height of frame k in the design.
struct FanFrame {
  float y, w, h;
};
constexpr std::array<FanFrame, 17> kFanFrames = {{{85, 76, 9},
                                                  {83, 74, 11},
                                                  {75, 75, 18},
                                                  {69, 72, 25},
                                                  {62, 70, 31},
                                                  {59, 67, 35},
                                                  {50, 66, 43},
                                                  {47, 62, 46},
                                                  {46, 58, 48},
                                                  {39, 54, 54},
                                                  {36, 49, 57},
                                                  {32, 45, 62},
                                                  {29, 40, 64},
                                                  {23, 33, 70},
                                                  {23, 29, 71},
                                                  {26, 24, 67},
                                                  {21, 19, 72}}};
constexpr float kFanLeft = 98;

// The controls of the game area, all but the button bar.
void PlaceControls(MainFormWindow& form, bool large) {
  form.ZkNumber.Caption = "20";
  form.picPower.Move(0, V(665), S(231), V(103));
  form.PicSampleBall(0).Move(S(688), V(72), S(212), V(31));
  form.PicSampleBall(1).Move(S(125), V(73), S(212), V(31));
  // The player card's rows, 31 design pixels apart.
  for (int i = 0; i < 9; ++i) {
    platform::Label& caption = form.Label10(i);
    if (i == 0) {
      caption.Move(S(20), V(36), S(85), V(19));
    } else {
      const platform::Label& above = form.Label10(i - 1);
      caption.Move(above.Left, above.Top + above.Height + V(12), S(85), V(19));
    }
    if (!large) {
      caption.FontSize = 9;
      caption.Alignment = platform::vbCenter;
    }
  }
  for (int i = 0; i < 9; ++i) {
    platform::Label& value = form.Inf(i);
    if (i == 0) {
      value.Move(S(126), V(36), S(68), V(15));
    } else {
      const platform::Label& above = form.Inf(i - 1);
      value.Move(above.Left, above.Top + above.Height + V(16), S(68), V(15));
    }
  }
  form.LstTalk.Move(S(8), V(24), S(349), V(170));
  form.labSmallwords.Move(S(4), 0, S(361), V(17));
  for (int i = 0; i < 2; ++i) form.lstSmallWords(i).Move(S(8), V(20), S(350), V(175));
  form.LabelTalkClose.Move(S(4), 0, S(357), V(21));
  form.PicTime.Move(S(344), V(88), S(336), V(15));
  form.PicTime.Visible = false;
  form.imgAd.Move(S(360), V(5), S(301), V(78));
  LoadResourcePicture(form.imgAd.Picture, "GIF", 170);
  form.imgAd.Visible = true;
  form.imgAd.ZOrder(0);
  // The record browser keeps its size in both layouts.
  form.PicDir.Move(S(100), V(200), 455, 258);
  form.PicTalk.Move(S(236), V(470), S(366), V(200));
  form.PicSmallWords.Move(S(236), V(470), S(366), V(200));
  form.PicInformation.Width = S(220);
  form.PicInformation.Height = V(329);
  // Avatars, with the continue countdown under the own one.
  platform::ImageBox& own = form.Tou(0);
  own.Move(S(947), V(11), S(70), V(65));
  own.ZOrder(0);
  form.Number.Move(own.Left + own.Width / 2, own.Top + own.Height);
  platform::ImageBox& other = form.Tou.Load(1);
  other.Move(S(9), V(11), S(70), V(65));
  other.Visible = true;
  other.ZOrder(0);
  form.imgBox0.Move(S(898), V(66), S(44), V(38));
  form.imgBox0.ZOrder(1);
  form.imgBox1.Move(S(79), V(66), S(44), V(38));
  form.imgBox1.ZOrder(1);
  // Seat labels; the nicknames keep their size in both layouts.
  for (platform::ControlArray<platform::Label>* labels : {&form.Nid, &form.Cash, &form.Level}) {
    labels->Load(1).Visible = true;
  }
  if (!large) {
    form.Cash(1).FontSize = 8;
    form.Level(1).FontSize = 8;
  }
  form.Nid(0).Move(S(705), V(10), 163, 18);
  form.Cash(0).Move(S(705), V(33));
  form.Level(0).Move(S(705), V(52));
  form.Nid(1).Move(S(168), V(10), 163, 18);
  form.Cash(1).Move(S(168), V(31));
  form.Level(1).Move(S(168), V(51));
  // The quick-phrase tabs, with the normal looks of the layout in use.
  form.imgword1.Move(S(601), V(676), S(59), V(24));
  LoadResourcePicture(form.imgword1.Picture, "GIF", large ? 516 : 520);
  form.imgword2.Move(S(601), V(701), S(59), V(24));
  LoadResourcePicture(form.imgword2.Picture, "GIF", large ? 517 : 521);
  form.Location.Move(S(680), V(678), S(215), V(20));
  form.Location.ZOrder(0);
  form.imgLocation.Visible = false;
  // Ready marks.
  platform::ImageBox& otherReady = form.OK.Load(1);
  otherReady.Move(S(60), V(400));
  otherReady.Visible = false;
  form.OK(0).Move(S(850), V(400));
  LoadResourcePicture(form.Bird(0).Picture, "GIF", 123);
}

// The pictures kept in variables and the chat panels' backgrounds.
void LoadPictures(MainFormWindow& form, bool large) {
  for (int id = 101; id <= 108; ++id) {
    for (std::size_t k = 0; k < kGroupStripJpegs.size(); ++k) {
      if (kGroupStripJpegs[k] == id) LoadResourcePicture(GroupPictures[k], "JPEG", id);
    }
  }
  const int chatBmp = large ? 102 : 101;
  LoadResourcePicture(form.PicTalk.Picture, "BMP", chatBmp);
  LoadResourcePicture(form.PicSmallWords.Picture, "BMP", chatBmp);
  LoadResourcePicture(ClockBarFull, "JPEG", 112);
  LoadResourcePicture(ClockBarEmpty, "JPEG", 113);
  LoadResourcePicture(SpinMarkerPicture, "JPEG", 109);
  LoadResourcePicture(FanPicture, "GIF", 171);
  for (int k = 0; k < 3; ++k) LoadResourcePicture(CursorIcons[static_cast<std::size_t>(k)], "PNG", 150 + k);
}

// Where each elevation fan frame is drawn, and its place in the picture, packed from the
// left edge in order.
void LayoutFanFrames() {
  for (std::size_t k = 0; k < kFanFrames.size(); ++k) {
    const FanFrame& f = kFanFrames[k];
    FanDstRects[k] = platform::RectF{S(kFanLeft), V(f.y), S(f.w), V(f.h)};
  }
  FanSrcRects[0] = platform::RectF{0, 0, 76, 9};
  for (std::size_t k = 1; k < kFanFrames.size(); ++k) {
    const platform::RectF& before = FanSrcRects[k - 1];
    FanSrcRects[k] = platform::RectF{before.x + before.w, 0, FanDstRects[k].w / ScaleX, FanDstRects[k].h / ScaleY};
  }
}

// The button bar; the Start button waits for a server message before it acts.
void SetUpButtons(MainFormWindow& form) {
  platform::ControlArray<platform::ImageBox>& buttons = form.AnNiu;
  for (int k = 1; k <= 8; ++k) {
    platform::ImageBox& button = buttons.Load(k);
    button.Visible = true;
    button.ZOrder(0);
  }
  buttons(0).ZOrder(0);
  for (int k = 0; k <= 8; ++k) {
    const auto i = static_cast<std::size_t>(k);
    ButtonPressed[i] = 0;
    ButtonHovered[i] = false;
    if (k == 0) {
      buttons(0).Width = S(58);
      buttons(0).Height = V(23);
    }
    const std::size_t id = k <= 2 ? 2 * i : 2 * i + 2;
    LoadResourcePicture(buttons(k).Picture, "GIF", ButtonImageIds[id]);
  }
  ButtonPressed[2] = -1;
  buttons(0).Move(S(586), V(727), S(58), V(23));
  buttons(0).ZOrder(0);
  // A 4 x 2 grid, 65 design pixels between columns and 33 between rows.
  buttons(1).Move(S(656), V(695));
  for (int k = 2; k <= 4; ++k) buttons(k).Move(buttons(k - 1).Left + S(65), buttons(1).Top);
  buttons(5).Move(buttons(1).Left, buttons(1).Top + V(33));
  for (int k = 6; k <= 8; ++k) buttons(k).Move(buttons(k - 1).Left + S(65), buttons(5).Top);
}

}  // namespace

void InitInterface() {
  MainFormWindow& form = MainForm();
  const bool large = ScaleX >= 1;
  // Pixel units from here on.
  SwitchToPixels(form);
  SwitchToPixels(form.PicContainer);
  SwitchToPixels(form.PicTable);
  // Controls and pictures; the small layout's own looks of the design pictures first, so
  // that the members created here take them over.
  if (!large) form.UseSmallDesignPictures();
  PlaceControls(form, large);
  LoadPictures(form, large);
  // The table view's font, from which the overlay texts' font is made.
  form.PicTable.FontName = "隶书";
  form.PicTable.FontSize = 12;
  form.PicTable.FontBold = true;
  form.PicTable.FontUnderline = true;
  // The strike-point marker at the centre of the disc.
  SpinMarkerX = 46 * ScaleX;
  SpinMarkerY = 46 * ScaleY;
  // The fan frames, the sprites, the text cells and the panels' click areas.
  LayoutFanFrames();
  LayoutSprites();
  LayoutReadyMarks(form);
  LayoutTextCells();
  LayoutHitRects();
  // The button bar.
  SetUpButtons(form);
  // First values: full power, an open table, a press may end in a shot.
  PressedOnTable = -1;
  Players[0].Group = GroupOpen;
  Players[1].Group = GroupOpen;
  ShotsThisRack = 0;
  ComboCount = 0;
  PowerBarValue = FullPowerBar;
  PowerCharging = 0;
  // The animation starts.
  form.timerAnimation.SetEnabled(true);
}
