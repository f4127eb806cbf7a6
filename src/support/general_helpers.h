// General helpers shared by the whole client: the lobby window, waits, wrapped list rows,
// the double-byte test, seat indices, the chat word filter and a file test. They keep no state
// of their own, apart from the word filter's configured names, read once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/lobby_link.h"

namespace platform {
class ListBox;
}

// The caption by which the lobby window is found.
inline constexpr const char* LobbyWindowTitle = "Morvale";

// The lobby window's handle, looked up by its caption now; 0 when there is none.
platform::LobbyWindowId FindLobbyWindow();

// Unless TestMode is 1: sends the lobby window the restore (minimise) system command; ends the
// program at once, without a message, when the window does not exist.
void RestoreLobbyWindow();
void MinimizeLobbyWindow();

// Blocks for seconds x 1000 milliseconds, rounded; no events run meanwhile. On the virtual
// clock of the tests the clock moves on instead.
void SleepSeconds(float seconds);
// Runs events in a loop until more than the given number of seconds have passed.
void WaitSeconds(float seconds);

// The rows AddWrappedText adds for a text and a width in display columns.
std::vector<std::string> WrapListText(const std::string& text, std::int16_t width);
// Adds the text to the list as one or more rows of about width display columns.
void AddWrappedText(platform::ListBox& list, const std::string& text, std::int16_t width);

// True when the first character of s is a single byte in the GBK code page (false for "").
bool IsSingleByteChar(const std::string& s);

// The position of the seat bit: 1, 2, 4, 8 give 0, 1, 2, 3; 0 and 1 give 0.
std::uint8_t SeatIndexFromMask(std::int16_t mask);

// Removes the filtered words from a chat text.
std::string FilterBadWords(const std::string& text);
// Reads the four configured names of the word filter from a file of one name a line (UTF-8, a
// byte-order mark allowed): the first four names, trimmed of blanks; a missing file or a blank
// line gives no entry. Called by FilterBadWords with AppPath + "/wordfilter.txt" when no names
// were loaded yet.
void LoadWordFilterNames(const std::string& path);

// True when the first directory entry that matches path (normal files only; "*" and "?" match
// as wildcards in the last part) is named exactly fileName.
bool FileExists(const std::string& path, const std::string& fileName);
