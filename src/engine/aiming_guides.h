// The aiming overlays: the cue stick laid behind the cue ball pointing at the aim point, and
// the dotted guide line from the cue ball to the pointer. When they are shown is the aiming
// state's choice; these only place them.
#pragma once

#include "engine/ball_set.h"
#include "shared/value_types.h"

// Turns and moves CueSprite so that it lies behind the cue ball of balls, its tip BallRadius
// pixels from the ball's centre on the side away from the table point target, pointing at it.
// The cue's visibility is not changed.
void PlaceCueSprite(const Cls_Ball& balls, const Vec3& target);

// Lays GuideLineSprite from one view pixel to another, moves its dotted band on by one step and
// shows it. A line of length 0 changes nothing.
void PlaceAimLine(const Vec2& from, const Vec2& to);
