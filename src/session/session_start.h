// The session's steps of the main window's start-up, after the test-mode, single-copy and lobby
// checks and the layout: the command line read into its fields (SpectatorMode included), the
// location caption shown, the connecting line, the login block built and the connection started,
// directly or through the SOCKS5 proxy. `trimmed` is the command line without blanks at either
// end, not empty and not the test-mode form. The secrets have left the argument vector before
// (KeepProgramArguments).
#pragma once

#include <string>

void StartSessionFromCommandLine(const std::string& trimmed);

// The Location label: the location text at 10 points (8 in the small layout), 2 points less
// for a text of more than 10 characters.
void ShowLocationText();
