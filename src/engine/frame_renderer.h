// RenderFrame: one complete frame of the table view, presented at the display's refresh.
//
// Every caller that wants the view updated calls it; there is no frame timer. A frame takes one
// refresh of the display: presenting waits for it (or, where no retrace paces the frames, the
// frame waits until the next refresh of a 60 Hz display, on the virtual clock of the tests the
// clock moves on), and so do frames that draw nothing (no device, a lost device, a dropped
// frame). That wait is what paces a loop that draws frame after frame (the playback, the banner
// waits, the aiming state). RenderFrame runs no events, except while RenderPaused is set.
//
// A frame: the device test (a lost device draws nothing; one that needs a reset is made anew
// first), the camera, a black clear, the cloth and the balls, every visible sprite in a fixed
// order, every visible overlay text above them, and the present. A frame whose drawing fails
// closes an open sprite batch and scene and starts once more from the device test; a second
// failure drops the frame. Without a device a frame draws nothing and, at most once a second,
// tries to make the device again.
//
// What a frame draws first may come from a copy the view keeps instead (the pixels are the
// same): the black clear and the cloth while the camera, the cloth and the states it is drawn
// with stay as they were; and, while the guide line shows and nothing flashes, everything under
// the guide line and the ghost ball while it stays as it was, so a frame where only the guide's
// dots moved draws only them and the texts. Where the frame differs from the one the view holds
// only in where balls stand on the cloth, or only in the guide line and the ghost ball, only the
// rectangle of view pixels that what moved covered and covers now is drawn again (from the kept
// copy, under a scissor); the rest of the view keeps the frame before, which is the same there.
#pragma once

#include "platform/events/clock.h"

void RenderFrame();

// The frame of the loops that wait for input (aiming, ball in hand, the opponent's turn, the
// stakes): RenderFrame, unless the frame would be the one the view already shows (FrameSignature)
// on a device that stands; then nothing is drawn and the call only takes its refresh, so an idle
// table costs no drawing.
void RenderChangedFrame();

// The next frame draws everything again instead of starting from a kept copy of the still
// table or of the part under the guide line, or from the frame before where only balls moved
// (tests compare the two).
void ForgetKeptFrame();

// The moment of the next display refresh after now.
platform::Millis NextFrameTime(platform::Millis now);
