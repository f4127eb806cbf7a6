// The aiming overlays: the cue stick laid behind the cue ball pointing at the aim point, and
// the dotted guide line from the cue ball to the pointer. When they are shown is the aiming
// state's choice; these only place them.
#pragma once

#include <cstdint>

#include "engine/ball_set.h"
#include "platform/events/clock.h"
#include "shared/value_types.h"

// Turns and moves CueSprite so that it lies behind the cue ball of balls, its tip BallRadius
// pixels from the ball's centre on the side away from the table point target, pointing at it.
// The cue's visibility is not changed.
void PlaceCueSprite(const Cls_Ball& balls, const Vec3& target);

// Lays GuideLineSprite from one view pixel to another with the dotted band of this moment
// (GuideBandTop) and shows it. A line of length 0 changes nothing.
void PlaceAimLine(const Vec2& from, const Vec2& to);

// The top row of the guide picture's band that the line shows at a moment: the dots run along
// the line at a steady pace by the clock, whatever the frame rate.
std::int32_t GuideBandTop(platform::Millis now);
// The moment after now at which the guide's band moves on next.
platform::Millis NextGuideStep(platform::Millis now);
