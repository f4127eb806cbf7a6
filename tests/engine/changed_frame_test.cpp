// The frame of the waiting loops: drawn only when it differs from the one the view shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/frame_renderer.h"
#include "engine/frame_signature.h"
#include "render_fixture.h"
#include "shared/game_state.h"
#include "shared/game_states.h"

using namespace rendertest;
namespace gfx = platform::gfx;

namespace {

using ChangedFrameTest = RenderTest;

int Presents() { return gfx::Counters().presents; }

TEST_F(ChangedFrameTest, AnUnchangedFrameIsNotDrawnAgainAndEveryChangeIsDrawn) {
  BuildScene();
  ShowSprite(CueSprite, Solid(8, 8, MakeRgba(200, 200, 200)), 300, 200);
  RenderFrame();
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a sprite moves", [] { CueSprite.SetSpriteTranslate(301, 200); }},
      {"a hidden sprite shows", [] { GhostBallSprite.Visible(true); }},
      {"a text changes", [] { InfoTextA.Text.push_back('3'); }},
      {"a ball rolls", [] {
         Matrix4 m = BallSet->BallMatrix(3);
         m._41 = m._41 + 1.0;
         BallSet->BallMatrix(3, m);
       }},
      {"the camera moves", [] { Camera->Setup(Vec3{0, 0, -3000}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, 1000000.0, 0.01, 558.0 / 1024.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int shown = Presents();
    const platform::Millis start = platform::NowMs();
    RenderChangedFrame();
    EXPECT_EQ(Presents(), shown);  // the view shows this frame already
    EXPECT_GT(platform::NowMs(), start);  // the call still takes its refresh
    c.change();
    RenderChangedFrame();
    EXPECT_EQ(Presents(), shown + 1);
  }
}

// What another path drew stays on the screen until a frame replaces it: a banner drawn by
// RenderFrame and hidden again is drawn away, though the scene is the one drawn before it.
TEST_F(ChangedFrameTest, AFrameOfAnotherPathIsReplacedWhenTheSceneGoesBack) {
  BuildScene();
  RenderChangedFrame();
  ShowSprite(BannerSprite, Solid(8, 8, MakeRgba(9, 9, 9)), 10, 10);
  RenderFrame();
  BannerSprite.Visible(false);
  const int shown = Presents();
  RenderChangedFrame();
  EXPECT_EQ(Presents(), shown + 1);
}

// The playback raises sounds while it draws, a flashing sprite changes with time, a device that
// needs a reset is made anew: those frames are drawn whatever the scene.
TEST_F(ChangedFrameTest, PlaybackFlashingAndADeviceResetAreAlwaysDrawn) {
  BuildScene();
  ShowSprite(BannerSprite, Solid(8, 8, MakeRgba(9, 9, 9)), 10, 10);
  RenderFrame();
  GameState = StateReplayShot;
  int shown = Presents();
  RenderChangedFrame();
  EXPECT_EQ(Presents(), shown + 1);
  GameState = StateFreeBall;
  BannerSprite.SetupColorFlashing(ColorValue{1, 0, 0, 1}, ColorValue{0, 0, 1, 1}, 5);
  shown = Presents();
  RenderChangedFrame();
  EXPECT_EQ(Presents(), shown + 1);
  BannerSprite.StopFlashingColors();
  RenderChangedFrame();
  const int created = gfx::Counters().devicesCreated;
  gfx::InjectDeviceReset();
  RenderChangedFrame();
  EXPECT_EQ(gfx::Counters().devicesCreated, created + 1);
}

}  // namespace
