// The frame of the waiting loops: drawn only when it differs from the one the view shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/aiming_guides.h"
#include "engine/frame_renderer.h"
#include "engine/frame_signature.h"
#include "render_fixture.h"
#include "shared/game_state.h"
#include "shared/game_states.h"

using namespace rendertest;
namespace gfx = platform::gfx;

namespace {

int Presents() { return gfx::Counters().presents; }

// A frame as the waiting loops draw it, beside the same frame drawn whole from nothing kept.
struct KeptAndWhole {
  int draws = 0, scissored = 0;            // of the frame drawn from what was kept
  int wholeDraws = 0, wholeScissored = 0;  // of the frame drawn whole
  bool same = false;                       // the two frames have the same pixels
};

class ChangedFrameTest : public RenderTest {
 protected:
  KeptAndWhole DrawKeptAndWhole();
};

KeptAndWhole ChangedFrameTest::DrawKeptAndWhole() {
  KeptAndWhole r;
  gfx::ResetCounters();
  RenderFrame();
  r.draws = gfx::Counters().drawCalls;
  r.scissored = gfx::Counters().scissoredDraws;
  const Image kept = View();
  ForgetKeptFrame();
  gfx::ResetCounters();
  RenderFrame();
  r.wholeDraws = gfx::Counters().drawCalls;
  r.wholeScissored = gfx::Counters().scissoredDraws;
  const Image drawn = View();
  r.same = kept.width == drawn.width && kept.pixels == drawn.pixels;
  return r;
}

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
  // The last flashing frame showed a colour of its time: the sprite's own colour is drawn again.
  BannerSprite.StopFlashingColors();
  shown = Presents();
  RenderChangedFrame();
  EXPECT_EQ(Presents(), shown + 1);
  const int created = gfx::Counters().devicesCreated;
  gfx::InjectDeviceReset();
  RenderChangedFrame();
  EXPECT_EQ(gfx::Counters().devicesCreated, created + 1);
}

// While the guide line shows over a still table, the frames start from the part under it kept
// once the pointer rests; each comes out as the same frame drawn whole, whatever changed under
// it, over it or in it before.
TEST_F(ChangedFrameTest, FramesFromTheKeptPartUnderTheGuideAreTheFramesDrawnWhole) {
  BuildScene();
  Image guide(1024, 36, MakeRgba(0, 0, 0, 0));
  for (int y = 0; y < 36; ++y) {
    for (int x = (y / 3) % 12; x < 1024; x += 12) guide.At(x, y) = MakeRgba(255, 255, 255, 200);
  }
  ShowSprite(GuideLineSprite, guide, 0, 0);
  ShowSprite(GhostBallSprite, Quadrants(32), 380, 230);
  ShowSprite(CueSprite, Solid(40, 6, MakeRgba(200, 150, 90)), 200, 300);
  InfoTextA.Visible = -1;
  InfoTextA.Text = "TEXT 123";
  InfoTextA.Rect = Rect{100, 100, 400, 140};
  InfoTextA.Color = 0xFFFFFF00u;
  auto aim = [] { PlaceAimLine(Vec2{200, 300}, Vec2{400, 250}); };
  aim();
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"nothing but the dots", [] {}},
      {"the dots again", [] {}},
      {"the ghost ball moves", [] { GhostBallSprite.SetSpriteTranslate(390, 240); }},
      {"a text changes", [] { InfoTextA.Text = "TEXT 45"; }},
      {"the cue moves under the guide", [] { CueSprite.SetSpriteTranslate(205, 302); }},
      {"a panel shows under the guide",
       [this] { ShowSprite(SettingsPanel, Solid(200, 120, MakeRgba(30, 60, 90)), 250, 220); }},
      {"a ball rolls", [] {
         Matrix4 m = BallSet->BallMatrix(3);
         m._41 = m._41 + 2.0;
         BallSet->BallMatrix(3, m);
       }},
      {"the panel goes", [] { SettingsPanel.Visible(false); }},
      {"another cloth under the guide", [] { Table->SetTableTex(Png(Solid(1024, 768, MakeRgba(90, 20, 20)))); }},
      {"the dots over the new cloth", [] {}},
  };
  RenderFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    RenderFrame();  // the frame of the change; the next step of the dots follows it
    Advance(NextGuideStep(platform::NowMs()) - platform::NowMs());
    aim();
    const KeptAndWhole frame = DrawKeptAndWhole();
    const int draws = frame.draws, scissored = frame.scissored, whole = frame.wholeDraws;
    EXPECT_TRUE(frame.same);
    // Where only what lies over the guide changed, the frame drew less than a whole one, and
    // only where the dots and the ghost ball were and are.
    const std::string what = c.what;
    if (what == "nothing but the dots" || what == "the dots again" || what == "the ghost ball moves" ||
        what == "a text changes" || what == "the dots over the new cloth") {
      EXPECT_LT(draws, whole);
      EXPECT_GT(scissored, 0);
    } else {
      EXPECT_EQ(scissored, 0);
    }
  }
}

// A guide line longer than its picture repeats its band: a step of its dots draws them again to
// the line's far end, as the frame drawn whole does.
TEST_F(ChangedFrameTest, AStepOfALongGuidesDotsIsDrawnToItsEnd) {
  BuildScene();
  Image guide(1024, 36, MakeRgba(0, 0, 0, 0));
  for (int y = 0; y < 36; ++y) {
    for (int x = (y / 3) % 12; x < 1024; x += 12) guide.At(x, y) = MakeRgba(255, 255, 255, 200);
  }
  ShowSprite(GuideLineSprite, guide, 0, 0);
  auto aim = [] { PlaceAimLine(Vec2{10, 20}, Vec2{1010, 540}); };  // about 1127 pixels long
  aim();
  RenderFrame();
  RenderFrame();  // the part under the guide is kept
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    Advance(NextGuideStep(platform::NowMs()) - platform::NowMs());
    aim();
    const KeptAndWhole frame = DrawKeptAndWhole();
    EXPECT_GT(frame.scissored, 0);
    EXPECT_TRUE(frame.same);
    RenderFrame();  // kept again for the next step
  }
}

// Over the kept part under the guide, a frame where the ghost ball moves draws again where it
// was and where it is: far from the guide line and back, each frame is the frame drawn whole.
TEST_F(ChangedFrameTest, AGhostBallMovingOverTheKeptPartIsDrawnAwayWhereItWas) {
  BuildScene();
  ShowSprite(GuideLineSprite, Solid(200, 8, MakeRgba(255, 255, 255, 200)), 300, 300);
  ShowSprite(GhostBallSprite, Quadrants(32), 380, 230);
  for (const auto& [x, y] : {std::pair{40.0, 40.0}, std::pair{380.0, 230.0}, std::pair{900.0, 500.0}}) {
    SCOPED_TRACE(x);
    RenderFrame();
    RenderFrame();  // the part under the guide is kept
    GhostBallSprite.SetSpriteTranslate(x, y);
    const KeptAndWhole frame = DrawKeptAndWhole();
    EXPECT_GT(frame.scissored, 0);
    EXPECT_TRUE(frame.same);
  }
}

// Frames in play start from the kept still table, and where only balls moved on the cloth only
// the part where they were and are now is drawn again: each comes out as the same frame drawn
// whole, while the balls roll under panels and under the aim, drop into a pocket, and after the
// cloth or the camera change.
TEST_F(ChangedFrameTest, FramesFromTheKeptStillTableAreTheFramesDrawnWhole) {
  BuildScene();
  ShowSprite(CueSprite, Solid(40, 6, MakeRgba(200, 150, 90)), 200, 300);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool kept;     // the frame starts from the kept table
    bool partial;  // only the part where balls moved is drawn again
  };
  auto roll = [] {
    for (int i = 0; i < 16; ++i) {
      Matrix4 m = BallSet->BallMatrix(i);
      m._41 = m._41 + 3.0;
      BallSet->BallMatrix(i, m);
    }
  };
  auto rollOne = [] {
    Matrix4 m = BallSet->BallMatrix(5);
    m._41 = m._41 - 7.0;
    m._42 = m._42 + 4.0;
    BallSet->BallMatrix(5, m);
  };
  Image guide(1024, 36, MakeRgba(0, 0, 0, 0));
  for (int y = 0; y < 36; ++y) {
    for (int x = (y / 3) % 12; x < 1024; x += 12) guide.At(x, y) = MakeRgba(255, 255, 255, 200);
  }
  const Case cases[] = {
      {"the balls roll", roll, true, true},
      {"a panel shows",
       [this] { ShowSprite(ResultsPanel, Solid(300, 150, MakeRgba(20, 30, 40, 200)), 300, 200); }, true, false},
      {"the balls roll under the panel", roll, true, true},
      {"one ball rolls under the panel", rollOne, true, true},
      {"the panel goes", [] { ResultsPanel.Visible(false); }, true, false},
      {"the aim shows", [this, &guide] { ShowSprite(GuideLineSprite, guide, 0, 250); }, true, false},
      {"a ball rolls under the aim", rollOne, true, true},
      {"the aim goes", [] { GuideLineSprite.Visible(false); }, true, false},
      {"a ball drops into a pocket",
       [] {
         Matrix4 m = BallSet->BallMatrix(7);
         m._41 = -100000.0;
         m._42 = -100000.0;
         BallSet->BallMatrix(7, m);
       },
       true, false},
      // A frame drawn while a sprite flashed changed with time: the next is not drawn from it.
      {"a sprite flashes, stops, and the balls roll", [&roll] {
         CueSprite.SetupColorFlashing(ColorValue{1, 0, 0, 1}, ColorValue{0, 0, 1, 1}, 5);
         RenderFrame();
         CueSprite.StopFlashingColors();
         roll();
       },
       true, false},
      {"the balls roll on", roll, true, true},
      {"another cloth", [this] { Table->SetTableTex(Png(Solid(1024, 768, MakeRgba(10, 120, 40)))); }, false, false},
      {"the balls roll on it", roll, true, true},
      {"the camera moves",
       [] { Camera->Setup(Vec3{0, 0, -3000}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, 1000000.0, 0.01, 558.0 / 1024.0); }, false,
       false},
      {"the balls roll once more", roll, true, true},
  };
  RenderFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    const KeptAndWhole frame = DrawKeptAndWhole();
    const int draws = frame.draws, scissored = frame.scissored, whole = frame.wholeDraws;
    EXPECT_EQ(frame.wholeScissored, 0);
    EXPECT_TRUE(frame.same);
    if (c.kept) {
      EXPECT_LT(draws, whole);
    } else {
      EXPECT_EQ(draws, whole);
    }
    if (c.partial) {
      EXPECT_GT(scissored, 0);
    } else {
      EXPECT_EQ(scissored, 0);
    }
  }
}

}  // namespace
