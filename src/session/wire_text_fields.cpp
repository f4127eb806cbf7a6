// One-byte and double-byte text fields.
#include "session/wire_text_fields.h"

#include <string_view>

#include "platform/text/gbk.h"

// Both readers stop at the field's end, the block's end or a zero, whichever comes first.
std::string ReadByteText(const GameMessage& msg, std::size_t first, std::size_t last) {
  std::string text;
  for (std::size_t pos = first; pos <= last && pos < GameMessageSize && msg[pos] != 0; ++pos) {
    text += msg[pos] < 0x80 ? static_cast<char>(msg[pos]) : '?';
  }
  return text;
}

std::string ReadDoubleByteText(const GameMessage& msg, std::size_t first, std::size_t last) {
  std::string text;
  // Both bytes must lie in the field, so an odd last byte is dropped: 10..14 yields the pairs at
  // 10 and 12.
  for (std::size_t pos = first; pos + 1 <= last && pos + 1 < GameMessageSize && msg[pos] != 0; pos += 2) {
    if (msg[pos] < 0x81) {
      // One mark replaces the whole pair, keeping later pairs aligned.
      text += '?';
      continue;
    }
    const char pair[2] = {static_cast<char>(msg[pos]), static_cast<char>(msg[pos + 1])};
    text += platform::DecodeGbk(std::string_view(pair, 2));
  }
  return text;
}
