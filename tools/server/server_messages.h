// The blocks the server sends about logins, readiness and game starts, and the one-byte-per-
// character fields (accounts, keys) of the blocks both sides send.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "session/game_message.h"
#include "session/message_types.h"

// Seat masks.
inline constexpr std::uint8_t SeatFirst = 1;
inline constexpr std::uint8_t SeatSecond = 2;
inline constexpr std::uint8_t SeatWatcher = 4;

// Ball count and stake countdown of a game start.
inline constexpr std::uint8_t GameStartBalls = 16;
inline constexpr std::uint8_t GameStartStakeSeconds = 10;

// Writes an ASCII text one byte per character into a field of `room` bytes; a character outside
// ASCII becomes "?", and the text is cut at the field's end.
void WriteAsciiField(std::uint8_t* dest, std::size_t room, const std::string& text);
// Reads a one-byte-per-character field first..last, up to the first zero byte.
std::string ReadAsciiField(const GameMessage& msg, std::size_t first, std::size_t last);

// Account (bytes 16..31) and login key (32..259) of a login or reconnect block.
std::string LoginAccount(const GameMessage& msg);
std::string LoginKeyOf(const GameMessage& msg);

// Type 18: the answer to a login; byte 6 the seat given (0 when refused), and the address of the
// web panel's page (bytes 16..115, its rest from 217; empty: no page).
GameMessage LoginReplyMessage(std::uint8_t result, std::uint8_t seat, const std::string& webAddress = "");
// Type 23: the player of `seat` with `account` pressed ready.
GameMessage PlayerReadyMessage(std::uint8_t seat, const std::string& account);
// Type 1: a game starts; the breaker's seat in byte 6, the stake proposer's in byte 14.
GameMessage GameStartMessage(std::uint8_t breakerSeat, std::uint8_t proposerSeat);
// Type 29: the answer to a reconnect request.
GameMessage ReconnectReplyMessage(bool accepted);
