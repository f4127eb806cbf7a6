// The message types of byte 3. A number used in both directions may name two layouts; the
// dispatcher ignores every type it does not handle (apart from keeping the session token).
#pragma once

#include <cstdint>

// Client to server.
inline constexpr std::uint8_t MsgBlank = 0;             // Start/continue pressed while a game runs
inline constexpr std::uint8_t MsgShotCheck = 4;         // own simulation of the other client's shot
inline constexpr std::uint8_t MsgSeatCommand = 16;      // ready/continue (queued) or leave (sent at once)
inline constexpr std::uint8_t MsgLogin = 18;            // first block on a new connection
inline constexpr std::uint8_t MsgKeepAlive = 24;        // every 6 s while no game runs
inline constexpr std::uint8_t MsgKeepAliveInGame = 26;  // every 6 s while a game runs
inline constexpr std::uint8_t MsgReconnect = 28;        // first block on a reconnection

// Both directions.
inline constexpr std::uint8_t MsgTableAction = 2;  // tracks, placements, aim point, stake offers
inline constexpr std::uint8_t MsgShotReport = 3;   // the shooter's result of its own shot
inline constexpr std::uint8_t MsgTurnTimeout = 5;  // the shooter's shot clock ran out
inline constexpr std::uint8_t MsgChat = 19;        // a chat line or quick phrase

// Server to client.
inline constexpr std::uint8_t MsgGameStart = 1;        // a match starts
inline constexpr std::uint8_t MsgShotVerdict = 4;      // the server's verdict on a shot
inline constexpr std::uint8_t MsgGameResult = 9;       // a game's result, gold and levels
inline constexpr std::uint8_t MsgPlayerLeft = 16;      // a player left or lacks gold
inline constexpr std::uint8_t MsgLoginReply = 18;      // answer to the login
inline constexpr std::uint8_t MsgSeatInfo = 20;        // a seated player's card
inline constexpr std::uint8_t MsgUserLeft = 21;        // a user left the table
inline constexpr std::uint8_t MsgTableClosed = 22;     // the table is closed, with a text
inline constexpr std::uint8_t MsgPlayerReady = 23;     // a player pressed ready
inline constexpr std::uint8_t MsgReconnectReply = 29;  // answer to the reconnect request
inline constexpr std::uint8_t MsgGoldChange = 92;      // a player's gold changed

// Login results (byte 15 of a login reply).
inline constexpr std::uint8_t LoginRefused = 0;
inline constexpr std::uint8_t LoginAccepted = 1;
inline constexpr std::uint8_t LoginStartFailed = 2;
