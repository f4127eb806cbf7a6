// Detecting a second running copy of the program with a lock file.
#pragma once

#include <string>

namespace platform {

// Takes the exclusive lock on lockPath (created when missing) and keeps it until the program
// ends. True when another process (or an earlier open of the same file) already holds it, that
// is, when another copy is running. A file that cannot be opened counts as no other copy.
bool AnotherCopyRunning(const std::string& lockPath);

// The lock file of this program: "zekal8.lock" in the program folder.
std::string DefaultLockPath();

}  // namespace platform
