// The direction of the scene's directional light, for the ball shadows.
#pragma once

#include "shared/value_types.h"

// (direction, w) with w = 0 for a directional light and 1 otherwise.
Vec4 GetLightVector();
