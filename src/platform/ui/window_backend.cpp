// The window backend over SDL2 and OpenGL: one window and one context per shown form. The same
// code serves a desktop window and SDL's offscreen driver.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cmath>
#include <cstring>

#include "platform/events/clock.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gl_view.h"
#include "platform/ui/ui_internal.h"

namespace platform {
namespace {

// Rounds to the nearest whole pixel, halves away from zero, so a position of -2.5 pixels becomes
// -3. It serves window positions here; widths and heights go through WindowSizePixels instead.
int Pixels(float twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

// Gives null when SDL does not find the function, so a caller must test a pointer before relying
// on an optional one.
template <class T>
T Load(const char* name) {
  return reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
}

void ApplyIcon(SDL_Window* window, const Picture& icon) {
  // An empty picture leaves the window's present icon in place.
  if (!icon) return;
  const Image& px = icon.Pixels();
  // The surface borrows the picture's pixels instead of copying them, and SDL just reads them
  // here, which is why the const_cast is acceptable. The format names the packed 32-bit value:
  // alpha in the top byte and red in the lowest, with rows of width * 4 bytes.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(px.pixels.data()), px.width, px.height, 32,
                                                      px.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (s == nullptr) return;
  SDL_SetWindowIcon(window, s);
  // SDL keeps its own copy of the icon, so the surface can go at once; the pixels still belong to
  // the picture.
  SDL_FreeSurface(s);
}

// A textured quad over the window pixels (x0, y0)..(x1, y1), taking the texture's part
// (s0, t0)..(s1, t1).
void Quad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1) {
  // The corners run clockwise from the top left as seen on the window, where y grows downwards.
  // Swapping t0 and t1 turns the texture upside down, which the fallback path for views uses.
  glBegin(GL_QUADS);
  glTexCoord2f(s0, t0);
  glVertex2f(x0, y0);
  glTexCoord2f(s1, t0);
  glVertex2f(x1, y0);
  glTexCoord2f(s1, t1);
  glVertex2f(x1, y1);
  glTexCoord2f(s0, t1);
  glVertex2f(x0, y1);
  glEnd();
}

// Cuts a rectangle to 0..w by 0..h. For example x = -10 with width 50 in a window 200 wide gives x
// = 0 and width 40. A rectangle wholly outside gets a size of 0, not a negative one, so callers
// test the size and ignore the position.
PixelRect Clip(const PixelRect& r, int w, int h) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Lives for one present: the view is borrowed from its picture box, not owned.
struct ViewPlace {
  const GlView* view;
  PixelRect rect;  // in the window, clipped to it
};

// The shown GL views of a container and their places, back to front.
void CollectViews(const Control& c, int w, int h, std::vector<ViewPlace>& out) {
  for (const Control* child : c.Children()) {
    // A hidden control takes its whole subtree with it, whatever its children's own Visible says.
    if (!child->Visible) continue;
    if (child->Kind() == ControlKind::PictureBox) {
      const GlView* view = static_cast<const PictureBox*>(child)->View();
      const PixelRect r = Clip(child->DrawnRect(), w, h);
      if (view != nullptr && r.w > 0 && r.h > 0) out.push_back(ViewPlace{view, r});
    }
    // The children follow their parent in the list and are therefore drawn over it. Picture boxes
    // are searched too, since one view's box may hold another.
    CollectViews(*child, w, h, out);
  }
}

// The parts of the rectangle that none of the holes covers.
std::vector<PixelRect> Subtract(const PixelRect& whole, const std::vector<ViewPlace>& holes) {
  // Starts with the whole rectangle and cuts each hole out of all the parts left so far. The parts
  // never overlap, and overlapping holes do no harm, because the second one finds the shared area
  // already gone.
  std::vector<PixelRect> parts{whole};
  for (const ViewPlace& hole : holes) {
    const PixelRect& h = hole.rect;
    std::vector<PixelRect> next;
    for (const PixelRect& p : parts) {
      const int x0 = std::max(p.x, h.x), y0 = std::max(p.y, h.y);
      const int x1 = std::min(p.x + p.w, h.x + h.w), y1 = std::min(p.y + p.h, h.y + h.h);
      // No overlap, or one that merely touches at an edge: the part survives uncut.
      if (x0 >= x1 || y0 >= y1) {
        next.push_back(p);
        continue;
      }
      // Up to four pieces remain around the overlap x0..x1, y0..y1. The upper and lower ones take
      // the part's full width, the side ones just the overlap's height, so no corner is covered
      // twice. A hole (20, 10, 50, 30) in (0, 0, 100, 80) leaves (0, 0, 100, 10), (0, 40, 100,
      // 40), (0, 10, 20, 30) and (70, 10, 30, 30).
      if (p.y < y0) next.push_back(PixelRect{p.x, p.y, p.w, y0 - p.y});                    // above
      if (y1 < p.y + p.h) next.push_back(PixelRect{p.x, y1, p.w, p.y + p.h - y1});          // below
      if (p.x < x0) next.push_back(PixelRect{p.x, y0, x0 - p.x, y1 - y0});                  // left
      if (x1 < p.x + p.w) next.push_back(PixelRect{x1, y0, p.x + p.w - x1, y1 - y0});       // right
    }
    parts = std::move(next);
  }
  return parts;
}

// The smallest rectangle holding every pixel of the overlay inside r that is not transparent.
PixelRect InkOver(const Image& overlay, const PixelRect& r) {
  // The bounds start inside out, left edge at the right and right edge at the left, so the first
  // inked pixel sets all four. If none is found, x0 < x1 stays false and the result is empty. The
  // rectangle must lie within the overlay, as the rows are read unchecked; CollectViews clips the
  // views to it.
  int x0 = r.x + r.w, y0 = r.y + r.h, x1 = r.x, y1 = r.y;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const Rgba* row = overlay.pixels.data() + static_cast<std::size_t>(y) * overlay.width;
    for (int x = r.x; x < r.x + r.w; ++x) {
      if (AlphaOf(row[x]) == 0) continue;
      x0 = std::min(x0, x);
      // The right and lower bounds are exclusive: a single pixel at x = 5 gives 5..6, a width of
      // 1.
      x1 = std::max(x1, x + 1);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y + 1);
    }
  }
  return x0 < x1 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

// Sets the swap interval for this present: 1 (wait for the retrace) when the window can wait for
// one and is on the screen, else 0. True when the swap will wait.
bool SwapAtRetrace(NativeWindow& native) {
  const Uint32 flags = SDL_GetWindowFlags(native.window);
  // A hidden or minimised window shows no frames, so its swap should not be held for a retrace.
  bool retrace = native.retraceSwaps && (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
  const int interval = retrace ? 1 : 0;
  // The interval belongs to the current context, so the window's context must be current here. It
  // is remembered to spare a driver call on each frame.
  if (native.swapInterval != interval) {
    if (SDL_GL_SetSwapInterval(interval) != 0 && interval == 1) {
      // A refused interval of 1 is final for this window: later presents ask for 0 and the caller
      // is told that the swap does not wait.
      native.retraceSwaps = retrace = false;
      SDL_GL_SetSwapInterval(0);
    }
    native.swapInterval = retrace ? 1 : 0;
  }
  return retrace;
}

// A display that takes interval-1 swaps without waiting (a driver that ignores the interval)
// does not pace the frames: after a run of swaps that came sooner than half a refresh, the
// window presents at once and its frames are paced by the clock instead.
void NoteRetraceSwap(NativeWindow& native) {
  constexpr int kQuickSwapsToGiveUp = 8;
  SDL_DisplayMode mode{};
  // An unknown refresh rate counts as 60 Hz.
  const int hz = SDL_GetWindowDisplayMode(native.window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  const std::uint64_t now = SDL_GetTicks64();
  // Half a refresh lasts 500 / hz milliseconds; the product avoids the division. At 60 Hz a gap of
  // 8 ms is quick (8 * 2 * 60 = 960), one of 9 ms is not (1080). The first swap has no predecessor
  // and is not counted.
  const bool quick = native.lastRetraceSwapTicks != 0 && (now - native.lastRetraceSwapTicks) * 2 * hz < 1000;
  native.lastRetraceSwapTicks = now;
  // One swap at a normal pace starts the count again, so a single burst after a delay does not
  // give up the retrace. Once given up, the next SwapAtRetrace sets the interval to 0.
  native.quickRetraceSwaps = quick ? native.quickRetraceSwaps + 1 : 0;
  if (native.quickRetraceSwaps >= kQuickSwapsToGiveUp) native.retraceSwaps = false;
}

}  // namespace

// One table serves all forms. It is filled on the first call and tried again as long as
// glGenFramebuffers is not found, so call it with a context current.
const GlFunctions& Gl() {
  static GlFunctions f;
  if (f.GenFramebuffers == nullptr) {
    f.GenFramebuffers = Load<decltype(f.GenFramebuffers)>("glGenFramebuffers");
    f.DeleteFramebuffers = Load<decltype(f.DeleteFramebuffers)>("glDeleteFramebuffers");
    f.BindFramebuffer = Load<decltype(f.BindFramebuffer)>("glBindFramebuffer");
    f.FramebufferTexture2D = Load<decltype(f.FramebufferTexture2D)>("glFramebufferTexture2D");
    f.GenRenderbuffers = Load<decltype(f.GenRenderbuffers)>("glGenRenderbuffers");
    f.DeleteRenderbuffers = Load<decltype(f.DeleteRenderbuffers)>("glDeleteRenderbuffers");
    f.BindRenderbuffer = Load<decltype(f.BindRenderbuffer)>("glBindRenderbuffer");
    f.RenderbufferStorage = Load<decltype(f.RenderbufferStorage)>("glRenderbufferStorage");
    f.FramebufferRenderbuffer = Load<decltype(f.FramebufferRenderbuffer)>("glFramebufferRenderbuffer");
    f.BlitFramebuffer = Load<decltype(f.BlitFramebuffer)>("glBlitFramebuffer");
  }
  return f;
}

// False also when the form has no native window; the context that was current then stays so.
bool MakeFormContextCurrent(Form& form) {
  NativeWindow* native = form.Native();
  return native != nullptr && SDL_GL_MakeCurrent(native->window, native->context) == 0;
}

void CreateNativeWindow(Form& form, NativeWindow& native) {
  // The window is created hidden and appears when SyncNativeWindow handles Visible, so it is not
  // seen before it is set up.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (form.BorderStyle == 0) flags |= SDL_WINDOW_BORDERLESS;
  if (form.Topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  // SDL reads these attributes while it creates the window and the context, so they must be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const std::string& caption = form.Caption;
  native.window = SDL_CreateWindow(caption.c_str(), Pixels(form.Left), Pixels(form.Top), WindowSizePixels(form.Width),
                                   WindowSizePixels(form.Height), flags);
  if (native.window == nullptr) throw UiError(std::string("cannot create a window: ") + SDL_GetError());
  native.context = SDL_GL_CreateContext(native.window);
  if (native.context == nullptr) {
    // The message is copied before the clean-up, which may replace SDL's last error. The window
    // pointer is cleared so that a later DestroyNativeWindow does not destroy it twice.
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(native.window);
    native.window = nullptr;
    throw UiError("cannot create an OpenGL context: " + error);
  }
  static std::uint64_t nextContextId = 1;
  // Numbers start at 1 and are not reused, so a context made later can be told from a destroyed
  // one even if its address is the same.
  native.contextId = nextContextId++;
  // A swap interval of 1 waits for the retrace where the window system has a display to wait for;
  // the offscreen driver has none, a virtual display refuses the interval.
  native.retraceSwaps = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0 && SDL_GL_SetSwapInterval(1) == 0;
  // -1 stands for an interval not yet set, so it differs from both 0 and 1 and the first
  // SwapAtRetrace sets one explicitly.
  native.swapInterval = native.retraceSwaps ? 1 : -1;
  ApplyIcon(native.window, form.Icon);
}

// The property is recognised by its address within the form, not by its value: pass the address of
// the member that changed, after it has its new value. An address not listed here changes nothing.
void SyncNativeWindow(Form& form, NativeWindow& native, const void* property) {
  SDL_Window* w = native.window;
  if (property == &form.Caption) SDL_SetWindowTitle(w, form.Caption->c_str());
  if (property == &form.Left || property == &form.Top) SDL_SetWindowPosition(w, Pixels(form.Left), Pixels(form.Top));
  if (property == &form.Width || property == &form.Height) {
    SDL_SetWindowSize(w, WindowSizePixels(form.Width), WindowSizePixels(form.Height));
  }
  if (property == &form.BorderStyle) SDL_SetWindowBordered(w, form.BorderStyle != 0 ? SDL_TRUE : SDL_FALSE);
  if (property == &form.Topmost) SDL_SetWindowAlwaysOnTop(w, form.Topmost ? SDL_TRUE : SDL_FALSE);
  if (property == &form.Icon) ApplyIcon(w, form.Icon);
  if (property == &form.Visible) {
    if (form.Visible) {
      SDL_ShowWindow(w);
      // A form may have been minimised while hidden, so the state is applied again once the window
      // is shown.
      if (form.WindowState == vbMinimized) SDL_MinimizeWindow(w);
      form.MarkDirty();
    } else {
      SDL_HideWindow(w);
    }
  }
  if (property == &form.WindowState) {
    if (form.WindowState == vbMinimized) SDL_MinimizeWindow(w);
    if (form.WindowState == vbMaximized) SDL_MaximizeWindow(w);
    if (form.WindowState == vbNormal) SDL_RestoreWindow(w);
  }
}

bool NativeWindowMinimised(const NativeWindow& native) {
  return (SDL_GetWindowFlags(native.window) & SDL_WINDOW_MINIMIZED) != 0;
}

// Returns whether the swap waited for the retrace. False therefore also covers a present that did
// not wait and one that failed; the presented flag tells these apart, as it turns true after the
// swap.
bool PresentNativeWindow(Form& form, NativeWindow& native, bool waitForRetrace, Image* capture, bool* presented) {
  if (presented != nullptr) *presented = false;
  if (SDL_GL_MakeCurrent(native.window, native.context) != 0) return false;
  const bool retrace = waitForRetrace && SwapAtRetrace(native);
  const PixelRect formRect = form.DrawnRect();
  // The surfaces are composed and uploaded again just when the form is dirty, has no texture yet
  // or has changed size. Otherwise the texture of an earlier present is reused, so a new frame in
  // a GL view costs no recomposition.
  const bool recompose = form.Dirty() || native.overlayTexture == 0 || native.overlayWidth != formRect.w ||
                         native.overlayHeight != formRect.h;
  Image overlay;
  if (recompose) overlay = ComposeForm(form);
  const int overlayW = recompose ? overlay.width : native.overlayWidth;
  const int overlayH = recompose ? overlay.height : native.overlayHeight;
  int drawW = 0, drawH = 0;
  SDL_GL_GetDrawableSize(native.window, &drawW, &drawH);
  std::vector<ViewPlace> views;
  CollectViews(form, std::min(drawW, overlayW), std::min(drawH, overlayH), views);

  // Leave the renderer's state as it was.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  // Drawing must reach the window's back buffer, not a framebuffer that a view left bound.
  if (Gl().BindFramebuffer != nullptr) Gl().BindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawW, drawH);
  // The attribute stack saves the matrix mode but not the matrices, so each of the three is pushed
  // by hand and popped before the attributes return.
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Top and bottom are swapped against OpenGL's habit, so y grows downwards as in the control
  // rectangles. At least 1 is used because an empty range is an error for glOrtho.
  glOrtho(0, std::max(1, overlayW), std::max(1, overlayH), 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  for (GLenum cap : {GL_DEPTH_TEST, GL_LIGHTING, GL_CULL_FACE, GL_ALPHA_TEST, GL_FOG, GL_SCISSOR_TEST, GL_STENCIL_TEST,
                     GL_BLEND}) {
    glDisable(cap);
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_TEXTURE_2D);
  glColor4f(1, 1, 1, 1);
  // The texture's colours replace the current colour, so nothing tints the surfaces.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  if (drawW > overlayW || drawH > overlayH) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  if (native.overlayTexture == 0) glGenTextures(1, &native.overlayTexture);
  glBindTexture(GL_TEXTURE_2D, native.overlayTexture);
  if (recompose) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (overlay.width > 0 && overlay.height > 0) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, overlay.width, overlay.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   overlay.pixels.data());
    }
    native.overlayWidth = overlay.width;
    native.overlayHeight = overlay.height;
    // These areas are kept with the texture and measured again on a recomposition, which saves
    // scanning the pixels on each frame.
    native.overlayOverViews.clear();
    for (const ViewPlace& v : views) {
      const PixelRect ink = InkOver(overlay, v.rect);
      if (ink.w > 0) native.overlayOverViews.push_back(ink);
    }
  }
  const float ow = float(std::max(1, overlayW)), oh = float(std::max(1, overlayH));
  auto overlayQuad = [ow, oh](const PixelRect& r) {
    Quad(float(r.x), float(r.y), float(r.x + r.w), float(r.y + r.h), float(r.x) / ow, float(r.y) / oh,
         float(r.x + r.w) / ow, float(r.y + r.h) / oh);
  };
  // The surfaces around the views are opaque: copied, not blended.
  if (overlayW > 0 && overlayH > 0) {
    for (const PixelRect& part : Subtract(PixelRect{0, 0, overlayW, overlayH}, views)) overlayQuad(part);
  }
  // Each view's frame at its place; a view that has drawn nothing yet shows black. The
  // framebuffer's first row is the bottom of the view, as the window's is.
  for (const ViewPlace& v : views) {
    const PixelRect& r = v.rect;
    // OpenGL counts window rows from the bottom. In a window 600 high, a view at y = 100 with
    // height 200 starts at row 300.
    const int windowY = drawH - (r.y + r.h);
    if (!v.view->HasFrame()) {
      // glClear ignores the viewport and the matrices; the scissor box is what confines it to the
      // view.
      glEnable(GL_SCISSOR_TEST);
      glScissor(r.x, windowY, r.w, r.h);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      glDisable(GL_SCISSOR_TEST);
      continue;
    }
    const PixelRect whole = v.view->Box().DrawnRect();
    // Skips what the clipping cut away. A view at y = 500 with height 200 in a window 600 high
    // shows 100 rows, and sy = 500 + 200 - 600 = 100 leaves out its lowest 100.
    const int sx = r.x - whole.x, sy = whole.y + whole.h - (r.y + r.h);  // the part shown, from the bottom
    if (Gl().BlitFramebuffer != nullptr) {
      Gl().BindFramebuffer(GL_READ_FRAMEBUFFER, v.view->Framebuffer());
      Gl().BlitFramebuffer(sx, sy, sx + r.w, sy + r.h, r.x, windowY, r.x + r.w, windowY + r.h, GL_COLOR_BUFFER_BIT,
                           GL_NEAREST);
      // Binds reading as well as drawing to the window again; the capture below reads from there.
      Gl().BindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
      glBindTexture(GL_TEXTURE_2D, v.view->Texture());
      const float vw = float(whole.w), vh = float(whole.h);
      // Without the blit the frame is drawn as a textured quad. Its top edge takes the larger t,
      // since the texture's first row is the bottom of the view.
      Quad(float(r.x), float(r.y), float(r.x + r.w), float(r.y + r.h), float(sx) / vw, float(sy + r.h) / vh,
           float(sx + r.w) / vw, float(sy) / vh);
      glBindTexture(GL_TEXTURE_2D, native.overlayTexture);
    }
  }
  // Whatever the surfaces hold over a view, blended: the overlay holds straight (not
  // premultiplied) alpha.
  if (!native.overlayOverViews.empty()) {
    glBindTexture(GL_TEXTURE_2D, native.overlayTexture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const PixelRect& ink : native.overlayOverViews) overlayQuad(ink);
  }

  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  if (capture != nullptr) {
    // Read before the swap, after which the back buffer's content is undefined. The rows come
    // bottom first and are turned over, and alpha is forced to opaque.
    Image raw(drawW, drawH);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, drawW, drawH, GL_RGBA, GL_UNSIGNED_BYTE, raw.pixels.data());
    *capture = Image(drawW, drawH);
    for (int y = 0; y < drawH; ++y) {
      for (int x = 0; x < drawW; ++x) capture->At(x, y) = raw.At(x, drawH - 1 - y) | 0xFF000000u;
    }
  }
  glPopClientAttrib();
  glPopAttrib();
  SDL_GL_SwapWindow(native.window);
  if (presented != nullptr) *presented = true;
  native.lastPresentMs = NowMs();
  if (retrace) NoteRetraceSwap(native);
  return retrace;
}

void DestroyNativeWindow(NativeWindow& native) {
  if (native.context != nullptr) {
    // Deleting the texture needs its own context current. The context goes before its window, and
    // the reset at the end makes a second call harmless.
    if (native.overlayTexture != 0 && SDL_GL_MakeCurrent(native.window, native.context) == 0) {
      glDeleteTextures(1, &native.overlayTexture);
    }
    SDL_GL_DeleteContext(native.context);
  }
  if (native.window != nullptr) SDL_DestroyWindow(native.window);
  native = NativeWindow{};
}

}  // namespace platform
