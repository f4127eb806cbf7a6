// The lines the table shows in writing: the conversation list under the table view and the two
// one-line system message lists above it.
#pragma once

#include <string>

// Adds a line to the conversation list (LstTalk), wrapped to rows of 44 display columns, and
// scrolls the list so that its last row is at the top.
void ShowChatLine(const std::string& line);

// Shows a line, cut to its first 45 characters, in the two-line display of the system message
// lists: below the line shown when there is one (an older second line moves up), else alone in
// the first list.
void ShowSystemLine(const std::string& line);

// Shows a notice alone in the first system message list (the second keeps its line).
void ShowSystemNotice(const std::string& line);
