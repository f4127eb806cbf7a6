// Text on the wire: GBK (code page 936) bytes without a terminator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "session/game_message.h"

// Writes text (UTF-8) as GBK from dest on, at most room bytes: a one-byte character as its byte,
// a double-byte character lead byte first, a character GBK cannot hold as "?". A character that
// would not fit whole is left out with all that follows. Returns the bytes written.
std::size_t WriteGbkText(std::uint8_t* dest, std::size_t room, std::string_view text);

// What a lead byte (0x80 or more) at a field's last offset does.
enum class LastLeadByte {
  PairsWithNextByte,  // taken with the byte after the field (chat text)
  StandsAlone,        // decoded alone as a one-byte code (player-card texts)
};

// Decodes the text field first..last of a received block, to UTF-8. The scan stops after the
// last offset or at the first zero byte; a byte below 0x80 is one character, a byte of 0x80 or
// more forms one double-byte character with the byte after it. A pair or byte that GBK does not
// define becomes "?".
std::string DecodeGbkField(const GameMessage& msg, std::size_t first, std::size_t last, LastLeadByte rule);
