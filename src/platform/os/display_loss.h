// A lost connection to the X display (the server went away, the connection broke) ends the
// program through EndProgram, as every immediate end does, instead of Xlib's own exit: the
// end hooks run first (the socket sends what it holds).
#pragma once

namespace platform {

// The exit code of an end caused by the loss of the display.
inline constexpr int kDisplayLostExitCode = 1;

// Installs the handler of lost display connections (for every connection of the process);
// idempotent. Call after whatever else installs one (the video driver's start-up).
void EndProgramWhenDisplayIsLost();

}  // namespace platform
