// Opening an address with the desktop's default application.
#pragma once

#include <string>

namespace platform {

// Runs "xdg-open target" as its own process with an argument vector, never through a shell, and
// returns without waiting for it. False when the target is empty, starts with "-" (it would be
// read as an option) or the process cannot be started.
bool ShellOpen(const std::string& target);

}  // namespace platform
