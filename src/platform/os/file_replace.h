// Replacing a file's whole content without ever leaving it half written.
//
// Contract:
// - The bytes go to a temporary file in the same folder, which is flushed to the disk and then
//   renamed over the file in one step. A write that fails part way (a full disk, a file-size
//   limit) leaves the old file exactly as it was, and the temporary file is removed.
// - A link is written through: the file it names is replaced and the link stays a link.
// - A replaced file keeps its permissions; a new file gets rw-r--r--.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The file a write to path replaces: the file a link names, else path itself.
std::string FileWriteTarget(const std::string& path);

// Puts bytes in place of the file's content (creating it when missing); false with the reason
// in *error when it cannot, the file then being as it was.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace platform
