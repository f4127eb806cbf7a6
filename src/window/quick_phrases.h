// The quick phrases: two lists of ready-made lines read once from "chat.ini" in the program
// folder, a panel that shows one of them, the two tabs that open it, and the one-click send.
//
// chat.ini, in GBK: section "chat" holds list 0, section "chat1" list 1; in each, "num" is the
// number of phrases and the keys "1" .. num are the phrases in list order.
#pragma once

#include <cstdint>
#include <string>

#include "shared/window_state.h"

class MainFormWindow;

// Whether a tab shows its hover picture: Word1Lit and Word2Lit of the shared window state, cleared
// by the hover-outs of the tabs' neighbours, the window background and the table view
// (RestoreQuickPhraseTabs).

// Most phrases a list takes: a count above it is held to it.
inline constexpr std::int16_t kQuickPhraseCapacity = 32767;

// A phrase count as the file gives it: the leading decimal number of the text, rounded to the
// nearest integer (halves to even). No number, or a negative one, counts as 0; one above the
// lists' capacity is held to it.
std::int16_t QuickPhraseCount(const std::string& text);

// The GIF resource id of a tab's picture: tab 1 or 2, normal or hover, in the layout in force
// (the small layout's pictures when ScaleY is not 1).
int QuickPhraseTabPictureId(int tab, bool hover);

// Start-up: fills both lists from "chat.ini" in the program folder when that file exists,
// reading the file once; then shows list 0 in front and hides list 1 behind it.
void LoadQuickPhrases();

// Gives each lit tab its normal picture and clears its flag.
void RestoreQuickPhraseTabs();

// A click on a phrase sends it at once, directed when the prefix stands in the input; whatever
// was typed is discarded and the panel closes.
void lstSmallWords_Click(int Index);
// The tabs open the quick-phrase panel on list 0 or list 1, closing the chat panel.
void imgword1_Click();
void imgword2_Click();
// Hover over a tab: it lights up and the other tab goes back to normal.
void imgword1_MouseMove(int Button, int Shift, float X, float Y);
void imgword2_MouseMove(int Button, int Shift, float X, float Y);
// The location image beside the tabs restores them.
void imgLocation_MouseMove(int Button, int Shift, float X, float Y);
// Hides the quick-phrase panel.
void labSmallwords_Click();

// Connects the phrase lists, the tabs, the location image and the panel's close label.
void BindQuickPhraseHandlers(MainFormWindow& form);
