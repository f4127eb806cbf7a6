// The camera's projection of the table on both layouts, and the shadow matrix of a ball.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/gfx_convert.h"
#include "engine/render_device.h"
#include "platform/gfx/gfx_math.h"
#include "render_fixture.h"
#include "shared/game_state.h"
#include "shared/screen_scale.h"

namespace gfx = platform::gfx;

namespace {

// The view pixel of a table point through the camera, y down.
gfx::Vector2 Project(const gfx::Vector3& p) {
  const gfx::Matrix m = gfx::MatrixMultiply(ToGfx(Camera->ViewMatrix()), ToGfx(Camera->ProjectionMatrix()));
  const gfx::Vector3 ndc = gfx::TransformCoord(p, m);
  return {(ndc.x + 1) / 2 * float(Viewport.Width), (1 - ndc.y) / 2 * float(Viewport.Height)};
}

TEST(CameraTest, TheTableFillsTheViewportOnBothLayouts) {
  const struct {
    float scale;
    float width, height, xScale;
  } layouts[] = {{1.0f, 1024, 558, 8.31390f}, {0.78125f, 800, 436, 8.31509f}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.width);
    ScaleX = ScaleY = l.scale;
    ChooseViewport();
    SetupCamera();
    EXPECT_NEAR(Camera->ProjectionMatrix()._11, l.xScale, 1e-4);
    EXPECT_NEAR(Camera->ProjectionMatrix()._22, 15.25705, 1e-4);
    const gfx::Vector2 centre = Project({0, 0, 0});
    EXPECT_NEAR(centre.x, l.width / 2, 0.01);
    EXPECT_NEAR(centre.y, l.height / 2, 0.01);
    // The cloth's corners on the viewport's corners.
    for (const auto& [x, y] : {std::pair{-400.0f, 218.0f}, std::pair{400.0f, 218.0f}, std::pair{400.0f, -218.0f},
                               std::pair{-400.0f, -218.0f}}) {
      const gfx::Vector2 at = Project({x, y, 0});
      EXPECT_NEAR(at.x, x < 0 ? 0 : l.width, 0.1) << x << ", " << y;
      EXPECT_NEAR(at.y, y > 0 ? 0 : l.height, 0.1) << x << ", " << y;
    }
    // The eye stands where it was put.
    EXPECT_NEAR(Camera->Position().z, -3326.0374, 1e-3);
  }
  ScaleX = ScaleY = 1.0f;
  Camera.reset();
}

using ShadowTest = rendertest::RenderTest;

TEST_F(ShadowTest, ABallsShadowFallsRightOfAndBelowItWithAPositiveW) {
  BuildScene();
  ASSERT_NE(Device, nullptr);
  BallSet->BallTabPosition(3, Vec3{-50, 40, -12});
  const gfx::Matrix world = BallSetDrawing.ShadowWorld(*BallSet, 3);
  const gfx::Vector4 centre = gfx::Transform({0, 0, 0, 1}, world);
  EXPECT_GT(centre.w, 0.0f);
  EXPECT_NEAR(centre.x / centre.w, -50 + 2.0, 0.01);
  EXPECT_NEAR(centre.y / centre.w, 40 - 0.8, 0.01);
  EXPECT_NEAR(centre.z / centre.w, 0.005, 1e-4);
  // The rim, one unit behind the centre, lands on the plane too, a little farther along the light.
  const gfx::Vector4 rim = gfx::Transform({0, 12, -1, 1}, world);
  EXPECT_GT(rim.w, 0.0f);
  EXPECT_NEAR(rim.z / rim.w, 0.005, 1e-4);
  EXPECT_NEAR(rim.y / rim.w, 40 + 12 - 13.005 * 0.2 / 3, 0.01);
}

}  // namespace
