// Toolkit start-up, the form registry, the screen, and the poll that the event pump runs.
#include "platform/ui/ui_system.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/events/clock.h"
#include "platform/events/event_pump.h"
#include "platform/os/display_loss.h"
#include "platform/ui/controls.h"
#include "platform/ui/display_connection.h"
#include "platform/ui/font.h"
#include "platform/ui/form.h"
#include "platform/ui/gl_view.h"
#include "platform/ui/ui_internal.h"

namespace platform {
namespace {

bool g_started = false;
bool g_offscreen = false;
EventSourceId g_source = 0;
// The display connection whose descriptor wakes idle waits, learnt from the first window.
DisplayConnection g_display;
// Whether input can come from outside the program (not on the offscreen or dummy drivers).
bool g_outsideInput = false;
int g_screenW = 0, g_screenH = 0;
std::vector<Form*> g_forms;

// Mesa's software rasteriser starts a thread per processor unless told otherwise; for a view of
// the table's size more threads cost more in handing work round than they save in drawing, so
// without a choice of the user's it draws with this many.
constexpr const char* kSoftwareRasteriserThreads = "4";

// A window is presented at most this often by the toolkit itself.
constexpr Millis kMinPresentGapMs = 15;
// A GL view that presented this recently presents its window's next frame itself.
constexpr Millis kViewOwnsPresentMs = 50;
// Where input comes from a display whose connection is not known, idle waits last this long
// at most, so that the input is polled soon.
constexpr Millis kUnwatchedInputMs = 10;

void PollWindowSystem() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) DispatchWindowEvent(event);
  RefreshWindows();
}

bool ViewPresentsRecently(const Control& c, Millis now) {
  if (c.Kind() == ControlKind::PictureBox) {
    const GlView* view = static_cast<const PictureBox&>(c).View();
    if (view != nullptr && now - view->LastPresentMs() < kViewOwnsPresentMs) return true;
  }
  return std::any_of(c.Children().begin(), c.Children().end(),
                     [now](const Control* child) { return ViewPresentsRecently(*child, now); });
}

// The time from which no GL view inside c owns its window's presentation any more.
Millis ViewsReleasePresentAt(const Control& c) {
  Millis at = 0;
  if (c.Kind() == ControlKind::PictureBox) {
    if (const GlView* view = static_cast<const PictureBox&>(c).View()) at = view->LastPresentMs() + kViewOwnsPresentMs;
  }
  for (const Control* child : c.Children()) at = std::max(at, ViewsReleasePresentAt(*child));
  return at;
}

// How long until RefreshWindows presents a window whose content changed: 0 now, -1 when no
// window waits for it.
Millis RefreshDueInMs(Millis now) {
  Millis due = -1;
  for (Form* form : g_forms) {
    const NativeWindow* native = form->Native();
    if (native == nullptr || !form->Visible || !form->Dirty() || NativeWindowMinimised(*native)) continue;
    const Millis at = std::max(native->lastPresentMs + kMinPresentGapMs, ViewsReleasePresentAt(*form));
    const Millis wait = std::max<Millis>(at - now, 0);
    due = due < 0 ? wait : std::min(due, wait);
  }
  return due;
}

// Learns the display connection from a window once one exists, and names its descriptor.
void WatchDisplayConnection() {
  if (g_display.fd >= 0) return;
  for (Form* form : g_forms) {
    if (form->Native() == nullptr) continue;
    g_display = DisplayConnectionOf(form->Native()->window);
    if (g_display.fd >= 0) SetEventSourceWaitFd(g_source, g_display.fd, POLLIN);
    return;
  }
}

// The window system's say in an idle wait: events already read (by SDL or by Xlib) end it at
// once, a changed window shortens it to its next presentation.
Millis WindowSystemWaitLimit() {
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return 0;
  WatchDisplayConnection();
  if (DisplayHoldsEvents(g_display)) return 0;
  Millis limit = RefreshDueInMs(NowMs());
  if (g_outsideInput && g_display.fd < 0 && (limit < 0 || limit > kUnwatchedInputMs)) limit = kUnwatchedInputMs;
  return limit;
}

}  // namespace

void UseOffscreenVideo() { g_offscreen = true; }

void InitUi() {
  if (g_started) return;
  if (g_offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw UiError(std::string("cannot open the video device: ") + SDL_GetError());
  }
  setenv("LP_NUM_THREADS", kSoftwareRasteriserThreads, 0);
  // Keep the OpenGL library loaded for the program's life, not only while a window exists.
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    throw UiError(std::string("cannot load OpenGL: ") + SDL_GetError());
  }
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  // Xlib's own handler of a lost display exits at once; ours ends through EndProgram.
  if (driver == "x11") EndProgramWhenDisplayIsLost();
  // Window-system input wakes idle waits: through the display connection's descriptor where the
  // driver is x11 (learnt from the first window), else through short waits, unless no input can
  // come from outside at all.
  g_outsideInput = driver != "offscreen" && driver != "dummy";
  SDL_StartTextInput();
  g_source = AddEventSource(EventSourceKind::Input, PollWindowSystem);
  SetEventSourceWaitLimit(g_source, WindowSystemWaitLimit);
  g_started = true;
}

bool UiStarted() { return g_started; }

float ScreenWidthTwips() {
  if (g_screenW > 0) return static_cast<float>(g_screenW) * kTwipsPerPixel;
  InitUi();
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 1024.0f * kTwipsPerPixel;
  return static_cast<float>(mode.w) * kTwipsPerPixel;
}

float ScreenHeightTwips() {
  if (g_screenH > 0) return static_cast<float>(g_screenH) * kTwipsPerPixel;
  InitUi();
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 768.0f * kTwipsPerPixel;
  return static_cast<float>(mode.h) * kTwipsPerPixel;
}

void SetScreenSizePixels(int width, int height) {
  g_screenW = width;
  g_screenH = height;
}

const std::vector<Form*>& AllForms() { return g_forms; }
void RegisterForm(Form* form) { g_forms.push_back(form); }
void UnregisterForm(Form* form) { std::erase(g_forms, form); }

Form* FormOfWindowId(std::uint32_t windowId) {
  for (Form* form : g_forms) {
    if (form->Native() != nullptr && SDL_GetWindowID(form->Native()->window) == windowId) return form;
  }
  return nullptr;
}

void RefreshWindows() {
  const Millis now = NowMs();
  const std::vector<Form*> forms = g_forms;
  for (Form* form : forms) {
    if (std::find(g_forms.begin(), g_forms.end(), form) == g_forms.end()) continue;
    NativeWindow* native = form->Native();
    if (native == nullptr || !form->Visible || !form->Dirty()) continue;
    if (now - native->lastPresentMs < kMinPresentGapMs || ViewPresentsRecently(*form, now)) continue;
    form->Present();
  }
}

}  // namespace platform
