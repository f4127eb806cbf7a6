// Notices to the lobby window: 22 when a direct connection is about to be waited for and when
// the login is refused, 771 when that connection stands, when the proxy's connection to the
// server is made and when the login is accepted. Nothing else posts to it.
#pragma once

#include <cstdint>

inline constexpr std::int32_t LobbyNotifyDown = 22;
inline constexpr std::int32_t LobbyNotifyUp = 771;

// Posts the notice with both parameters 0 to the window captioned "Morvale", looked up now;
// nothing in the test mode or when no such window exists.
void PostToLobby(std::int32_t code);
