// The two players at the table: the own player and the opponent, by relative seat.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Ball groups of a player in the rack.
inline constexpr std::int32_t GroupOpen = 0;     // open table: no group assigned yet
inline constexpr std::int32_t GroupStripes = 1;  // balls 9..15
inline constexpr std::int32_t GroupSolids = 2;   // balls 1..7

struct PlayerRecord {
  std::string Account;     // account name, one byte per character on the wire
  std::uint8_t Seat = 0;   // seat bit mask 1, 2, 4 or 8; 0 while unknown
  std::int32_t Group = 0;  // GroupOpen, GroupStripes or GroupSolids; written by the rule judge
};

// Index 0 is the own player (relative seat 0), index 1 the opponent. Players(0).Seat goes into
// byte 6 of every block the client sends. Players(0).Account is the own account from the command
// line; Players(1) and the own seat are written by the seat-information handler; the session
// reset empties both.
extern std::array<PlayerRecord, 2> Players;

// Both players hold a group (the table is no longer open).
bool GroupsAreSet();

// A player's card, filled from a seat-information block by ParsePlayerInfo and shown on the
// card and the seat labels. Texts are UTF-8.
struct PlayerInfoRecord {
  std::string Nickname;       // display name
  std::string AvatarCode;     // picks the avatar picture; "m1" when the block carries none
  std::uint8_t Sex = 0;       // 0 woman, any other value man
  std::string Location;       // location text
  double Points = 0;          // points
  double Credit = 0;          // credit
  std::uint64_t Gold = 0;     // gold; also changed by the result and gold-change messages, which
                              // saturate at 0 and at the largest value
  std::string LevelText;      // level caption of the Level label
  std::uint32_t Logins = 0;       // number of logins (unsigned 32-bit on the wire)
  std::uint32_t Disconnects = 0;  // number of disconnects
  std::uint32_t Wins = 0;         // games won (the result message adds 1)
  std::uint32_t Losses = 0;       // games not won (the result message adds 1)
  std::string Account;        // account name, to find a player's record by name
  std::string NameTag;        // short text shown in brackets before the nickname
  std::string VoiceCode;      // first part of the quick-phrase voice file names; 0-9, A-Z, a-z only
  std::string VoiceTag;       // second part of those names; 0-9, A-Z, a-z only
  std::uint8_t VoiceSet = 0;  // fourth part: 2 woman, 3 otherwise; 0 until the voice assignment ran
};

// The cards by relative seat (0 own, 1 opponent); written by the seat-information handler,
// cleared by the session reset and by a departure.
extern std::array<PlayerInfoRecord, 2> PlayerInfo;
