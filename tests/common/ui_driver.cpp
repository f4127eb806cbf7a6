// Input injection through SDL's event queue, so the toolkit's own translation runs.
#include "common/ui_driver.h"

#include <SDL.h>

#include <cstring>

#include "platform/events/event_pump.h"
#include "platform/text/utf8.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_system.h"

namespace uitest {
namespace {

// SDL events name their target by window id, so each posted event needs the id of the form's
// native window.
Uint32 WindowId(platform::Form& form) { return SDL_GetWindowID(form.EnsureNative().window); }

// Expects a single button; anything other than right or middle, a combined mask included, counts
// as left.
Uint8 SdlButton(int mask) {
  if (mask == platform::vbRightButton) return SDL_BUTTON_RIGHT;
  if (mask == platform::vbMiddleButton) return SDL_BUTTON_MIDDLE;
  return SDL_BUTTON_LEFT;
}

// The shift masks may be combined. Each maps to the left-hand key's bit, since the mask does not
// tell left from right.
Uint16 SdlMod(int shift) {
  Uint16 mod = KMOD_NONE;
  if (shift & platform::vbShiftMask) mod |= KMOD_LSHIFT;
  if (shift & platform::vbCtrlMask) mod |= KMOD_LCTRL;
  if (shift & platform::vbAltMask) mod |= KMOD_LALT;
  return mod;
}

// The click count is 1 for every event, so two quick clicks do not arrive with SDL's double-click
// count.
void PostButton(platform::Form& form, int x, int y, int button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = WindowId(form);
  e.button.button = SdlButton(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// The modifiers travel only in this event; pushing it leaves SDL's own modifier state unchanged.
void PostKey(platform::Form& form, int vk, int shift, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = WindowId(form);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = platform::SdlKeyFromVirtualKey(vk);
  e.key.keysym.mod = SdlMod(shift);
  SDL_PushEvent(&e);
}

}  // namespace

// The offscreen driver is chosen first because SDL settles on a video driver when its video part
// starts.
void StartOffscreen() {
  platform::UseOffscreenVideo();
  platform::InitUi();
}

// The button state stays zero, so a move posted between a press and a release does not report the
// button as held.
void PostMouseMove(platform::Form& form, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = WindowId(form);
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void PostPress(platform::Form& form, int x, int y, int button) { PostButton(form, x, y, button, true); }
void PostRelease(platform::Form& form, int x, int y, int button) { PostButton(form, x, y, button, false); }
void PostKeyDown(platform::Form& form, int vk, int shift) { PostKey(form, vk, shift, true); }
void PostKeyUp(platform::Form& form, int vk, int shift) { PostKey(form, vk, shift, false); }

void PostText(platform::Form& form, const std::string& utf8) {
  // One event per character keeps every event within SDL's text size.
  for (const std::string& ch : platform::SplitChars(utf8)) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = WindowId(form);
    // The event starts zeroed and at most size - 1 bytes are copied, so the text always keeps its
    // terminating zero.
    std::memcpy(e.text.text, ch.data(), std::min(ch.size(), sizeof e.text.text - 1));
    SDL_PushEvent(&e);
  }
}

void MouseMove(platform::Form& form, int x, int y) {
  PostMouseMove(form, x, y);
  platform::DoEvents();
}
void Press(platform::Form& form, int x, int y, int button) {
  PostPress(form, x, y, button);
  platform::DoEvents();
}
void Release(platform::Form& form, int x, int y, int button) {
  PostRelease(form, x, y, button);
  platform::DoEvents();
}
// Press and release are both queued before the one DoEvents(), while Press() followed by Release()
// pumps between them.
void ClickAt(platform::Form& form, int x, int y, int button) {
  PostPress(form, x, y, button);
  PostRelease(form, x, y, button);
  platform::DoEvents();
}

// Queues key down, text and key up in that order and pumps once at the end. Keys other than
// letters, digits and space send no text; PostText() or TypeText() covers other characters.
void TypeKey(platform::Form& form, int vk, int shift) {
  PostKeyDown(form, vk, shift);
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || vk == platform::vbKeySpace) {
    std::string text(1, static_cast<char>(vk == platform::vbKeySpace ? ' ' : vk));
    // Letter key codes are the capitals, so 'A' (65) without Shift becomes 65 - 65 + 97 = 97, 'a'.
    // Digits ignore Shift: '1' with Shift still types "1".
    if (vk >= 'A' && vk <= 'Z' && !(shift & platform::vbShiftMask)) text[0] = static_cast<char>(vk - 'A' + 'a');
    PostText(form, text);
  }
  PostKeyUp(form, vk, shift);
  platform::DoEvents();
}

void TypeText(platform::Form& form, const std::string& utf8) {
  PostText(form, utf8);
  platform::DoEvents();
}

platform::Image ReadPixels(platform::Form& form) { return form.ComposedPixels(); }

// Returns the result of SavePng(), so a test can check that the picture was written.
bool SaveWindowPng(platform::Form& form, const std::string& path) {
  return platform::SavePng(form.ComposedPixels(), path);
}

}  // namespace uitest
