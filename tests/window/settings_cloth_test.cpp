// The settings panel's cloth on a real frame: Apply puts the cloth of the chosen dot on the
// table (blue JPEG 202, red 203, green 201), and a cloth picture that is missing leaves the cloth
// that was there; the chosen cloth outlives a rebuild of the device. The settings button shows
// and hides the panel at once, also in the offline test mode, where no frame comes of itself.
#include "engine/frame_renderer.h"
#include "engine/render_fixture.h"
#include "shared/screen_scale.h"
#include "window/button_bar.h"
#include "window/panel_layout.h"
#include "window/sprite_panels.h"

using namespace rendertest;

namespace {

using ClothTest = RenderTest;

TEST_F(ClothTest, ApplyPutsTheChosenClothOnTheTableAndAMissingPictureLeavesIt) {
  const Rgba blue = MakeRgba(20, 40, 230), red = MakeRgba(210, 30, 30);
  pictures_[{"JPEG", 202}] = Png(Solid(64, 64, blue));
  pictures_[{"JPEG", 203}] = Png(Solid(64, 64, red));
  BuildScene();
  ASSERT_NE(Device, nullptr);
  ScaleX = ScaleY = 1.0f;
  LayoutSprites();
  AimEnabled = -1;
  const Vec2 t = SettingsPanel.Translate();
  // The view pixel probed, and the test cloth's texel there.
  constexpr int kX = 300, kY = 300;
  const Rgba green = ClothTexel(kX, 107 + kY);
  struct Step {
    const char* cloth;
    double x, y;  // a press inside the cloth's area, from the panel's place
    bool pictureMissing;
    Rgba shown;
  };
  const Step steps[] = {
      {"red", 120, 160, false, red},
      {"blue", 70, 160, false, blue},
      {"green", 180, 160, false, green},
      {"red, its picture missing", 120, 160, true, green},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.cloth);
    if (s.pictureMissing) pictures_.erase({"JPEG", 203});
    SettingsPanel.Visible(true);
    SpritePanelsPress(float(t.x + s.x), float(t.y + s.y));
    const Vec2 apply = SettingsMarks[5].Translate();
    SpritePanelsPress(float(apply.x + 30), float(apply.y + 16));
    EXPECT_FALSE(SettingsPanel.Visible());
    RenderFrame();
    EXPECT_TRUE(Near(View().At(kX, kY), s.shown, 2)) << std::hex << View().At(kX, kY);
  }
}

// The cloth chosen is kept: a device made anew draws it again. A cloth picture that does not
// decode leaves the cloth and the choice as they were, and its error stays inside the press.
TEST_F(ClothTest, TheChosenClothOutlivesARebuildAndAPictureThatDoesNotDecodeLeavesIt) {
  const Rgba red = MakeRgba(210, 30, 30);
  pictures_[{"JPEG", 202}] = {1, 2, 3, 4};
  pictures_[{"JPEG", 203}] = Png(Solid(64, 64, red));
  BuildScene();
  ASSERT_NE(Device, nullptr);
  ScaleX = ScaleY = 1.0f;
  LayoutSprites();
  AimEnabled = -1;
  const Vec2 t = SettingsPanel.Translate();
  const auto choose = [&](double x) {
    SettingsPanel.Visible(true);
    SpritePanelsPress(float(t.x + x), float(t.y + 160));
    const Vec2 apply = SettingsMarks[5].Translate();
    SpritePanelsPress(float(apply.x + 30), float(apply.y + 16));
  };
  choose(120);  // red
  platform::gfx::InjectDeviceReset();
  RenderFrame();
  RenderFrame();
  EXPECT_TRUE(Near(View().At(300, 300), red, 2)) << std::hex << View().At(300, 300);
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(choose(70));  // blue, whose picture is no picture
  ::testing::internal::GetCapturedStderr();
  RenderFrame();
  EXPECT_TRUE(Near(View().At(300, 300), red, 2)) << std::hex << View().At(300, 300);
  platform::gfx::InjectDeviceReset();
  RenderFrame();
  RenderFrame();
  EXPECT_TRUE(Near(View().At(300, 300), red, 2)) << std::hex << View().At(300, 300);
}

TEST_F(ClothTest, TheSettingsButtonDrawsTheFrameThatShowsOrHidesThePanel) {
  BuildScene();
  ASSERT_NE(Device, nullptr);
  ScaleX = ScaleY = 1.0f;
  LayoutSprites();
  TestMode = 1;
  const Rgba panel = MakeRgba(250, 240, 10);
  const Vec2 t = SettingsPanel.Translate();
  SettingsPanel.Setup(Png(Solid(240, 200, panel)), t.x, t.y, 240, 200, 0xFFFFFFFFu, Device.get());
  RenderFrame();
  const int x = int(t.x) + 20, y = int(t.y) + 20;
  ASSERT_FALSE(Near(View().At(x, y), panel, 2));
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "opened" : "closed");
    const int presents = platform::gfx::Counters().presents;
    AnNiu_Click(3);
    EXPECT_EQ(SettingsPanel.Visible(), shown);
    EXPECT_EQ(platform::gfx::Counters().presents, presents + 1);
    EXPECT_EQ(Near(View().At(x, y), panel, 2), shown);
  }
}

}  // namespace
