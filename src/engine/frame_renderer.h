// RenderFrame: one complete frame of the table view, presented at the display's refresh.
//
// Every caller that wants the view updated calls it; there is no frame timer. Presentation
// waits for the display, and that wait is what paces a loop that draws frame after frame (the
// playback, the banner waits, the aiming state).
//
// No 3D device exists yet, so a frame draws nothing: it only takes a frame's time, waiting
// without running events until the next refresh of a 60 Hz display (on the virtual clock of the
// tests, the clock moves on instead), so that the loops that draw behave as they will.
#pragma once

#include "platform/events/clock.h"

void RenderFrame();

// The moment of the next display refresh after now.
platform::Millis NextFrameTime(platform::Millis now);
