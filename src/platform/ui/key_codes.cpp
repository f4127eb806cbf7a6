// SDL key symbols to virtual-key codes and back.
#include "platform/ui/key_codes.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace platform {
namespace {

// Letters and digits are translated by arithmetic on their consecutive codes, the other keys by a
// linear search of this table. The same pairs serve both directions, and each search stops at its
// first match. Order therefore matters where two symbols share a code: vbKeyReturn goes back to
// SDLK_RETURN, not SDLK_KP_ENTER.
constexpr std::array<std::pair<int, int>, 36> kKeys{{
    {SDLK_BACKSPACE, vbKeyBack}, {SDLK_TAB, vbKeyTab}, {SDLK_RETURN, vbKeyReturn}, {SDLK_KP_ENTER, vbKeyReturn},
    {SDLK_LSHIFT, vbKeyShift}, {SDLK_RSHIFT, vbKeyShift}, {SDLK_LCTRL, vbKeyControl}, {SDLK_RCTRL, vbKeyControl},
    {SDLK_LALT, vbKeyMenu}, {SDLK_RALT, vbKeyMenu}, {SDLK_ESCAPE, vbKeyEscape}, {SDLK_SPACE, vbKeySpace},
    {SDLK_PAGEUP, vbKeyPageUp}, {SDLK_PAGEDOWN, vbKeyPageDown}, {SDLK_END, vbKeyEnd}, {SDLK_HOME, vbKeyHome},
    {SDLK_LEFT, vbKeyLeft}, {SDLK_UP, vbKeyUp}, {SDLK_RIGHT, vbKeyRight}, {SDLK_DOWN, vbKeyDown},
    {SDLK_INSERT, vbKeyInsert}, {SDLK_DELETE, vbKeyDelete}, {SDLK_F1, 112}, {SDLK_F2, 113}, {SDLK_F3, 114},
    {SDLK_F4, 115}, {SDLK_F5, 116}, {SDLK_F6, 117}, {SDLK_F7, 118}, {SDLK_F8, 119}, {SDLK_F9, 120},
    {SDLK_F10, 121}, {SDLK_F11, 122}, {SDLK_F12, 123}, {SDLK_PAUSE, 19}, {SDLK_CAPSLOCK, 20},
}};

}  // namespace

int VirtualKeyFromSdl(int key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return key;
  // SDL numbers keypad 0 after keypad 9, so it needs its own line; keypad 5 gives 97 + 4 = 101.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
  if (key == SDLK_KP_0) return 96;
  for (const auto& [sdl, vk] : kKeys) {
    if (sdl == key) return vk;
  }
  return 0;
}

int SdlKeyFromVirtualKey(int vk) {
  if (vk >= 'A' && vk <= 'Z') return SDLK_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return vk;
  for (const auto& [sdl, code] : kKeys) {
    if (code == vk) return sdl;
  }
  // Keypad codes 96 to 105 end here too, as they have no way back.
  return 0;
}

// Each KMOD_ mask covers the left and right key; shift with alt gives 1 | 4 = 5.
int ShiftMaskFromSdl(int mod) {
  int mask = 0;
  if (mod & KMOD_SHIFT) mask |= 1;
  if (mod & KMOD_CTRL) mask |= 2;
  if (mod & KMOD_ALT) mask |= 4;
  return mask;
}

}  // namespace platform
