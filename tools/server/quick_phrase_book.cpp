// Reading the quick phrases and finding the one a chat line speaks.
#include "quick_phrase_book.h"

#include <fstream>

#include "session/wire_text.h"
#include "support/ini_file.h"
#include "window/quick_phrases.h"

namespace {

constexpr std::size_t kChatTextFirst = 16;
// Inclusive: the text field is the 200 bytes 16..215, the same stretch SystemChatMessage fills.
constexpr std::size_t kChatTextLast = 215;
constexpr std::size_t kVoiceFlagOffset = 9;
constexpr std::size_t kVoiceLetterOffset = 13;
constexpr std::size_t kVoiceNumberOffset = 15;
// The separator of the speaker's name and the line on a line to everyone.
constexpr const char* kSaidMark = "说道： ";
// A clip's number is one byte.
constexpr int kMostPhrases = 255;

}  // namespace

// Phrases are appended to what the book already holds, "chat" before "chat1"; VoiceOf depends on
// that order when a phrase stands in both lists.
bool QuickPhraseBook::Load(const std::string& path, std::string& error) {
  // Opened just to see whether the file can be read, since the calls on the reader below hand back
  // no result to test.
  if (!std::ifstream(path)) {
    error = "cannot read the quick phrases " + path;
    return false;
  }
  classIniFile ini;
  ini.INIFileName(path);
  ini.ReadWholeFile();
  const struct {
    const char* section;
    char letter;
  } lists[] = {{"chat", 'a'}, {"chat1", 'b'}};
  for (const auto& list : lists) {
    // The cap keeps the cast to one byte exact: 256 would turn into 0.
    const int count = std::min<int>(QuickPhraseCount(ini.GetIniKey(list.section, "num")), kMostPhrases);
    for (int i = 1; i <= count; ++i) {
      const std::string text = ini.GetIniKey(list.section, std::to_string(i));
      // An empty key is skipped without renumbering: if key 2 is empty, the phrase of key 3 still
      // gets number 3.
      if (!text.empty()) Add(list.letter, static_cast<std::uint8_t>(i), text);
    }
  }
  return true;
}

void QuickPhraseBook::Add(char letter, std::uint8_t number, const std::string& phrase) {
  phrases_.push_back({{letter, number}, phrase});
}

std::optional<QuickPhraseVoice> QuickPhraseBook::VoiceOf(const GameMessage& chat) const {
  std::string text = DecodeGbkField(chat, kChatTextFirst, kChatTextLast, LastLeadByte::PairsWithNextByte);
  // Byte 11 at zero marks a line to everyone, where the phrase follows the speaker's name; without
  // the separator there is nothing to compare.
  if (chat[11] == 0) {
    const std::size_t mark = text.find(kSaidMark);
    if (mark == std::string::npos) return std::nullopt;
    text = text.substr(mark + std::string(kSaidMark).size());
  }
  // The whole text must equal the phrase, and the first match wins, so a phrase in both lists gets
  // the letter "a".
  for (const Phrase& p : phrases_)
    if (p.text == text) return p.voice;
  return std::nullopt;
}

void MarkQuickPhrase(GameMessage& chat, const QuickPhraseVoice& voice) {
  chat[kVoiceFlagOffset] = 1;
  chat[kVoiceLetterOffset] = static_cast<std::uint8_t>(voice.letter);
  chat[kVoiceNumberOffset] = voice.number;
}
