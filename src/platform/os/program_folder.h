// The program folder: the folder of the running executable.
#pragma once

#include <string>

// The executable's folder without a trailing separator; the working folder when it cannot be
// determined.
std::string ProgramFolder();
