// Sprites over the table view: the hit test, the cue laid behind the cue ball, the guide line's
// length, angle and running band, and the frame pacing of the renderer's no-device path.
#include "engine/aiming_guides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "common/sim_world.h"
#include "common/virtual_clock.h"
#include "engine/frame_renderer.h"
#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "platform/events/event_pump.h"
#include "platform/events/timer.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(SpriteTest, UnderCursorHoldsOnTheEdgesOfTheBoxAndNotOnePixelOutside) {
  Cls_Sprite quit;
  quit.SetSpriteRect(0, 0, 79, 35);
  quit.SetSpriteTranslate(414, 305);
  EXPECT_TRUE(quit.UnderCursor(414, 305));
  EXPECT_TRUE(quit.UnderCursor(493, 340));
  EXPECT_TRUE(quit.UnderCursor(450, 340));
  EXPECT_FALSE(quit.UnderCursor(413, 320));
  EXPECT_FALSE(quit.UnderCursor(494, 320));
  EXPECT_FALSE(quit.UnderCursor(450, 341));
  EXPECT_FALSE(quit.UnderCursor(450, 304));
  EXPECT_FALSE(quit.Visible());  // not consulted, and a new sprite is hidden
}

class AimingGuidesTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    BallRadius = 12;
    CueSpriteLength = 527;
    CueSpriteHeight = 30;
    world.Place(0, -100, 0);
    CueSprite = Cls_Sprite{};
    GuideLineSprite = Cls_Sprite{};
  }
  SimWorld world;
};

TEST_F(AimingGuidesTest, TheCueLiesBehindTheBallPointingAtTheTarget) {
  const Vec2 p = world.balls.BallPicPosition(0);
  struct Case {
    double dx, dy;  // target - cue ball, table units
    double angle, ox, oy;
  };
  const double c45 = 12 * std::cos(kPi / 4);
  const Case cases[] = {
      {200, 0, 0, -12, 0},               // straight to the right
      {0, 50, kPi / 2, 0, 12},           // straight up the table: the cue hangs below
      {0, -50, -kPi / 2, 0, -12},        // straight down: the cue stands above
      {-80, 0, kPi, 12, 0},              // to the left
      {0.001, 0.001, 0, -12, 0},         // on the ball itself: as straight to the right
      {0.001, 50, kPi / 2, 0, 12},       // a tiny x counts as none
      {30, 30, kPi / 4, -c45, c45},      // up and right
      {-30, 30, 3 * kPi / 4, c45, c45},  // up and left
      {-30, -30, 5 * kPi / 4, c45, -c45},
      {30, -30, -kPi / 4, -c45, -c45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
    PlaceCueSprite(world.balls, Vec3{-100 + c.dx, c.dy, -12});
    EXPECT_NEAR(CueSprite.RotationAngle(), c.angle, 1e-6);
    EXPECT_NEAR(CueSprite.Translate().x, p.x + c.ox - 527, 1e-3);
    EXPECT_NEAR(CueSprite.Translate().y, p.y + c.oy - 15, 1e-3);
    EXPECT_EQ(CueSprite.RotationCentern().x.Float(), 527.0f);
    EXPECT_EQ(CueSprite.RotationCentern().y.Float(), 16.0f);
  }
  EXPECT_FALSE(CueSprite.Visible());
}

TEST_F(AimingGuidesTest, AComponentCountsFromEpsilonOn) {
  world.Place(0, 0, 0);  // so that a target's components are the direction's, exactly
  const struct {
    float dx, dy;
    bool straightUp;  // the x component counts as none
  } cases[] = {{0.0015f, 50, false}, {0.00149f, 50, true}, {-0.0015f, 50, false}, {-0.00149f, 50, true}};
  for (const auto& c : cases) {
    PlaceCueSprite(world.balls, Vec3{c.dx, c.dy, -12});
    const double angle = CueSprite.RotationAngle();
    EXPECT_EQ(angle == double(Single(kPi / 2)), c.straightUp) << c.dx;
    EXPECT_NEAR(angle, kPi / 2, 1e-4) << c.dx;
  }
  // Both components below it: as straight to the right.
  PlaceCueSprite(world.balls, Vec3{0.00149f, -0.00149f, -12});
  EXPECT_EQ(CueSprite.RotationAngle(), 0.0f);
  EXPECT_NEAR(CueSprite.Translate().x, world.balls.BallPicPosition(0).x - 539, 1e-3);
}

TEST_F(AimingGuidesTest, TheGuideLineLengthRoundsHalvesToEven) {
  const struct {
    float length;
    std::int32_t band;
  } cases[] = {{100.5f, 100}, {101.5f, 102}, {100.4f, 100}, {1.5f, 2}};
  for (const auto& c : cases) {
    PlaceAimLine(Vec2{0, 0}, Vec2{c.length, 0});
    EXPECT_EQ(GuideLineSprite.SpriteRect().Right, c.band) << c.length;
  }
  // Half a pixel rounds to no line at all: nothing changes.
  const std::int32_t top = GuideLineSprite.SpriteRect().Top;
  PlaceAimLine(Vec2{0, 0}, Vec2{0.5f, 0});
  EXPECT_EQ(GuideLineSprite.SpriteRect().Right, 2);
  EXPECT_EQ(GuideLineSprite.SpriteRect().Top, top);
}

TEST_F(AimingGuidesTest, TheGuideLineRunsFromTheBallToThePointerWithItsBandMoving) {
  PlaceAimLine(Vec2{100, 100}, Vec2{200.4, 100});
  EXPECT_EQ(GuideLineSprite.SpriteRect().Right, 100);
  const std::int32_t first = GuideLineSprite.SpriteRect().Top;
  EXPECT_EQ(first, GuideBandTop(platform::NowMs()));
  EXPECT_EQ(GuideLineSprite.SpriteRect().Bottom, first + 3);
  EXPECT_EQ(GuideLineSprite.RotationAngle(), 0.0f);
  EXPECT_EQ(GuideLineSprite.Translate().x.Float(), 100.0f);
  EXPECT_EQ(GuideLineSprite.RotationCentern().y.Float(), 1.0f);
  EXPECT_TRUE(GuideLineSprite.Visible());

  // Down the screen, up the screen, to the left.
  PlaceAimLine(Vec2{100, 100}, Vec2{100, 150});
  EXPECT_NEAR(GuideLineSprite.RotationAngle(), -kPi / 2, 1e-6);
  PlaceAimLine(Vec2{100, 100}, Vec2{100, 50});
  EXPECT_NEAR(GuideLineSprite.RotationAngle(), kPi / 2, 1e-6);
  PlaceAimLine(Vec2{100, 100}, Vec2{40, 100});
  EXPECT_NEAR(GuideLineSprite.RotationAngle(), kPi, 1e-6);
  PlaceAimLine(Vec2{100, 100}, Vec2{150, 50});
  EXPECT_NEAR(GuideLineSprite.RotationAngle(), kPi / 4, 1e-6);

  // The band follows the clock: lines laid at one moment show one band, and the next step of
  // the dots shows another.
  const std::int32_t top = GuideLineSprite.SpriteRect().Top;
  for (int k = 0; k < 12; ++k) PlaceAimLine(Vec2{0, 0}, Vec2{10, 0});
  EXPECT_EQ(GuideLineSprite.SpriteRect().Top, top);
  const platform::Millis next = NextGuideStep(platform::NowMs());
  Advance(next - 1 - platform::NowMs());
  PlaceAimLine(Vec2{0, 0}, Vec2{10, 0});
  EXPECT_EQ(GuideLineSprite.SpriteRect().Top, top);
  Advance(1);
  PlaceAimLine(Vec2{0, 0}, Vec2{10, 0});
  EXPECT_NE(GuideLineSprite.SpriteRect().Top, top);

  // A line of no length changes nothing, not even at the dots' next step.
  const std::int32_t shown = GuideLineSprite.SpriteRect().Top;
  GuideLineSprite.Visible(false);
  Advance(NextGuideStep(platform::NowMs()) - platform::NowMs());
  PlaceAimLine(Vec2{5, 5}, Vec2{5.2, 5.1});
  EXPECT_FALSE(GuideLineSprite.Visible());
  EXPECT_EQ(GuideLineSprite.SpriteRect().Top, shown);
}

// The dots run along the line one pixel (one band) at a time, 60 pixels a second, through the
// eleven bands from row 33 up to row 3 and round again, whatever the frame rate.
TEST(GuideBandTest, TheDotsRunAtASteadyPaceThroughTheElevenBands) {
  const struct {
    platform::Millis now;
    std::int32_t top;
  } cases[] = {{0, 33}, {49, 33}, {50, 24}, {99, 24}, {100, 15}, {150, 6}, {200, 30}, {50 * 11, 33}};
  for (const auto& c : cases) EXPECT_EQ(GuideBandTop(c.now), c.top) << c.now;
  EXPECT_EQ(NextGuideStep(0), 50);
  EXPECT_EQ(NextGuideStep(49), 50);
  EXPECT_EQ(NextGuideStep(50), 100);
  // Every band is shown in one round, and a second moves the dots on about 60 bands.
  std::set<std::int32_t> tops;
  for (platform::Millis t = 0; t < 50 * 11; t += 50) tops.insert(GuideBandTop(t));
  EXPECT_EQ(tops.size(), 11u);
  int moved = 0;
  for (platform::Millis t = 0; t < 1000; t = NextGuideStep(t)) {
    moved += ((33 - GuideBandTop(NextGuideStep(t))) / 3 - (33 - GuideBandTop(t)) / 3 + 11) % 11;
  }
  EXPECT_GE(moved, 58);
  EXPECT_LE(moved, 62);
}

class FrameRendererTest : public VirtualClockTest {};

TEST_F(FrameRendererTest, AFrameTakesTheTimeToTheNextRefreshAndRunsNoEvents) {
  EXPECT_EQ(NextFrameTime(0), 17);
  EXPECT_EQ(NextFrameTime(16), 17);
  EXPECT_EQ(NextFrameTime(17), 34);
  EXPECT_EQ(NextFrameTime(999), 1000);
  EXPECT_EQ(NextFrameTime(1000), 1017);

  int ticks = 0;
  platform::Timer timer(1, [&] { ++ticks; });
  timer.SetEnabled(true);
  const platform::Millis start = platform::NowMs();
  for (int k = 0; k < 60; ++k) RenderFrame();
  EXPECT_EQ(ticks, 0);
  // Sixty frames are one second of a 60 Hz display.
  EXPECT_GE(platform::NowMs() - start, 984);
  EXPECT_LE(platform::NowMs() - start, 1000);
}

}  // namespace
