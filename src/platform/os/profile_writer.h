// Writing values into profile (INI) files: sections in square brackets, key=value lines.
//
// Contract (the behaviour of the desktop profile write function):
// - Sections and keys are found as ReadProfileString finds them: names matched without regard to
//   ASCII case after trimming blanks, the first section of the name, the first key within it.
// - A value replaces the key's line in place ("key=value", the key spelt as the file spells it).
//   A new key goes after the last key line of its section, ahead of the blank lines that follow
//   it; a missing section is appended at the end of the file; a missing file is created.
// - No value deletes the key's line. No key deletes the section: its header and every line up to
//   the next section.
// - Every other line, comment and line break stays as it was. New lines take the line break of
//   the file's first line ("\r\n" in a file that has none).
// - Names and values are bytes in the file's encoding (GBK), written as given. A name or value
//   that would break the line structure (a line break, "]" in a section name, "=" in a key or a
//   key that starts with "[") is refused.
// - The new content goes to a temporary file in the same folder, which then replaces the old
//   file, so a failure never leaves a half-written file. False on failure or refused input, with
//   the file as it was. Deleting what is not there changes nothing and succeeds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

bool WriteProfileString(const std::string& path, std::string_view section, std::optional<std::string_view> key,
                        std::optional<std::string_view> value);

}  // namespace platform
