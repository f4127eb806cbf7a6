// The quick phrases: two lists of ready-made lines read once from "chat.ini" in the program
// folder.
//
// chat.ini, in GBK: section "chat" holds list 0, section "chat1" list 1; in each, "num" is the
// number of phrases and the keys "1" .. num are the phrases in list order.
#pragma once

#include <cstdint>
#include <string>

// Most phrases a list takes: a count above it is held to it.
inline constexpr std::int16_t kQuickPhraseCapacity = 32767;

// A phrase count as the file gives it: the leading decimal number of the text. No number, or a
// negative one, counts as 0; one above the lists' capacity is held to it.
std::int16_t QuickPhraseCount(const std::string& text);

// Start-up: fills both lists from "chat.ini" in the program folder when that file exists; then
// shows list 0 in front and hides list 1 behind it.
void LoadQuickPhrases();
