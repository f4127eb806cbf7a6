// Painting the cue panel and swinging the power.
#include "window/power_panel.h"

#include <algorithm>

#include "shared/game_state.h"
#include "shared/screen_scale.h"
#include "shared/window_state.h"
#include "window/main_form.h"

namespace {

// Paints the cue panel in layers, with the strike-point marker drawn over the lit picture or over
// a bar split at the power value. StepPowerSwing keeps no state of its own: PowerBarValue and
// PowerRising carry the swing from one call to the next.
constexpr float kPanelWidth = 231, kPanelHeight = 103;
constexpr std::int16_t kMinPower = 0, kMaxPower = FullPowerBar, kPowerStep = 2;
constexpr float kMarkerSize = 30;

}  // namespace

void PaintWholePanel() {
  MainForm().picPower.PaintPicture(PowerBarFull, 0, 0, kPanelWidth * ScaleX, kPanelHeight * ScaleY, 0, 0, kPanelWidth,
                                   kPanelHeight);
}

void PaintPowerBar(std::int16_t v) {
  platform::PictureBox& panel = MainForm().picPower;
  panel.PaintPicture(PowerBarFull, 0, 0, kPanelWidth * ScaleX, v * ScaleY, 0, 0, kPanelWidth, v);
  // Both pieces meet at row v, so v = 40 gives 40 lit rows and 63 unlit ones.
  panel.PaintPicture(PowerBarEmpty, 0, v * ScaleY, kPanelWidth * ScaleX, (kPanelHeight - v) * ScaleY, 0, v,
                     kPanelWidth, kPanelHeight - v);
}

void PaintSpinMarker() {
  platform::PictureBox& panel = MainForm().picPower;
  const float w = kMarkerSize * ScaleX, h = kMarkerSize * ScaleY;
  // The mask is the picture's lower half, the image its upper half; ANDed second, the mask would
  // act on the image too.
  panel.PaintPicture(SpinMarkerPicture, SpinMarkerX, SpinMarkerY, w, h, 0, kMarkerSize, kMarkerSize, kMarkerSize,
                     platform::vbSrcAnd);
  panel.PaintPicture(SpinMarkerPicture, SpinMarkerX, SpinMarkerY, w, h, 0, 0, kMarkerSize, kMarkerSize,
                     platform::vbSrcPaint);
}

void PaintFanFrame() {
  // Keeps the index within 0 to 16 whatever CueElevation holds.
  const auto k = static_cast<std::size_t>(std::clamp<std::int16_t>(CueElevation, 0, 16));
  const platform::RectF& dst = FanDstRects[k];
  const platform::RectF& src = FanSrcRects[k];
  MainForm().picPower.PaintPicture(FanPicture, dst.x, dst.y, dst.w, dst.h, src.x, src.y, src.w, src.h);
}

void StepPowerSwing() {
  MainFormWindow& form = MainForm();
  // The bar at the value found; the ends keep the picture painted before.
  const std::int16_t v = PowerBarValue;
  if (v > kMinPower && v < kMaxPower) {
    PaintPowerBar(v);
  } else if (v < kMinPower) {
    PowerBarValue = kMinPower;
  } else if (v > kMaxPower) {
    PowerBarValue = kMaxPower;
  }
  // Turn at the ends.
  if (v == kMinPower) form.PowerRising = -1;
  if (v == kMaxPower) form.PowerRising = 0;
  // One step in the direction of the swing.
  if (form.PowerRising) {
    // The limit makes the swing land exactly on the end, which the equality tests above need: 102
    // goes to 103, not 104, and the next call turns down to 101.
    PowerBarValue = static_cast<std::int16_t>(std::min<int>(PowerBarValue + kPowerStep, kMaxPower));
  } else {
    PowerBarValue = static_cast<std::int16_t>(std::max<int>(PowerBarValue - kPowerStep, kMinPower));
  }
  // The strike-point marker goes back over the bar.
  PaintSpinMarker();
}
