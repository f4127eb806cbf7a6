// The GBK (code page 936) codec.
//
// Strings inside the program are UTF-8; GBK is used only where bytes leave or enter the program
// (the wire, chat.ini, the history file). Both directions convert one character at a time, so a
// character that has no counterpart becomes a single "?" and never disturbs its neighbours.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 to GBK: ASCII stays one byte, a Chinese character becomes two bytes, a character that
// code page 936 cannot hold (an emoji, say) or a malformed UTF-8 byte becomes "?".
std::string EncodeGbk(std::string_view utf8);

// GBK to UTF-8: a byte below 0x80 is ASCII; a lead byte 0x81..0xFE with its trail byte is one
// character; any byte or pair that code page 936 does not define becomes "?".
std::string DecodeGbk(std::string_view gbk);

// Number of GBK bytes one UTF-8 character takes (1 or 2; "?" counts 1).
std::size_t GbkByteLength(std::string_view utf8);

}  // namespace platform
