// The one-time set-up of the game area for the layout in force: control places and sizes, the
// run-time members of the control arrays, the interface pictures, the sprites' rectangles and
// places, the panels' text cells and click areas, and the shot controls' first values.
#pragma once

// Runs once at start-up, after LayoutForScreen and InitResourceIds. A picture missing from the
// resources leaves its target as it was; the set-up goes on.
void InitInterface();
