// The settings panel's cloth on a real frame: Apply puts the cloth of the chosen dot on the
// table (blue JPEG 202, red 203, green 201), and a cloth picture that is missing leaves the cloth
// that was there.
#include "engine/frame_renderer.h"
#include "engine/render_fixture.h"
#include "shared/screen_scale.h"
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

}  // namespace
