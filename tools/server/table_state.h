// The state file: what a server started again on the same port needs to hold the seats of a
// game for their reconnection and to repair what a client missed. No login key is kept.
//
// Text, one record a line:
//   zekal8-server-state 1
//   game <in game 0/1> <games started> <judged shots> <agreed option> <group of seat 1> <of seat 2>
//   seat <seat> <account in hex> <first token> <blocks sent> <last echoed block>
//   verdict <seat> <block number, 0 not delivered> <code> <judged shot>
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SavedVerdict {
  std::uint64_t block = 0;  // the number of the block that carried it; 0: never delivered
  std::uint8_t code = 0;
  int shot = 0;             // the judged shot; 0 for a verdict of its own (a resync)
};

struct SavedSeat {
  std::uint8_t seat = 0;
  std::string account;
  std::uint16_t firstToken = 1;
  std::uint64_t sent = 0;
  std::uint64_t lastEchoed = 0;
  std::vector<SavedVerdict> verdicts;
};

struct TableState {
  bool inGame = false;
  int gamesStarted = 0;
  int judgedShots = 0;
  std::uint8_t agreedOption = 0;
  std::int32_t groups[2] = {0, 0};
  std::vector<SavedSeat> seats;
};

std::string FormatTableState(const TableState& state);
// False with `error` set on a file that is not a state file or is damaged.
bool ParseTableState(const std::string& text, TableState& state, std::string& error);

// Reads the file; a missing file is an empty table. False with `error` when it cannot be read
// or parsed.
bool ReadTableState(const std::string& path, TableState& state, std::string& error);
// Replaces the file's content in one step.
bool WriteTableState(const std::string& path, const TableState& state, std::string& error);
