// A seated player's card and the seat information block (type 20) that carries it.
#pragma once

#include <cstdint>
#include <string>

#include "session/game_message.h"

struct PlayerCard {
  std::string nickname;          // UTF-8; GBK on the wire, at most 32 bytes
  std::string avatarCode = "m1";  // ASCII, at most 16: "m" or "w" and the picture number
  std::uint8_t sex = 1;          // 0 woman, 1 man
  std::string location;          // UTF-8, double-byte GBK characters only, at most 4
  std::uint64_t points = 0;
  std::uint64_t credit = 0;
  std::uint64_t gold = 0;
  std::string levelText;         // double-byte characters only, at most 8
  std::uint32_t logins = 0;
  std::uint32_t disconnects = 0;
  std::uint32_t wins = 0;
  std::uint32_t losses = 0;
  std::string account;           // ASCII, at most 16
  std::string nameTag;           // double-byte characters only, at most 12
  std::string voiceCode;         // ASCII, at most 8
  std::string voiceTag;          // ASCII, at most 8
};

// The card a player who logs in with `account` gets.
PlayerCard NewPlayerCard(const std::string& account);
// The card of the resident player who can fill the second seat.
PlayerCard ResidentPlayerCard();

// The seat information block: byte 6 the receiver's own seat, byte 226 the described player's
// seat, bytes 16..233 the card. Fields are cut where they would not fit.
GameMessage SeatInfoMessage(const PlayerCard& card, std::uint8_t receiverSeat, std::uint8_t describedSeat);
