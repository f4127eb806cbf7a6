// The chat input's handlers and the composition of a chat line.
#include "window/chat_input.h"

#include "platform/text/utf8.h"
#include "platform/ui/key_codes.h"
#include "session/outgoing_messages.h"
#include "session/queue_message.h"
#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/session_state.h"
#include "support/general_helpers.h"
#include "window/main_form.h"

std::int16_t ChatAllowed = 0;
std::string DirectedPrefix;
std::int16_t DirectedTarget = 0;
std::string DirectedRest;
std::string TextBeforeBackspace;
std::int16_t PrefixErasePending = 0;

namespace {

// The conversation list is emptied on the next key once it holds more lines than this.
constexpr int kMaxTalkLines = 100;
constexpr const char* kTooFastNotice = "（发送消息太快！）";

std::size_t Chars(const std::string& s) { return platform::CharCount(s); }

// The text without blanks at either end (tabs and other characters stay).
std::string TrimBlanks(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// True when the line holds nothing to send: empty, or only the prefix with blanks around it.
bool NothingToSend(const std::string& text) { return text.empty() || TrimBlanks(text) == DirectedPrefix; }

}  // namespace

void SendChatText(const std::string& input, const std::string& line, bool lineIsInput) {
  MainFormWindow& form = MainForm();
  const std::string& ownNickname = PlayerInfo[0].Nickname;
  std::uint8_t toSeat = 0;
  // A line is directed while the prefix stands in the input.
  if (DirectedPrefix.empty() || input.find(DirectedPrefix) == std::string::npos) {
    PendingChatText = ownNickname + "说道： " + line;
  } else {
    // The prefix stands at the start unless the player typed before it.
    const std::string rest = lineIsInput ? platform::CharMid(line, Chars(DirectedPrefix)) : line;
    toSeat = static_cast<std::uint8_t>(DirectedTarget);
    if (DirectedTarget == 0) {
      // No seat to address: the line names both players itself, "A对B说 ：text".
      PendingChatText = ownNickname + platform::CharMid(DirectedPrefix, 1) + rest;
    } else {
      // Each receiving client builds the shown line from the sender and target seats.
      PendingChatText = rest;
    }
  }
  DirectedPrefix.clear();
  form.Chat.Text = "";
  GameMessage msg = ChatBlock(toSeat);
  QueueMessage(msg);
}

void SendChatFromButton() {
  MainFormWindow& form = MainForm();
  const std::string text = form.Chat.Text;
  form.Chat.Text = "";
  // The prefix stays set although the input no longer shows it.
  if (NothingToSend(text)) return;
  SendChatText(text, text, true);
}

void Chat_KeyPress(int& KeyAscii) {
  MainFormWindow& form = MainForm();
  if (form.LstTalk.ListCount() > kMaxTalkLines) form.LstTalk.Clear();

  if (KeyAscii == platform::vbKeyReturn && SpectatorMode == 0) {
    const std::string text = form.Chat.Text;
    if (ChatAllowed != 0) {
      // The pause starts with every Enter, even one that sends nothing.
      ChatAllowed = 0;
      form.TimerChat.SetEnabled(true);
      if (NothingToSend(text)) return;
      SendChatText(text, text, true);
    } else if (!text.empty()) {
      // Within the pause the line is dropped, with a notice scrolled to the top of the list.
      form.LstTalk.AddItem(kTooFastNotice);
      form.Chat.Text = "";
      form.LstTalk.TopIndex = form.LstTalk.ListCount() - 1;
    }
    return;
  }

  if (KeyAscii == platform::vbKeyBack && !DirectedPrefix.empty()) {
    TextBeforeBackspace = form.Chat.Text;
    // Only a key that deletes a character changes the text: with nothing before the caret no
    // change follows, and an armed erase would wipe the prefix at some later keystroke.
    const int caret = form.Chat.SelStart;
    const bool deletes = caret > 0 && !form.Chat.Locked;
    if (deletes && caret <= static_cast<int>(Chars(DirectedPrefix))) PrefixErasePending = -1;
  }
}

void Chat_Change() {
  if (PrefixErasePending == 0) return;
  MainFormWindow& form = MainForm();
  // Cleared first, so the change the assignment below causes does nothing.
  PrefixErasePending = 0;
  form.Chat.Text = platform::CharMid(TextBeforeBackspace, Chars(DirectedPrefix));
  DirectedPrefix.clear();
  DirectedRest.clear();
  DirectedTarget = 0;
  form.Chat.SelStart = static_cast<int>(Chars(form.Chat.Text));
}

void Chat_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode != platform::vbKeyF1) return;
  MainFormWindow& form = MainForm();
  form.PicInformation.Visible = false;
  form.WindowState = platform::vbMinimized;
  MinimizeLobbyWindow();
}

void TimerChat_Timer() {
  MainForm().TimerChat.SetEnabled(false);
  ChatAllowed = -1;
}

void Tou_Click(int Index) {
  if (LoginOk == 0 || Index != 1) return;
  const PlayerInfoRecord& card = PlayerInfo[1];
  if (card.Nickname.empty()) return;
  MainFormWindow& form = MainForm();
  const std::string prefix = "你对" + card.Nickname + "说 ：";
  DirectedRest = form.Chat.Text;
  DirectedTarget = Players[1].Seat;
  // An earlier prefix in the input gives way to the new one.
  if (!DirectedRest.empty() && DirectedRest.find(DirectedPrefix) != std::string::npos) {
    DirectedRest = platform::CharMid(DirectedRest, Chars(DirectedPrefix));
  }
  DirectedPrefix = prefix;
  form.Chat.Text = prefix + DirectedRest;
  form.Chat.SelStart = static_cast<int>(Chars(form.Chat.Text));
  form.Chat.SetFocus();
}

void LabelTalkClose_Click() { MainForm().PicTalk.Visible = false; }

void BindChatInputHandlers(MainFormWindow& form) {
  form.Chat.KeyPress = Chat_KeyPress;
  form.Chat.Change = Chat_Change;
  form.Chat.KeyDown = Chat_KeyDown;
  form.TimerChat.OnTimer = TimerChat_Timer;
  form.Tou.Click = Tou_Click;
  form.LabelTalkClose.Click = LabelTalkClose_Click;
}
