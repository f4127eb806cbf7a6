// Virtual-key codes of the keyboard, as the game code compares them.
#pragma once

namespace platform {

constexpr int vbKeyBack = 8;
constexpr int vbKeyTab = 9;
constexpr int vbKeyReturn = 13;
constexpr int vbKeyShift = 16;
constexpr int vbKeyControl = 17;
constexpr int vbKeyMenu = 18;
constexpr int vbKeyEscape = 27;
constexpr int vbKeySpace = 32;
constexpr int vbKeyPageUp = 33;
constexpr int vbKeyPageDown = 34;
constexpr int vbKeyEnd = 35;
constexpr int vbKeyHome = 36;
constexpr int vbKeyLeft = 37;
constexpr int vbKeyUp = 38;
constexpr int vbKeyRight = 39;
constexpr int vbKeyDown = 40;
constexpr int vbKeyInsert = 45;
constexpr int vbKeyDelete = 46;
constexpr int vbKeyF1 = 112;
constexpr int vbKeyF2 = 113;

// The virtual-key code of an SDL key symbol (SDL_Keycode); 0 for a key without one.
int VirtualKeyFromSdl(int sdlKeycode);
// The SDL key symbol of a virtual-key code (for tests that type keys); 0 when none.
int SdlKeyFromVirtualKey(int virtualKey);
// The shift mask (1 shift, 2 control, 4 alt) of SDL key modifiers.
int ShiftMaskFromSdl(int sdlModifiers);

}  // namespace platform
