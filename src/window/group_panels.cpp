// Painting the ball-group strips.
#include "window/group_panels.h"

#include <algorithm>

#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/window_state.h"
#include "window/main_form.h"
#include "shared/screen_scale.h"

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

void PaintStrip(int panel, int picture) {
  MainForm().PicSampleBall(panel).PaintPicture(GroupPictures[picture], 0, 0, kStripWidth * ScaleX,
                                               kStripHeight * ScaleY, 0, 0, kStripWidth, kStripHeight);
}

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
  // 1.
  for (int i = 0; i < 2; ++i) {
    if (GroupPanelState == 0 && panels(i).Visible) panels(i).Visible = false;
    if (GroupPanelState != 0 && !panels(i).Visible) panels(i).Visible = true;
  }
  // 2.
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
  // 3.
  if (GroupPanelState == 2) {
    const int potted = std::clamp<int>(ShotBlock.PottedCount, 0, 16);
    for (int j = 0; j < potted; ++j) GreyOut(ShotBlock.PottedList[static_cast<std::size_t>(j)]);
  }
}
