// The cue panel's mouse: a press or a left-button drag on the fan sets the cue elevation at any
// time; while the cue settings are open a press in the cue-ball disc puts the strike-point
// marker under the pointer and a drag moves it within the disc. X and Y in panel pixels.
#pragma once

void picPower_MouseDown(int Button, int Shift, float X, float Y);
void picPower_MouseMove(int Button, int Shift, float X, float Y);
void picPower_MouseUp(int Button, int Shift, float X, float Y);

// Whether (X, Y) lies strictly inside the cue-ball disc: 30 design pixels about (59, 60), scaled.
bool IsInSpinDisc(float X, float Y);
