// Reading values from profile (INI) files: sections in square brackets, key=value lines.
//
// Contract (the behaviour of the desktop profile functions that callers rely on):
// - Section and key names are matched without regard to ASCII case, after trimming blanks; a
//   double-byte character is compared whole (platform/os/profile_syntax.h).
// - The first section of the name holds the key; within it the first matching key wins.
// - A missing file, section or key gives the default.
// - The value is trimmed of blanks and tabs at both ends; one pair of matching quotes around the
//   whole value is removed.
// - The value is cut to at most maxBytes - 1 bytes, never inside a double-byte character.
// The file is read as raw bytes (GBK); names and values are passed in the file's encoding.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t maxBytes);

}  // namespace platform
