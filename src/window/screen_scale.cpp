// The choice between the large and the small layout.
#include "window/screen_scale.h"

void ChooseScreenScale(double screenWidthTwips, double screenHeightTwips) {
  const float heightPixels = static_cast<float>(screenHeightTwips / 15.0);
  const float widthPixels = static_cast<float>(screenWidthTwips / 15.0);
  if (heightPixels >= 768.0f && widthPixels >= 1024.0f) {
    ScaleX = 1.0f;
    ScaleY = 1.0f;
  } else {
    ScaleY = 600.0f / 768.0f;
    ScaleX = 800.0f / 1024.0f;
  }
}
