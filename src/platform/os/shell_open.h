// Opening an address with the desktop's default application.
#pragma once

#include <string>

namespace platform {

// Runs "xdg-open target" as its own process with an argument vector, never through a shell, and
// returns once it has started, without waiting for it to finish. False when the target is empty,
// starts with "-" (it would be read as an option) or the process cannot be started (xdg-open
// missing from PATH or not executable, or no process could be made).
bool ShellOpen(const std::string& target);

}  // namespace platform
