// The window's fit to the screen: the choice of layout with its frame, the table view's place,
// the defaults of three overlay texts, the second layout pass of the clock, the lists, the chat
// input and the mascots, and the painting of the window background.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/paint.h"
#include "platform/ui/picture.h"

// Fits the window and its container to the screen, sets ScaleX and ScaleY, places the table
// view and sets the overlay-text defaults; paints the frame for each screen dimension that
// exceeds the 1024 x 768 design. Runs once at start-up, while the window measures in twips.
void LayoutForScreen();
// Places the shot-clock image, the countdown label, the speech bubbles, the system message lists,
// the chat input, the mascots and the web panel; runs once, after the window is shown.
void InitClockChatLayout();
// Paints (part of) a picture into a picture box, stretched: source and destination are x, y,
// width, height in the box's units.
void PaintPictureRect(platform::PictureBox& target, const platform::Picture& picture, const platform::RectF& source,
                      const platform::RectF& destination);
// Paints the window background (1024 x 768, shrunk to 800 x 600 in the small layout) into the
// game area's persistent surface; without the picture the area stays as it is.
void PaintBackground();
