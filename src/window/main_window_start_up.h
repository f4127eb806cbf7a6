// The main window's start-up: the load handler that does everything the client needs before
// the first frame (command line, single copy, lobby window, sounds, layout, login block and
// connection, showing the window, quick phrases, the second layout pass) and the resize handler
// that hands the screen over from the lobby. The boss key that hands it back is the chat
// input's (Chat_KeyDown).
#pragma once

#include <cstdint>
#include <string>

class MainFormWindow;

// The texts of the start-up's two refusals, both in a box titled StartUpWarningTitle.
inline constexpr const char* AlreadyRunningText = " Zekal已经运行！";
inline constexpr const char* StartFromLobbyText = "本游戏需从游戏大厅中启动！";
inline constexpr const char* StartUpWarningTitle = "警告";

// The load handler, in its order. Ends the program itself on a second copy, a missing lobby
// window (outside the offline test mode) or an empty command line.
void Form_Load();
// Does nothing.
void Form_Activate();
// Once the window is shown: unless it is being minimised, takes it out of the topmost band and
// minimises the lobby window. Before the window is shown (while the load handler lays it out)
// size changes do nothing.
void Form_Resize();
// The lock file whose holder is the running copy of the program: in the program folder, so a
// copy of the program in another folder is another program.
std::string SingleCopyLockPath();

// The end of the desktop session (a logout, SIGTERM, SIGHUP, Ctrl+C) unloads the main window, as
// the window system's close does, and so ends the program through its unload handler.
void UnloadOnSessionEnd();

// Connects the window's load, activate and resize handlers; the entry procedure does so before
// it loads the window.
void BindStartUpHandlers(MainFormWindow& form);
