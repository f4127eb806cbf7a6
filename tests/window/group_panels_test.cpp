// The ball-group panels: hidden on the open table, painted in colour once the groups are
// decided, and each pocketed ball of a group greyed out on its owner's panel.
#include "window/group_panels.h"

#include <gtest/gtest.h>

#include "common/shared_state.h"
#include "window/main_form.h"

namespace {

// GroupPictures(k) is a flat strip of colour k + 1, so a pixel tells which picture painted it.
platform::Rgba Colour(int k) { return platform::MakeRgba(10 * (k + 1), 0, 0); }

class GroupPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
    ReleaseMainForm();
    for (int k = 0; k < 8; ++k) {
      GroupPictures[static_cast<std::size_t>(k)] = platform::Picture(platform::Image(212, 31, Colour(k)));
    }
    MainFormWindow& form = MainForm();
    form.PicContainer.ScaleMode = platform::vbPixels;
    form.PicContainer.Move(0, 0, 1024 * platform::kTwipsPerPixel, 768 * platform::kTwipsPerPixel);
    form.PicSampleBall(0).Move(688, 72, 212, 31);
    form.PicSampleBall(1).Move(125, 73, 212, 31);
  }
  void TearDown() override {
    ReleaseMainForm();
    ResetSharedState();
  }

  static platform::Rgba Pixel(int panel, int x) { return MainForm().PicSampleBall(panel).Surface().At(x, 10); }
  static void Potted(std::initializer_list<std::int16_t> balls) {
    ShotBlock.PottedCount = static_cast<std::int16_t>(balls.size());
    std::size_t j = 0;
    for (std::int16_t b : balls) ShotBlock.PottedList[j++] = b;
  }
};

TEST_F(GroupPanelsTest, TheDecidingShotPaintsTheStripsAndGreysItsOwnBalls) {
  Players[0].Group = GroupStripes;
  Players[1].Group = GroupSolids;
  GroupPanelState = 1;
  Potted({3, 12, 0, 8});
  UpdateGroupPanels();
  EXPECT_EQ(GroupPanelState, 2);
  EXPECT_TRUE(MainForm().PicSampleBall(0).Visible.get());
  EXPECT_TRUE(MainForm().PicSampleBall(1).Visible.get());
  // Own panel: stripes in colour, ball 12 (slot 4, from x 96) greyed.
  EXPECT_EQ(Pixel(0, 10), Colour(1));
  EXPECT_EQ(Pixel(0, 100), Colour(3));
  EXPECT_EQ(Pixel(0, 130), Colour(1));
  // Other panel: solids in colour, ball 3 (slot 3, from x 69) greyed.
  EXPECT_EQ(Pixel(1, 10), Colour(4));
  EXPECT_EQ(Pixel(1, 80), Colour(6));
  EXPECT_EQ(Pixel(1, 200), Colour(4));  // the black and the cue ball change nothing

  // A later shot greys its balls only; solids on the other panel for an own stripes group.
  Potted({7});
  UpdateGroupPanels();
  EXPECT_EQ(Pixel(1, 200), Colour(6));
  EXPECT_EQ(Pixel(1, 10), Colour(4));
}

TEST_F(GroupPanelsTest, OwnSolidsTakeTheOtherStripsAndTheOpenTableHidesThePanels) {
  Players[0].Group = GroupSolids;
  Players[1].Group = GroupStripes;
  GroupPanelState = 1;
  Potted({1, 15});
  UpdateGroupPanels();
  EXPECT_EQ(Pixel(0, 100), Colour(0));
  EXPECT_EQ(Pixel(0, 10), Colour(2));   // ball 1 greyed on the own panel
  EXPECT_EQ(Pixel(1, 100), Colour(5));
  EXPECT_EQ(Pixel(1, 190), Colour(7));  // ball 15 greyed on the other panel

  GroupPanelState = 0;
  UpdateGroupPanels();
  EXPECT_FALSE(MainForm().PicSampleBall(0).Visible.get());
  EXPECT_FALSE(MainForm().PicSampleBall(1).Visible.get());
}

TEST_F(GroupPanelsTest, TheSmallLayoutScalesTheStripsAndEverySlot) {
  ScaleX = ScaleY = 0.78125f;
  MainForm().PicSampleBall(0).Move(688 * ScaleX, 72 * ScaleY, 212 * ScaleX, 31 * ScaleY);
  MainForm().PicSampleBall(1).Move(125 * ScaleX, 73 * ScaleY, 212 * ScaleX, 31 * ScaleY);
  Players[0].Group = GroupStripes;
  GroupPanelState = 1;
  Potted({12, 7});
  UpdateGroupPanels();
  // Ball 12, slot 4 (96, 27 wide), lands at 75..96 on the own panel.
  EXPECT_EQ(Pixel(0, 70), Colour(1));
  EXPECT_EQ(Pixel(0, 80), Colour(3));
  EXPECT_EQ(Pixel(0, 100), Colour(1));
  // Ball 7, slot 7 (172, 40 wide), at 134..165 on the other panel: the strip's right end.
  EXPECT_EQ(Pixel(1, 130), Colour(4));
  EXPECT_EQ(Pixel(1, 140), Colour(6));
  EXPECT_EQ(Pixel(1, 164), Colour(6));
}

}  // namespace
