// The choice between the window's large and small layout.
#pragma once

#include "shared/screen_scale.h"

// Sets ScaleX and ScaleY for a screen of the given size in twips (15 per pixel).
void ChooseScreenScale(double screenWidthTwips, double screenHeightTwips);
