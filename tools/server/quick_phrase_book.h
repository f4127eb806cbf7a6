// The quick phrases of "chat.ini" as the server knows them, to mark a chat line that speaks one
// so that the receiving client plays its voice clip.
//
// The file is the client's own (GBK): section "chat" is the list with the voice letter "a",
// "chat1" the one with "b"; "num" counts the phrases and the keys 1..num hold them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/game_message.h"

struct QuickPhraseVoice {
  char letter = 'a';       // the list's letter in the clip's name
  std::uint8_t number = 0;  // the phrase's key, 1 on
};

class QuickPhraseBook {
 public:
  // Reads the two lists; false with `error` set when the file cannot be read.
  bool Load(const std::string& path, std::string& error);
  // Adds one phrase (UTF-8), for tests.
  void Add(char letter, std::uint8_t number, const std::string& phrase);

  // The voice of a received chat line: a line to everyone carries "nickname说道： phrase", a
  // directed line the phrase alone.
  std::optional<QuickPhraseVoice> VoiceOf(const GameMessage& chat) const;

  std::size_t Size() const { return phrases_.size(); }

 private:
  struct Phrase {
    QuickPhraseVoice voice;
    std::string text;  // UTF-8
  };
  std::vector<Phrase> phrases_;
};

// Marks the quick-phrase voice in a chat block to be relayed: byte 9 = 1, byte 13 the letter,
// byte 15 the number.
void MarkQuickPhrase(GameMessage& chat, const QuickPhraseVoice& voice);
