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

#include <map>
#include <string>
#include <string_view>

namespace platform {

std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t maxBytes);

// A profile file read and indexed once, for many lookups: Read gives what ReadProfileString gives
// for the same file and arguments, without reading the file again.
class ProfileFile {
 public:
  // Reads the file; one that cannot be read holds nothing, so every lookup gives the default.
  explicit ProfileFile(const std::string& path);

  std::string Read(std::string_view section, std::string_view key, std::string_view defaultValue,
                   std::size_t maxBytes) const;

 private:
  // Section name, folded, to key name, folded, to the key's raw value: the keys of the first
  // section of each name, the first key of each name within it.
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> sections_;
};

}  // namespace platform
