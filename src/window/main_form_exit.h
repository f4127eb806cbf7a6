// The main window's way out: unloading the window ends the program at once.
#pragma once

class MainFormWindow;

// The window is unloaded (by the quit confirmation, the window system's close or the end of the
// main loop): the effect sound stops when sounds are on, the notice dialog and the reconnection
// window are unloaded, and the program ends at once; the main loop does not run again.
void Form_Unload(int& Cancel);

// Connects the window's unload handler.
void BindMainFormExitHandlers(MainFormWindow& form);
