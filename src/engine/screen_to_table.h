// Conversions between pixels of the table view and table units.
//
// The view shows exactly the 800 x 436 table: on the large layout (ScaleX >= 1) it is 1024 x 558
// pixels, on the small one 800 x 436. Table y grows upwards, view y downwards.
#pragma once

#include "shared/value_types.h"

// The table point under the view pixel (x, y), z = 0.
Vec3 ScreenToTable(Single x, Single y, float scaleX);
// The view pixel of a table point (z ignored).
Vec2 TableToScreen(const Vec3& p, float scaleX);
