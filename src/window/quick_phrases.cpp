// Reading the quick-phrase lists at start-up.
#include "window/quick_phrases.h"

#include <cctype>

#include "shared/game_state.h"
#include "support/general_helpers.h"
#include "support/ini_file.h"
#include "window/main_form.h"

namespace {

constexpr const char* kPhraseFile = "chat.ini";
constexpr const char* kSections[2] = {"chat", "chat1"};

}  // namespace

std::int16_t QuickPhraseCount(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') return 0;
    ++i;
  }
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kQuickPhraseCapacity) return kQuickPhraseCapacity;
  }
  return static_cast<std::int16_t>(value);
}

void LoadQuickPhrases() {
  MainFormWindow& form = MainForm();
  if (FileExists(AppPath + "/" + kPhraseFile, kPhraseFile)) {
    classIniFile ini;
    ini.SetIniPath(AppPath, kPhraseFile);
    const std::int16_t counts[2] = {QuickPhraseCount(ini.GetIniKey(kSections[0], "num")),
                                    QuickPhraseCount(ini.GetIniKey(kSections[1], "num"))};
    for (int list = 0; list < 2; ++list) {
      for (int i = 1; i <= counts[list]; ++i) {
        form.lstSmallWords(list).AddItem(ini.GetIniKey(kSections[list], std::to_string(i)));
      }
    }
  }
  form.lstSmallWords(0).Visible = true;
  form.lstSmallWords(1).Visible = false;
  form.lstSmallWords(0).ZOrder(0);
  form.lstSmallWords(1).ZOrder(1);
}
