// The chat input under the table view: its keys, the three ways a line is sent (Enter, the send
// button, a quick phrase), the directed-chat prefix that a click on the other player's avatar
// puts at the start of the input, and the 800 ms flood pause of the Enter key.
#pragma once

#include <cstdint>
#include <string>

class MainFormWindow;

// 16-bit boolean: Enter may send (-1); false for the 800 ms after an Enter. The start-up sets it
// true outside the offline test mode.
extern std::int16_t ChatAllowed;
// The prefix standing at the start of the input for a directed line, "" when there is none.
extern std::string DirectedPrefix;
// Seat byte of the addressed player (Players(1).Seat at the avatar click); 0 when none. A sent
// line leaves it as it is; the next avatar click or a prefix erase changes it.
extern std::int16_t DirectedTarget;
// The input without the old prefix while a prefix is being (re)placed; "" otherwise.
extern std::string DirectedRest;
// The input text saved when Backspace is pressed with the caret inside or right after the prefix.
extern std::string TextBeforeBackspace;
// 16-bit boolean: the next change of the input erases the whole prefix (set with
// TextBeforeBackspace, consumed by Chat_Change).
extern std::int16_t PrefixErasePending;

// Queues a chat line. `input` is the input box's text, where the directed test looks for the
// prefix; `line` is the text to send. A line from the input loses as many leading characters as
// the prefix has; a quick phrase (lineIsInput false) goes out whole. A plain line is
// "<own nickname>说道： <line>" to everyone; a directed line goes to DirectedTarget (byte 11) as
// the text alone, or, when the target seat is unknown (0), as "<own nickname>对<other>说 ：<line>".
// Afterwards the prefix is gone and the input is empty.
void SendChatText(const std::string& input, const std::string& line, bool lineIsInput);

// The send button of the button bar: sends the input's line with no flood pause and no spectator
// test (the button itself does nothing in the offline test mode). The input is emptied at once;
// an empty line or one that holds only the prefix sends nothing.
void SendChatFromButton();

// Any key clears a conversation list grown past 100 lines. Enter (not while watching) sends the
// line and starts the flood pause; within the pause a line is dropped with a notice. Backspace
// into the prefix arms the prefix erase, when the key will change the text.
void Chat_KeyPress(int& KeyAscii);
// Erases the whole prefix after a Backspace into it, keeping the rest of the text as it was
// before the key.
void Chat_Change();
// The boss key: F1 hides the player card and minimises the main window and the lobby window.
void Chat_KeyDown(int& KeyCode, int Shift);
// Ends the flood pause.
void TimerChat_Timer();
// A click on the other player's avatar (index 1, once logged in, with a known nickname) puts the
// prefix "你对<nickname>说 ：" at the start of the input, replacing an earlier one.
void Tou_Click(int Index);
// Hides the chat panel.
void LabelTalkClose_Click();

// Connects the chat input, the avatars' clicks, the chat panel's close label and TimerChat.
void BindChatInputHandlers(MainFormWindow& form);
