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
// byte 6 of every block the client sends.
extern std::array<PlayerRecord, 2> Players;

// Both players hold a group (the table is no longer open).
bool GroupsAreSet();
