// The scene light as the shadows see it. The light of the 3D scene travels mostly along +z, from
// the viewer's side into the table; its direction is not normalised.
#include "engine/light_vector.h"

Vec4 GetLightVector() { return {0.5, -0.2, 3.0, 0.0}; }
