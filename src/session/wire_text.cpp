// GBK text fields of game messages.
#include "session/wire_text.h"

#include "platform/text/gbk.h"
#include "platform/text/utf8.h"

namespace {

// One GBK character (one or two bytes) as UTF-8; anything that is not exactly one character of
// the code page becomes "?".
std::string DecodeOneCharacter(std::string_view gbk) {
  std::string utf8 = platform::DecodeGbk(gbk);
  if (platform::CharCount(utf8) != 1) return "?";
  return utf8;
}

}  // namespace

std::size_t WriteGbkText(std::uint8_t* dest, std::size_t room, std::string_view text) {
  std::size_t written = 0;
  for (const std::string& ch : platform::SplitChars(text)) {
    const std::string gbk = platform::EncodeGbk(ch);
    // The whole character is measured before any byte is written, so a double-byte character is
    // never cut in half. With room 3 and two double-byte characters, only the first is written and
    // 2 is returned.
    if (written + gbk.size() > room) break;
    for (char byte : gbk) dest[written++] = static_cast<std::uint8_t>(byte);
  }
  return written;
}

std::string DecodeGbkField(const GameMessage& msg, std::size_t first, std::size_t last, LastLeadByte rule) {
  std::string text;
  // Keeps each read at pos inside the block, even when the field is said to end beyond it.
  if (last >= GameMessageSize) last = GameMessageSize - 1;
  std::size_t pos = first;
  while (pos <= last && msg[pos] != 0) {
    const std::uint8_t byte = msg[pos];
    const char lead = static_cast<char>(byte);
    if (byte < 0x80) {
      text += lead;
      pos += 1;
    } else if (pos + 1 >= GameMessageSize || (pos == last && rule == LastLeadByte::StandsAlone)) {
      // A lead byte in the block's final position has no partner, so it is decoded alone under
      // either rule.
      text += DecodeOneCharacter(std::string_view(&lead, 1));
      pos += 1;
    } else {
      // The second byte may lie at last + 1, and a zero there joins the pair instead of ending the
      // text.
      const char pair[2] = {lead, static_cast<char>(msg[pos + 1])};
      text += DecodeOneCharacter(std::string_view(pair, 2));
      pos += 2;
    }
  }
  return text;
}
