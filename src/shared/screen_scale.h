// Screen scale factors: which of the window's two layouts is in force.
//
// Both factors are 1.0 on a screen of at least 1024 x 768 pixels (the large layout) and 0.78125
// otherwise (the small layout). The window's start-up sets them once (ChooseScreenScale); they
// multiply every scaled position and size of the window. The layout test elsewhere is ScaleX >= 1.
#pragma once

extern float ScaleX;
extern float ScaleY;
