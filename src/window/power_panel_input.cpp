// The cue panel's mouse handlers.
#include "window/power_panel_input.h"

#include <cmath>

#include "platform/ui/control.h"
#include "shared/game_state.h"
#include "shared/rounding.h"
#include "shared/screen_scale.h"
#include "window/main_form.h"
#include "window/power_panel.h"

namespace {

// The cue-ball disc: centre and squared radius in design pixels.
constexpr double kDiscX = 59, kDiscY = 60, kDiscRadiusSq = 900;
// Half the marker's size: the marker's corner lies this far up and left of its centre.
constexpr double kMarkerHalf = 15;
// The fan: its pivot at the lower-left corner (100, 90) and its area, in design pixels.
constexpr double kFanLeft = 100, kFanRight = 185, kFanTop = 7, kFanBottom = 95, kFanPivotY = 90;
// One elevation step is 4 degrees, with pi as the single-precision constant; 16 steps at most.
constexpr double kStepRadians = 4.0 / 180.0 * double(3.1415927f);
constexpr std::int16_t kMaxElevation = 16;

// Left edge excluded, the others included.
bool InFanArea(double X, double Y) {
  return kFanLeft * ScaleX < X && X <= kFanRight * ScaleX && kFanTop * ScaleY <= Y && Y <= kFanBottom * ScaleY;
}

// The elevation step of the pointer's angle about the fan's pivot.
std::int16_t ElevationAt(double X, double Y) {
  const double angle = std::atan(std::abs((Y - kFanPivotY * ScaleY) / (X - kFanLeft * ScaleX)));
  const std::int32_t step = rounding::RoundInt32(angle / kStepRadians);
  return static_cast<std::int16_t>(step >= kMaxElevation ? kMaxElevation : step);
}

// The marker's centre goes to the pointer.
void MoveMarkerTo(double X, double Y) {
  SpinMarkerX = static_cast<float>(X - kMarkerHalf * ScaleX);
  SpinMarkerY = static_cast<float>(Y - kMarkerHalf * ScaleY);
}

}  // namespace

bool IsInSpinDisc(float X, float Y) {
  const double dx = X - kDiscX * ScaleX, dy = Y - kDiscY * ScaleY;
  return dx * dx + dy * dy < kDiscRadiusSq * ScaleX * ScaleY;
}

void picPower_MouseDown(int /*Button*/, int /*Shift*/, float X, float Y) {
  // The elevation may change at any time; the timer repaints it.
  if (InFanArea(X, Y)) CueElevation = ElevationAt(X, Y);
  if (CueSettingsEnabled == 1 && IsInSpinDisc(X, Y)) {
    MoveMarkerTo(X, Y);
    MainForm().MarkerDragging = -1;
  }
}

void picPower_MouseMove(int Button, int /*Shift*/, float X, float Y) {
  if (Button == platform::vbLeftButton && InFanArea(X, Y)) {
    CueElevation = ElevationAt(X, Y);
    PaintWholePanel();
    PaintSpinMarker();
    PaintFanFrame();
  }
  // Outside the disc the marker stays at its last place inside.
  if (CueSettingsEnabled == 1 && MainForm().MarkerDragging != 0 && IsInSpinDisc(X, Y)) MoveMarkerTo(X, Y);
}

void picPower_MouseUp(int /*Button*/, int /*Shift*/, float X, float Y) {
  if (CueSettingsEnabled != 1) return;
  MainFormWindow& form = MainForm();
  if (form.MarkerDragging != 0 && IsInSpinDisc(X, Y)) MoveMarkerTo(X, Y);
  form.MarkerDragging = 0;
}
