// The cue panel picPower: its painting operations and the power swing. Destinations are pixels
// of the panel (the design's values times ScaleX and ScaleY), sources picture pixels.
#pragma once

#include <cstdint>

// The whole panel, from the lit picture.
void PaintWholePanel();
// The bar at power v: the top v rows from the lit picture, the rest from the unlit one.
void PaintPowerBar(std::int16_t v);
// The strike-point marker at (SpinMarkerX, SpinMarkerY): its mask ANDed, then the image ORed.
void PaintSpinMarker();
// The lit fan frame of the current CueElevation.
void PaintFanFrame();
// One step of the power swing while the button is held: paints the bar at the value it finds,
// turns at 0 and 103, steps PowerBarValue by 2 and paints the marker.
void StepPowerSwing();
