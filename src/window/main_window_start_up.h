// The main window's start-up: the load handler that does everything the client needs before
// the first frame (command line, single copy, lobby window, sounds, layout, login block and
// connection, showing the window, quick phrases, the second layout pass), the resize handler
// that hands the screen over from the lobby, and the boss key of the chat input.
#pragma once

#include <cstdint>
#include <string>

class MainFormWindow;

// The texts of the start-up's two refusals, both in a box titled StartUpWarningTitle.
inline constexpr const char* AlreadyRunningText = " Zekal已经运行！";
inline constexpr const char* StartFromLobbyText = "本游戏需从游戏大厅中启动！";
inline constexpr const char* StartUpWarningTitle = "警告";
// The first system line while the connection is made.
inline constexpr const char* ConnectingText = "正在连接服务器...";

// The load handler, in its order. Ends the program itself on a second copy, a missing lobby
// window (outside the offline test mode) or an empty command line.
void Form_Load();
// Does nothing.
void Form_Activate();
// Once the window is shown: unless it is being minimised, takes it out of the topmost band and
// minimises the lobby window. Before the window is shown (while the load handler lays it out)
// size changes do nothing.
void Form_Resize();
// The boss key: F1 hides the player card and minimises the main window and the lobby window;
// other keys are left to the chat input's own handlers.
void Chat_KeyDown(int& KeyCode, int Shift);

// The background track of the start-up, 1, 2 or 3, from the draws r1 and r2 in [0, 1); r2 is
// drawn only when r1 is above 0.5. 1, 2 and 3 come with the chances 0.65, 0.15 and 0.20.
int ChooseBackgroundTrack(double r1, double r2);

// The location caption and its font size: 10 points (8 in the small layout), 2 points less
// again when the text is longer than 10 characters.
void ShowLocationText(const std::string& text);

// The lock file whose holder is the running copy of the program: in the program folder, so a
// copy of the program in another folder is another program.
std::string SingleCopyLockPath();

// The end of the desktop session (a logout, SIGTERM, SIGHUP, Ctrl+C) unloads the main window, as
// the window system's close does, and so ends the program through its unload handler.
void UnloadOnSessionEnd();

// Connects the window's load, activate and resize handlers; the entry procedure does so before
// it loads the window.
void BindStartUpHandlers(MainFormWindow& form);
