// GameMessage: the fixed 272-byte block that the client and the game server exchange.
//
// The stream has no length prefix, delimiter or checksum; both sides find block boundaries by
// counting bytes, so only whole blocks are ever written. The header layout is the same in both
// directions; every byte a builder does not set stays 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t GameMessageSize = 272;

// Header offsets.
inline constexpr std::size_t MsgTypeOffset = 3;        // message type (see message_types.h)
inline constexpr std::size_t SeatByteOffset = 6;       // a seat bit mask 1, 2, 4 or 8
inline constexpr std::size_t SubKindOffset = 8;        // first of the small header fields 8..15
inline constexpr std::size_t FlagByteOffset = 15;      // ready/leave flag, login result, reason ...
inline constexpr std::size_t PayloadOffset = 16;       // payload 16..259
inline constexpr std::size_t SessionTokenOffset = 260;  // the session token, bytes 260..261

struct GameMessage {
  std::array<std::uint8_t, GameMessageSize> Bytes{};

  std::uint8_t& operator[](std::size_t offset) { return Bytes[offset]; }
  std::uint8_t operator[](std::size_t offset) const { return Bytes[offset]; }
  std::uint8_t* At(std::size_t offset) { return Bytes.data() + offset; }
  const std::uint8_t* At(std::size_t offset) const { return Bytes.data() + offset; }

  std::uint8_t& MsgType() { return Bytes[MsgTypeOffset]; }
  std::uint8_t MsgType() const { return Bytes[MsgTypeOffset]; }
  // In a client block the sender's own seat; in a server block the seat the message concerns
  // (receivers use only its low four bits).
  std::uint8_t& SeatByte() { return Bytes[SeatByteOffset]; }
  std::uint8_t SeatByte() const { return Bytes[SeatByteOffset]; }
  std::uint8_t& SubKind() { return Bytes[SubKindOffset]; }
  std::uint8_t SubKind() const { return Bytes[SubKindOffset]; }
  std::uint8_t& FlagByte() { return Bytes[FlagByteOffset]; }
  std::uint8_t FlagByte() const { return Bytes[FlagByteOffset]; }
};

static_assert(sizeof(GameMessage) == GameMessageSize);
