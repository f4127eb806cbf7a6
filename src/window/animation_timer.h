// The window's 20 ms animation timer: the power swing and the cue panel, the six pocket
// animations, the shot-clock bar and the event sounds of a shot. Enabled by the set-up and by the
// per-game reset, never disabled; it runs wherever events are pumped, playback included. While a
// tick would change nothing (AnimationHasWork) it wakes no idle wait, so a still table sleeps.
#pragma once

// One tick, in order: the counter, the cue panel, the pocket animations (on even ticks), the
// shot-clock bar and the sound requests.
void timerAnimation_Timer();

// Whether a tick now would change anything: the power swings, a pocket animation runs or shows,
// a sound request is raised, or the cue panel or the shot-clock bar would be painted.
bool AnimationHasWork();
