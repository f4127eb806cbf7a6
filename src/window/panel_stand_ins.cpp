// Empty answers of the sprite panels and the button hover-out, for builds without them: the
// table view then plays on, and the panels do not react.
#include "window/lit_buttons.h"
#include "window/sprite_panels.h"

void QuitPanelPress(float, float) {}
void SpritePanelsPress(float, float) {}
void SpritePanelsHover(float, float) {}
void RestoreLitButtons() {}
