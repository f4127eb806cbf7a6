// The line rules that the profile reader and writer share, so that a write finds the section and
// key a read would find.
//
// Lines are GBK bytes. A double-byte character is taken whole: its trail byte is never read as a
// bracket or folded as a letter, so two Chinese names differ wherever their characters do.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform::profile {

// Bytes of the character at pos: 2 for a GBK lead byte with a byte after it, else 1.
std::size_t CharLength(std::string_view s, std::size_t pos);

// The text without blanks, tabs and line-break characters at either end.
std::string_view Trim(std::string_view s);

// Equal names, ASCII letters compared without regard to case.
bool SameName(std::string_view a, std::string_view b);

// A header line "[name]" (blanks allowed around the line and the name; a missing "]" ends the
// name at the line's end): the trimmed name. Any other line: nothing.
std::optional<std::string_view> SectionName(std::string_view line);

// A key line "key=value" (any line with "=" that is not a header): the trimmed key, and in
// *value the trimmed text after the first "=". Any other line: nothing.
std::optional<std::string_view> KeyName(std::string_view line, std::string_view* value = nullptr);

// Position of the first c that is a character of its own (not a trail byte), or npos.
std::size_t FindChar(std::string_view s, char c);

}  // namespace platform::profile
