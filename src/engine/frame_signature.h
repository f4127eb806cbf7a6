// What a frame of the table view would show, as one number, so that the waiting loops draw a
// frame only when it differs from the one the view already shows (RenderChangedFrame).
//
// The signature covers everything a frame reads: the device and the view it draws into, the
// cloth and the states it is drawn with, the camera, every ball's place and matrix, every sprite
// (shown or not: its flag, texture, rectangle, place, rotation and colour) and every overlay
// text. Two equal signatures draw equal pixels.
#pragma once

#include <cstdint>

std::uint64_t FrameSignature();
// The signature of the frame's part under the guide line: everything but the guide line, the
// ghost ball and the texts, which the renderer draws last.
std::uint64_t FrameSignatureUnderGuide();
// The signature of everything the whole frame shows but the balls' places and matrices.
std::uint64_t FrameSignatureApartFromBalls();
// The signature of everything the whole frame shows but the guide line and the ghost ball.
std::uint64_t FrameSignatureApartFromGuide();

// A frame that must be drawn whatever its signature: its drawing does more than draw (during the
// playback the ball renderer raises the sound requests and starts the pocket sparkles) or its
// picture changes with time (a sprite flashing between two colours).
bool FrameMustBeDrawn();
// Whether the frame's picture changes with time whatever its signature (a sprite flashing).
bool FrameChangesWithTime();

// The signature of the cloth as a frame draws it first: the device and view, the camera, the
// viewport, the table's texture and vertices, the device's states and the lights. The balls and
// sprites are drawn over it.
std::uint64_t StillTableSignature();

// The renderer's note after each frame: whether it presented one, and so what the view shows now.
void NoteFrameShown(bool presented);
// True when the view shows the frame that FrameSignature() describes now.
bool ViewShowsFrame();
