// Pieces shared by the toolkit's own files; not for the game code.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/ui/control.h"

namespace platform {

// Width in pixels of a list box's scroll bar, as drawn and as hit-tested.
inline constexpr int kScrollBarWidth = 12;

class Form;

// A form's width or height in twips as a window size in pixels (at least one).
inline int WindowSizePixels(float twips) { return std::max(1, static_cast<int>(std::lround(twips / kTwipsPerPixel))); }

// A shown form's window and its OpenGL context.
struct NativeWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::uint64_t contextId = 0;      // unique per context made; GlView::ContextId()
  std::uint32_t overlayTexture = 0;
  int overlayWidth = 0, overlayHeight = 0;  // what the overlay texture holds; 0 none yet
  std::vector<PixelRect> overlayOverViews;  // where the overlay has pixels over a GL view
  int swapInterval = -1;            // the interval last set on the context; -1 not yet known
  bool retraceSwaps = false;        // a swap at interval 1 waits for the display's retrace
  int quickRetraceSwaps = 0;        // consecutive interval-1 swaps that came sooner than a retrace
  std::uint64_t lastRetraceSwapTicks = 0;
  std::int64_t lastPresentMs = -1000000;
};

// Paints a picture onto a surface with PaintPicture's arguments, in units of upp per pixel.
void PaintPictureInUnits(Image& surface, const Picture& picture, float upp, float x1, float y1, float w1, float h1,
                         float x2, float y2, float w2, float h2, int opcode);
// Keeps a surface at the given size, keeping what it holds and filling new area with the colour.
void FitSurface(Image& surface, int width, int height, Rgba fill);

// Composes the form: its surface, its controls; GL views are left transparent.
Image ComposeForm(Form& form);

// OpenGL functions the toolkit loads at run time (framebuffers are not in the 1.x headers).
struct GlFunctions {
  void (*GenFramebuffers)(int, std::uint32_t*) = nullptr;
  void (*DeleteFramebuffers)(int, const std::uint32_t*) = nullptr;
  void (*BindFramebuffer)(std::uint32_t, std::uint32_t) = nullptr;
  void (*FramebufferTexture2D)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, int) = nullptr;
  void (*GenRenderbuffers)(int, std::uint32_t*) = nullptr;
  void (*DeleteRenderbuffers)(int, const std::uint32_t*) = nullptr;
  void (*BindRenderbuffer)(std::uint32_t, std::uint32_t) = nullptr;
  void (*RenderbufferStorage)(std::uint32_t, std::uint32_t, int, int) = nullptr;
  void (*FramebufferRenderbuffer)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) = nullptr;
  // May stay null (an OpenGL without framebuffer blits): views are then drawn as quads.
  void (*BlitFramebuffer)(int, int, int, int, int, int, int, int, std::uint32_t, std::uint32_t) = nullptr;
};
const GlFunctions& Gl();

// Makes the form's window context current; false when it has none.
bool MakeFormContextCurrent(Form& form);

// The window backend: creates the form's window (hidden) with its OpenGL context.
void CreateNativeWindow(Form& form, NativeWindow& native);
// Applies a changed form property (caption, geometry, state, visibility ...) to the window.
void SyncNativeWindow(Form& form, NativeWindow& native, const void* property);
// Draws the GL views and the composed surfaces and swaps the buffers: at the display's retrace
// when waitForRetrace is set and the window system gives one, else at once. The overlay of
// surfaces is composed again only when the form changed. With capture, the frame is also read
// back from the window's framebuffer before the swap. True when the swap waited for the retrace;
// presented tells whether the window was drawn and swapped at all (its context could be made
// current).
bool PresentNativeWindow(Form& form, NativeWindow& native, bool waitForRetrace, Image* capture = nullptr,
                         bool* presented = nullptr);
// The window system shows the window minimised. A request to minimise that it has not carried
// out (as with no window manager) leaves the window shown, drawn and answering.
bool NativeWindowMinimised(const NativeWindow& native);
void DestroyNativeWindow(NativeWindow& native);
// Starts moving the form's window with the pointer (see Form::DragMove).
void StartWindowDrag(Form& form);
// Drops a mouse capture held by a control of another form, with the buttons held, as the form
// starts its modal loop: the blocked control gets no MouseUp or Click for that press.
void DropCaptureOutside(const Form& modal);

// Routes one window-system event to the forms and controls.
void DispatchWindowEvent(const SDL_Event& event);

// The form that owns an SDL window id, or nullptr.
Form* FormOfWindowId(std::uint32_t windowId);

}  // namespace platform
