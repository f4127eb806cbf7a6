// The quick-phrase lists, their panel and tabs.
#include "window/quick_phrases.h"

#include <cctype>
#include <cstdlib>

#include "shared/game_state.h"
#include "shared/rounding.h"
#include "shared/screen_scale.h"
#include "support/general_helpers.h"
#include "support/ini_file.h"
#include "support/picture_from_resources.h"
#include "window/chat_input.h"
#include "window/main_form.h"


namespace {

constexpr const char* kPhraseFile = "chat.ini";
// The sections of list 0 and list 1.
constexpr const char* kListSections[2] = {"chat", "chat1"};

// GIF ids of the tabs' pictures: [tab - 1][hover][small layout].
constexpr int kTabPictures[2][2][2] = {{{516, 520}, {518, 522}}, {{517, 521}, {519, 523}}};

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Gives the tab the picture when the resources hold it; otherwise it keeps the one it has.
void ShowTabPicture(platform::ImageBox& tab, int tabNumber, bool hover) {
  LoadResourcePicture(tab.Picture, "GIF", QuickPhraseTabPictureId(tabNumber, hover));
}

// Shows the panel on one list, in front of the other.
void OpenPhrasePanel(int shown) {
  MainFormWindow& form = MainForm();
  if (form.PicTalk.Visible) form.PicTalk.Visible = false;
  form.PicSmallWords.Visible = true;
  platform::ListBox& hidden = form.lstSmallWords(1 - shown);
  hidden.Visible = false;
  hidden.ZOrder(1);
  platform::ListBox& list = form.lstSmallWords(shown);
  list.Visible = true;
  list.ZOrder(0);
}

// Lights one tab and puts the other back to normal.
void LightTab(int tabNumber) {
  MainFormWindow& form = MainForm();
  std::int16_t& lit = tabNumber == 1 ? Word1Lit : Word2Lit;
  std::int16_t& other = tabNumber == 1 ? Word2Lit : Word1Lit;
  if (lit == 0) {
    lit = -1;
    ShowTabPicture(tabNumber == 1 ? form.imgword1 : form.imgword2, tabNumber, true);
  }
  if (other != 0) {
    ShowTabPicture(tabNumber == 1 ? form.imgword2 : form.imgword1, 3 - tabNumber, false);
    other = 0;
  }
}

}  // namespace

std::int16_t QuickPhraseCount(const std::string& text) {
  // The leading number: an optional sign, digits and a fraction.
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  const std::size_t digitsStart = end;
  while (end < text.size() && IsDigit(text[end])) ++end;
  bool anyDigit = end > digitsStart;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fractionStart = ++end;
    while (end < text.size() && IsDigit(text[end])) ++end;
    anyDigit = anyDigit || end > fractionStart;
  }
  if (!anyDigit) return 0;
  const double value = std::strtod(text.substr(0, end).c_str(), nullptr);
  // Rounding saturates at the 16-bit limits, the upper one being the lists' capacity.
  const std::int16_t count = rounding::RoundInt16(value);
  return count < 0 ? std::int16_t{0} : count;
}

int QuickPhraseTabPictureId(int tab, bool hover) {
  const int small = ScaleY != 1.0f ? 1 : 0;
  return kTabPictures[tab == 2 ? 1 : 0][hover ? 1 : 0][small];
}

void LoadQuickPhrases() {
  MainFormWindow& form = MainForm();
  const std::string path = AppPath + "/" + kPhraseFile;
  if (FileExists(path, kPhraseFile)) {
    classIniFile ini;
    ini.INIFileName(path);
    // Every key below comes from one reading of the file.
    ini.ReadWholeFile();
    std::int16_t counts[2];
    for (int k = 0; k < 2; ++k) counts[k] = QuickPhraseCount(ini.GetIniKey(kListSections[k], "num"));
    for (int k = 0; k < 2; ++k) {
      // A key between 1 and the count that is missing adds an empty line.
      for (int i = 1; i <= counts[k]; ++i) {
        form.lstSmallWords(k).AddItem(ini.GetIniKey(kListSections[k], std::to_string(i)));
      }
    }
  }
  form.lstSmallWords(0).Visible = true;
  form.lstSmallWords(1).Visible = false;
  form.lstSmallWords(0).ZOrder(0);
  form.lstSmallWords(1).ZOrder(1);
}

void RestoreQuickPhraseTabs() {
  MainFormWindow& form = MainForm();
  if (Word1Lit != 0) {
    ShowTabPicture(form.imgword1, 1, false);
    Word1Lit = 0;
  }
  if (Word2Lit != 0) {
    ShowTabPicture(form.imgword2, 2, false);
    Word2Lit = 0;
  }
}

void lstSmallWords_Click(int Index) {
  MainFormWindow& form = MainForm();
  platform::ListBox& list = form.lstSmallWords(Index);
  // The selection cleared below raises a click of its own, with no phrase.
  if (list.ListIndex < 0) return;
  const std::string phrase = list.Text();
  SendChatText(form.Chat.Text, phrase, false);
  form.PicSmallWords.Visible = false;
  // No phrase stays selected, so a click on the same phrase next time sends it again.
  list.ListIndex = -1;
}

void imgword1_Click() { OpenPhrasePanel(0); }
void imgword2_Click() { OpenPhrasePanel(1); }

void imgword1_MouseMove(int, int, float, float) { LightTab(1); }
void imgword2_MouseMove(int, int, float, float) { LightTab(2); }

void imgLocation_MouseMove(int, int, float, float) { RestoreQuickPhraseTabs(); }

void labSmallwords_Click() { MainForm().PicSmallWords.Visible = false; }

void BindQuickPhraseHandlers(MainFormWindow& form) {
  form.lstSmallWords.Click = lstSmallWords_Click;
  form.imgword1.Click = imgword1_Click;
  form.imgword2.Click = imgword2_Click;
  form.imgword1.MouseMove = imgword1_MouseMove;
  form.imgword2.MouseMove = imgword2_MouseMove;
  form.imgLocation.MouseMove = imgLocation_MouseMove;
  form.labSmallwords.Click = labSmallwords_Click;
}
