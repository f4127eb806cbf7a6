// The choice between the large and the small layout.
#include "window/screen_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenScale, LargeOnlyWhenBothDimensionsReachTheDesign) {
  struct Case {
    int width, height;
    float scale;
  };
  const Case cases[] = {
      {1024, 768, 1.0f},      // inclusive
      {1920, 1080, 1.0f},     //
      {1280, 720, 0.78125f},  // too low
      {1024, 600, 0.78125f},  //
      {1023, 768, 0.78125f},  // too narrow
      {800, 600, 0.78125f},
  };
  for (const auto& c : cases) {
    ChooseScreenScale(c.width * 15.0, c.height * 15.0);
    EXPECT_EQ(ScaleX, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(ScaleY, c.scale) << c.width << "x" << c.height;
  }
  ChooseScreenScale(1024 * 15.0, 768 * 15.0);
}

}  // namespace
