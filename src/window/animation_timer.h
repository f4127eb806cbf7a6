// The window's 20 ms animation timer: the power swing and the cue panel, the six pocket
// animations, the shot-clock bar and the event sounds of a shot. Enabled by the set-up and by the
// per-game reset, never disabled; it runs wherever events are pumped, playback included.
#pragma once

// One tick, in order: the counter, the cue panel, the pocket animations (on even ticks), the
// shot-clock bar and the sound requests.
void timerAnimation_Timer();
