// The chat input under the table view.
#pragma once

#include <cstdint>

// 16-bit boolean: Enter may send (-1); false for the 800 ms after an Enter. The start-up sets it
// true outside the offline test mode.
extern std::int16_t ChatAllowed;
