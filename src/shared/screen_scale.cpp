// The screen scale factors; the large layout until the start-up chooses.
#include "shared/screen_scale.h"

float ScaleX = 1.0f;
float ScaleY = 1.0f;
