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

// Verdict codes (byte 11 of a verdict).
inline constexpr std::uint8_t VerdictOk = 1;
inline constexpr std::uint8_t VerdictMismatch = 2;
inline constexpr std::uint8_t VerdictIgnored = 3;
inline constexpr std::uint8_t VerdictResync = 4;

// Reasons of a player-left block (byte 15 of type 16).
inline constexpr std::uint8_t LeftReasonPlayerLeft = 1;
inline constexpr std::uint8_t LeftReasonGoldTooLow = 3;

// An unsigned number, little-endian, in 8 bytes.
void WriteUnsignedLE64(std::uint8_t* dest, std::uint64_t value);

// Writes an ASCII text one byte per character into a field of `room` bytes; a character outside
// ASCII becomes "?", and the text is cut at the field's end.
void WriteAsciiField(std::uint8_t* dest, std::size_t room, const std::string& text);
// Reads a one-byte-per-character field first..last, up to the first zero byte.
std::string ReadAsciiField(const GameMessage& msg, std::size_t first, std::size_t last);

// Account (bytes 16..31) and login key (32..259) of a login or reconnect block.
std::string LoginAccount(const GameMessage& msg);
std::string LoginKeyOf(const GameMessage& msg);

// Type 18: the answer to a login; byte 6 the seat given (0 when refused).
GameMessage LoginReplyMessage(std::uint8_t result, std::uint8_t seat);
// Type 23: the player of `seat` with `account` pressed ready.
GameMessage PlayerReadyMessage(std::uint8_t seat, const std::string& account);
// Type 1: a game starts; the breaker's seat in byte 6, the ball count in byte 12, the stake
// proposer's seat in byte 14 and the stake countdown's seconds in byte 15.
GameMessage GameStartMessage(std::uint8_t breakerSeat, std::uint8_t proposerSeat,
                             std::uint8_t stakeSeconds = GameStartStakeSeconds);
// Type 29: the answer to a reconnect request.
GameMessage ReconnectReplyMessage(bool accepted);

// Type 2, stake step 3: the stakes agreed on `option` (byte 12); byte 6 the seat that agreed,
// 0 when the server settled them.
GameMessage StakesAgreedMessage(std::uint8_t option, std::uint8_t agreedBySeat);
// Type 4: the verdict on a shot, its code in byte 11.
GameMessage VerdictMessage(std::uint8_t code);
// Type 9: a game's result in gold: the game number big-endian in bytes 8..11, currency 1 (gold)
// in byte 15, then per seat block (winner first) its seat, best combo 0, the amount at 29..36,
// level 0 (unchanged) and the result (1 won, 0 lost).
GameMessage GameResultMessage(std::uint32_t gameNumber, std::uint8_t winnerSeat, std::uint8_t loserSeat,
                              std::uint64_t amount);
// Type 92: the account's gold grows (amount above 0) or shrinks by |amount|.
GameMessage GoldChangeMessage(const std::string& account, std::int64_t amount);
// Type 16: a player left (reason 1) or lacks gold (3); byte 6 the seat the receiver reads.
GameMessage PlayerLeftMessage(std::uint8_t seat, std::uint8_t reason);
// Type 21: the user of the account left the table.
GameMessage UserLeftMessage(const std::string& account);
// Type 22: the table is closed, with a text (UTF-8, sent as GBK).
GameMessage TableClosedMessage(const std::string& text);
// Type 19 from the table itself: seat byte 0, the text (UTF-8, sent as GBK) from byte 16.
GameMessage SystemChatMessage(const std::string& text);
