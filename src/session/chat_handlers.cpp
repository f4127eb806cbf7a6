// Type 19, a chat line of the table: a system line, a line to everybody or a directed line, with
// the voice of the other player's quick phrase.
#include "session/chat_handlers.h"

#include <cstddef>
#include <string>

#include "session/seats.h"
#include "session/session_log.h"
#include "session/session_timer.h"
#include "session/wire_text.h"
#include "shared/game_state.h"
#include "shared/players.h"
#include "support/general_helpers.h"
#include "support/sound.h"
#include "window/chat_list.h"

namespace {

constexpr std::size_t kSenderSeat = 6;
constexpr std::size_t kHasVoice = 9;
constexpr std::size_t kAddressedSeat = 11;
constexpr std::size_t kVoiceLetter = 13;
constexpr std::size_t kVoiceNumber = 15;
constexpr std::size_t kTextFirst = 16, kTextLast = 215;

// The own side's name in a line shown to this client.
constexpr const char* kYou = "你";
// The toggles of the chat button's picture when the other player writes.
constexpr std::int16_t kBlinkToggles = 8;

// A voice file letter is one letter or digit; anything else names no clip.
bool IsVoiceLetter(std::uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Every occurrence of name in line replaced by "你"; an empty name replaces nothing.
std::string ReplaceOwnName(std::string line, const std::string& name) {
  if (name.empty()) return line;
  const std::string you = kYou;
  for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + you.size())) {
    line.replace(at, name.size(), you);
  }
  return line;
}

// The other player's quick phrase is heard: its clip from the program folder, named from the
// card's voice fields and the block's letter and number.
void PlayQuickPhraseVoice(const GameMessage& msg, const PlayerInfoRecord& card) {
  if (!IsVoiceLetter(msg[kVoiceLetter])) {
    SessionLog("a quick phrase names no voice clip (letter byte " + std::to_string(msg[kVoiceLetter]) + ")");
    return;
  }
  if (SoundOn == 0) return;
  const std::string file = "v" + card.VoiceCode + card.VoiceTag + std::to_string(card.Sex) +
                           std::to_string(card.VoiceSet) + static_cast<char>(msg[kVoiceLetter]) +
                           std::to_string(msg[kVoiceNumber]) + ".wav";
  StopEffectSound();
  PlayEffectSound(AppPath + "/" + file, 0);
  SetSoundVolume(FullSoundVolume);
  SessionLog("voice clip " + file + (FileExists(AppPath + "/" + file, file) ? " played" : " missing: nothing played"));
}

}  // namespace

void OnChatMessage(const GameMessage& msg) {
  const std::string text = DecodeGbkField(msg, kTextFirst, kTextLast, LastLeadByte::PairsWithNextByte);
  std::string line;
  int s = 0;
  std::string what = "system line";
  if ((msg[kSenderSeat] & 15) == 0) {
    line = text;
  } else {
    s = RelativeSeat(msg[kSenderSeat]);
    const int t = msg[kAddressedSeat] != 0 ? RelativeSeat(msg[kAddressedSeat]) : 0;
    if (s == NoRelativeSeat || t == NoRelativeSeat) {
      SessionLog("chat line from seat " + std::to_string(msg[kSenderSeat]) + " to seat " +
                 std::to_string(msg[kAddressedSeat]) + " names no side of this table; ignored");
      return;
    }
    const PlayerInfoRecord& sender = PlayerInfo[static_cast<std::size_t>(s)];
    if (msg[kHasVoice] == 1 && s != 0) PlayQuickPhraseVoice(msg, sender);
    if (msg[kAddressedSeat] != 0) {
      const std::string from = s == 0 ? kYou : sender.Nickname;
      const std::string to = t == 0 ? kYou : PlayerInfo[static_cast<std::size_t>(t)].Nickname;
      line = from + "对" + to + "说道： " + text;
      what = "directed line from side " + std::to_string(s);
    } else {
      line = s == 0 ? ReplaceOwnName(text, PlayerInfo[0].Nickname) : text;
      what = "line to everybody from side " + std::to_string(s);
    }
    line = FilterBadWords(line);
  }
  ShowChatLine(line);
  ShowSystemLine(line);
  if (s == 1) {
    BlinkCount = kBlinkToggles;
    BlinkTicks = 0;
    BlinkButtonOn = -1;
  }
  SessionLog("chat " + what + " shown");
}
