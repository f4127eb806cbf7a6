// Storage of the session's shared variables.
#include "shared/session_state.h"

std::int16_t ContinueClockOn = 0;
std::int16_t ContinueClockTicks = 0;
std::int16_t ContinueCountdown = 0;
std::int16_t ReconnectTries = 0;
std::int16_t ReconnectCountdown = 0;
