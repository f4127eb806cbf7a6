// The conversation list and the two-line system display.
#include "window/chat_list.h"

#include "platform/text/utf8.h"
#include "support/general_helpers.h"
#include "window/main_form.h"

namespace {

// Display columns of a conversation row.
constexpr std::int16_t kTalkColumns = 44;
// Characters of a line in a system list.
constexpr std::size_t kSystemLineChars = 45;

}  // namespace

void ShowChatLine(const std::string& line) {
  platform::ListBox& talk = MainForm().LstTalk;
  AddWrappedText(talk, line, kTalkColumns);
  if (talk.ListCount() > 0) talk.TopIndex = talk.ListCount() - 1;
}

void ShowSystemLine(const std::string& line) {
  MainFormWindow& form = MainForm();
  platform::ListBox& first = form.Sysmsg(0);
  platform::ListBox& second = form.Sysmsg(1);
  const std::string cut = platform::CharLeft(line, kSystemLineChars);
  if (second.ListCount() > 0) {
    const std::string older = second.List(0);
    first.Clear();
    first.AddItem(older);
    second.Clear();
    second.AddItem(cut);
  } else if (first.ListCount() > 0) {
    second.Clear();
    second.AddItem(cut);
  } else {
    first.Clear();
    first.AddItem(cut);
  }
}

void ShowSystemNotice(const std::string& line) {
  platform::ListBox& first = MainForm().Sysmsg(0);
  first.Clear();
  first.AddItem(line);
}
