// The table view's mouse and keys: the pointer keeps the aim point and moves the cue ball in
// hand, a press starts the power swing or places the cue ball, the release shoots, and three
// keys start a new practice rack, minimise the window and ask to quit. Any mouse button does.
#pragma once

#include "shared/value_types.h"

// Event handlers of PicTable; X and Y in view pixels.
void PicTable_MouseMove(int Button, int Shift, float X, float Y);
void PicTable_MouseDown(int Button, int Shift, float X, float Y);
void PicTable_MouseUp(int Button, int Shift, float X, float Y);
void PicTable_KeyDown(int& KeyCode, int Shift);

// The cue-ball placement point p moved into the play area, z := -BallRadius. Each coordinate
// outside is replaced on its own, judged on the incoming x and y, by the values a placement
// there takes: -346 or -340 on the left, 345 or 340 on the right, -167 or -160 at the bottom,
// 165 or 160 at the top.
Vec3 ClampToPlayArea(const Vec3& p);
// Whether an object ball still on the table is in the way of a cue ball at p: its centre (on
// the cloth, z = -BallRadius) at most two radii from p in three dimensions. The cue ball is not
// tested.
bool OverlapsAnyBall(const Vec3& p);
// Whether view pixel (X, Y) lies in the box where a match placement may be pressed: 64..279 x
// 64..487 design pixels, scaled, edges included.
bool InPlacementBox(float X, float Y);
