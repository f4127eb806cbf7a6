// The sample quick phrases: the file "chat.ini" and the voice clip of each phrase.
#pragma once

#include <string>
#include <vector>

namespace resgen {

struct PhraseList {
  std::string section;  // "chat" for the first list, "chat1" for the second
  char voiceLetter;     // the letter that names the list's voice clips
  std::vector<std::string> phrases;  // UTF-8, in list order (keys 1, 2, ...)
};

// The two lists of the sample "chat.ini".
const std::vector<PhraseList>& QuickPhraseLists();

// Writes "chat.ini" in GBK: per list its section with "num" and the keys 1..num. False when the
// file cannot be written or a phrase has a character GBK cannot hold.
bool WriteChatIni(const std::string& path);

// Speaks every phrase in Mandarin with espeak-ng into the folder, once for each of the voices a
// player can be given: "v27" + tag (10, 20, 30, 40) + sex (0 woman, 1 man) + voice set (2 woman,
// 3 man) + the list's letter + the phrase's key + ".wav", for example "v271002a1.wav", and each
// again under voice set 0 (a voice not yet handed out by the table). False when a clip cannot be
// made.
bool WriteVoiceClips(const std::string& folder, const std::string& espeak);

}  // namespace resgen
