// Where the sprites over the table view lie in each layout, and the text cells and click areas
// that belong to the panels among them.
#pragma once

class MainFormWindow;

// Every sprite but the cue gets its source rectangle (0, 0, width, height), its place in the
// view and the untinted colour; the panels and the stake panel's items are hidden.
void LayoutSprites();
// The results and history panels' text cells, hidden and empty, placed from their panels.
void LayoutTextCells();
// The click areas of the results and history panels' buttons, from the panel positions.
void LayoutHitRects();
// The ready marks over the view: each at the place of its ready-mark image in the view, the size
// of the layout's picture, untinted; each shown while its image is visible.
void LayoutReadyMarks(MainFormWindow& form);
