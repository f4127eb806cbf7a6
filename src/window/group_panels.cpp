// Painting the ball-group strips.
#include "window/group_panels.h"

#include <algorithm>

#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/window_state.h"
#include "shared/screen_scale.h"
#include "window/main_form.h"

namespace {

// GroupPictures: the strips of each panel, in colour and greyed.
constexpr int kOwnSolids = 0, kOwnStripes = 1, kOwnSolidsGrey = 2, kOwnStripesGrey = 3;
constexpr int kOtherSolids = 4, kOtherStripes = 5, kOtherSolidsGrey = 6, kOtherStripesGrey = 7;

constexpr int kOwnPanel = 0, kOtherPanel = 1;
constexpr float kStripWidth = 212, kStripHeight = 31;

// A ball's place in its strip: slot 1 for balls 1 and 9, up to slot 7 for balls 7 and 15,
// taken as they stand (slots 4 and 5 overlap).
struct Slot {
  float left, width, height;
};
constexpr Slot kSlots[7] = {{0, 42, 31}, {42, 27, 31}, {69, 27, 31}, {96, 27, 31},
                            {121, 26, 31}, {146, 26, 31}, {172, 40, 30}};

// Paints a whole strip in colour over the panel, scaled to the layout.
void PaintStrip(int panel, int picture) {
  MainForm().PicSampleBall(panel).PaintPicture(GroupPictures[picture], 0, 0, kStripWidth * ScaleX,
                                               kStripHeight * ScaleY, 0, 0, kStripWidth, kStripHeight);
}

// Greys one pocketed ball on the panel of the player who owns its group, from that panel's grey
// strip; the cue ball, the black ball and anything outside 1..15 change nothing.
void GreyOut(std::int16_t ball) {
  if (ball < 1 || ball > 15 || ball == 8) return;
  const bool solid = ball <= 7;
  const Slot& slot = kSlots[(solid ? ball : ball - 8) - 1];
  int panel, picture;
  if (Players[0].Group == GroupStripes) {
    panel = solid ? kOtherPanel : kOwnPanel;
    picture = solid ? kOtherSolidsGrey : kOwnStripesGrey;
  } else {
    panel = solid ? kOwnPanel : kOtherPanel;
    picture = solid ? kOwnSolidsGrey : kOtherStripesGrey;
  }
  MainForm().PicSampleBall(panel).PaintPicture(GroupPictures[picture], slot.left * ScaleX, 0, slot.width * ScaleX,
                                               slot.height * ScaleY, slot.left, 0, slot.width, slot.height);
}

}  // namespace

void UpdateGroupPanels() {
  platform::ControlArray<platform::PictureBox>& panels = MainForm().PicSampleBall;
  // The open table hides the panels; decided groups show them.
  for (int i = 0; i < 2; ++i) {
    if (GroupPanelState == 0 && panels(i).Visible) panels(i).Visible = false;
    if (GroupPanelState != 0 && !panels(i).Visible) panels(i).Visible = true;
  }
  // Groups just decided: both strips in colour, the own one by the own group. The deciding shot
  // then greys its own balls below, in the same call.
  if (GroupPanelState == 1) {
    if (Players[0].Group == GroupStripes) {
      PaintStrip(kOwnPanel, kOwnStripes);
      PaintStrip(kOtherPanel, kOtherSolids);
    } else {
      PaintStrip(kOwnPanel, kOwnSolids);
      PaintStrip(kOtherPanel, kOtherStripes);
    }
    GroupPanelState = 2;
  }
  // Strips painted: each ball of a group pocketed in this shot greys out. What was painted stays
  // in the panels' surfaces, so a repaint of the window shows it again.
  if (GroupPanelState == 2) {
    const int potted = std::clamp<int>(ShotBlock.PottedCount, 0, 16);
    for (int j = 0; j < potted; ++j) GreyOut(ShotBlock.PottedList[static_cast<std::size_t>(j)]);
  }
}
