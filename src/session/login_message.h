// LoginMsg: the login block, kept for the whole run. Built once by the start-up; the first
// reconnect request turns it into the reconnect block (type 28 with the session token), and it
// stays so. It is sent directly on the socket, never through the send ring, and never logged.
#pragma once

#include <cstddef>
#include <string>

#include "session/game_message.h"

extern GameMessage LoginMsg;

// The account's and the login key's room in the block: bytes 16..31 and 32..259.
inline constexpr std::size_t LoginAccountOffset = 16;
inline constexpr std::size_t LoginAccountBytes = 16;
inline constexpr std::size_t LoginKeyOffset = 32;
inline constexpr std::size_t LoginKeyBytes = 228;

// Builds the login block from AccountName and LoginKey: type 18, one byte per character, the
// account cut to 16 and the key to 228 characters, a character outside ASCII written as "?".
// The own player's account becomes the account as the block carries it.
void BuildLoginMsg();

// A text as the login block carries it: each character's ASCII code ("?" for any other
// character), at most maxChars of them.
std::string LoginFieldText(const std::string& text, std::size_t maxChars);
