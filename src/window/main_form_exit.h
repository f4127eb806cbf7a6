// The main window's own ways out: Esc ends the main loop, and unloading the window ends the
// program at once.
#pragma once

class MainFormWindow;

// Keys that reach the window itself (no control has the focus): Esc (27) clears Running, so the
// main loop ends after the handler in progress; other keys do nothing.
void Form_KeyDown(int& KeyCode, int Shift);
// The window is unloaded (by the quit confirmation or the window system's close): the effect
// sound stops when sounds are on, the notice dialog and the reconnection window are unloaded,
// and the program ends at once; the main loop does not run again.
void Form_Unload(int& Cancel);

// Connects the window's key and unload handlers.
void BindMainFormExitHandlers(MainFormWindow& form);
