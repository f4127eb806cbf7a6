// The plain text fields of the session's blocks, besides GBK text: one byte per character
// (account names, codes, addresses) and double-byte-only fields (player-card texts).
#pragma once

#include <cstddef>
#include <string>

#include "session/game_message.h"

// Bytes first..last, one character each, ending at the first zero byte. These fields are ASCII;
// a byte of 0x80 or more reads as "?".
std::string ReadByteText(const GameMessage& msg, std::size_t first, std::size_t last);

// Bytes first..last as pairs, each pair one GBK character (there are no one-byte characters),
// ending at a pair whose first byte is zero. A pair that is no GBK character reads as "?".
std::string ReadDoubleByteText(const GameMessage& msg, std::size_t first, std::size_t last);
