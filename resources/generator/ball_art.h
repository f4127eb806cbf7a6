// The balls: their textures, and a ball drawn as the table view shows it, with the texture
// projected along z onto the sphere (the picture's inscribed disc faces the viewer).
#pragma once

#include "canvas.h"

namespace resgen {

// Ball n's texture (0 the cue ball): a picture whose inscribed disc is the ball seen from the front,
// the number in a white disc at the centre, stripes as a band across the middle.
Image BallTexture(int n, int size = 128);

// A turn of the ball: the ball's own axes as rows, in view axes (x right, y up, z away from the
// viewer).
struct Turn {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};
// Turn about the view's x axis (tipping the top away) then about the y axis, in radians.
Turn TurnOf(double aboutX, double aboutY);

struct BallLook {
  Turn turn;
  double grey = 0;         // 0 colour, 1 fully greyed out
  double lightX = -0.45, lightY = 0.55, lightZ = -0.70;  // towards the light
  double specular = 0.55;
};
// Draws the ball centred at (cx, cy) with the given radius, anti-aliased, over the picture.
void RenderBall(Image& image, double cx, double cy, double radius, const Image& texture, const BallLook& look);

// A ball n icon of the given radius (textures made on the way), turned a little so it reads.
void BallIcon(Image& image, double cx, double cy, double radius, int n, double grey = 0);

}  // namespace resgen
