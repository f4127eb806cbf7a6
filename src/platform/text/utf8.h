// Character counting for UTF-8 strings.
//
// Lengths, positions and cuts inside the program count characters, never bytes. A malformed
// byte counts as one character of its own, so every function here accepts any byte string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Byte length of the character that starts at s[pos] (1 for a malformed byte).
std::size_t Utf8CharBytes(std::string_view s, std::size_t pos);

// Number of characters in s.
std::size_t CharCount(std::string_view s);

// The first n characters of s.
std::string CharLeft(std::string_view s, std::size_t n);

// n characters of s from character index start (0-based); fewer at the end of s.
std::string CharMid(std::string_view s, std::size_t start, std::size_t n = std::string_view::npos);

// s split into its characters, each as its own UTF-8 string.
std::vector<std::string> SplitChars(std::string_view s);

// Decodes one character at s[pos]; a malformed byte gives U+FFFD.
char32_t DecodeUtf8Char(std::string_view s, std::size_t pos);

// Appends the UTF-8 form of code point c to out.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace platform
