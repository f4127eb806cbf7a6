// Start-up choices of the entry procedure.
#include "game/entry.h"

#include <gtest/gtest.h>

#include "shared/game_state.h"
#include "window/screen_scale.h"

namespace {

TEST(Entry, ViewportFollowsTheLayout) {
  ChooseScreenScale(800 * 15.0, 600 * 15.0);
  ChooseViewport();
  EXPECT_EQ(Viewport.Width, 800u);
  EXPECT_EQ(Viewport.Height, 436u);
  ChooseScreenScale(1024 * 15.0, 768 * 15.0);
  ChooseViewport();
  EXPECT_EQ(Viewport.Width, 1024u);
  EXPECT_EQ(Viewport.Height, 558u);
  EXPECT_EQ(Viewport.X, 0u);
  EXPECT_EQ(Viewport.MinZ, 0.0f);
  EXPECT_EQ(Viewport.MaxZ, 1.0f);
}

}  // namespace
