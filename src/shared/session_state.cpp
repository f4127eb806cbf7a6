// Storage of the session's shared variables.
#include "shared/session_state.h"

// Defines the one copy of the session's counters, flags and address; everything starts at zero or
// empty, which reads as false for the 16-bit booleans.
std::int16_t ContinueClockOn = 0;
std::int16_t ContinueClockTicks = 0;
std::int16_t ContinueCountdown = 0;
std::int16_t ReconnectTries = 0;
std::int16_t ReconnectCountdown = 0;
std::int16_t LoginOk = 0;
std::int16_t ReconnectOk = 0;
std::int16_t SeatedCount = 0;
std::int16_t PlayersSeated = 0;
std::string WebAddress;
std::array<std::int16_t, 4> WomanVoiceUsed{};
std::array<std::int16_t, 4> ManVoiceUsed{};
std::int16_t GamesPlayed = 0;
std::int16_t GamesWon = 0;
