// The common look of the program's panels and buttons.
#pragma once

#include <string>

#include "canvas.h"
#include "layouts.h"

namespace resgen {

enum class Look { Normal, Hover, Pressed, Disabled };

// Colour families of the buttons.
enum class Scheme { Blue, Green, Red, Gold, Slate };

struct ButtonStyle {
  Scheme scheme = Scheme::Blue;
  float points = 10;
  double radius = 5;
};

// A glossy button filling the area, with its caption, in one of its looks.
void Button(Image& image, const Area& area, const std::string& caption, Look look, const ButtonStyle& style);

// A sprite panel of the table view: a dark translucent body with a gold rim, and a title band
// of the given height with the title in gold (no band for an empty title).
void SpritePanelBody(Image& image, const std::string& title, int bandHeight, float titlePoints);

// A light inset plate (for text cells that the program writes dark text into).
void LightPlate(Image& image, double x, double y, double w, double h, double radius);
// A dark inset well.
void DarkWell(Image& image, double x, double y, double w, double h, double radius);
// A radio ring around a 6 x 6 dot whose top-left corner is at (x, y).
void RadioRing(Image& image, double x, double y);
// The close cross of a panel, filling the area (a round button with an x).
void CloseCross(Image& image, const Area& area, Look look);

// Captions in the panels' styles.
TextStyle TitleText(float points);
TextStyle LabelText(float points);

}  // namespace resgen
