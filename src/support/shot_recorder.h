// Shot recorder files (".zk8"): one game stored for a later replay, as fixed 272-byte records
// numbered from 1.
//
//   record 1      bytes 0-31   player name 1, GBK, cut before a character that would not fit
//                              whole; the rest 0
//                 bytes 32-63  player name 2, alike
//                 bytes 64-65  the number of the last record written, 16-bit little-endian:
//                              2 in a file without shots, 2 + the shot count otherwise
//                 the rest 0
//   record 2      bytes 0-191  the 16 starting ball positions, x, y, z each a 32-bit float
//                 the rest 0
//   record 3 + n  shot n (n = 0, 1, ...): its 272-byte game message
//
// The files go to AppPath + "/zkRecorder_8/", named after the local time of the start, as
// "2024年5月7日9时3分0秒.zk8" (no leading zeros). Nothing in the client records a game yet.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "session/game_message.h"
#include "shared/value_types.h"

// A record file that cannot be made, written, found or read; the recorder's operations raise it
// and leave the error to their caller.
class RecordFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::size_t RecordSize = GameMessageSize;
// Bytes of each name field in record 1.
inline constexpr std::size_t RecordNameBytes = 32;

class Cls_Recored {
 public:
  Cls_Recored() = default;
  ~Cls_Recored() { CloseRecordFiles(); }
  Cls_Recored(const Cls_Recored&) = delete;
  Cls_Recored& operator=(const Cls_Recored&) = delete;

  // Starts a new file for a game: makes the folder when it is missing, closes an open write
  // file, replaces a file of the new name, writes records 1 and 2; the next record is 3.
  void StartRecord(const std::string& name1, const std::string& name2, const std::array<Vec3, 16>& positions);
  // Writes the message as the next record and records its number in record 1.
  void WriteShotRecord(const GameMessage& message);
  // Closes the write file and the read file, each if open.
  void CloseRecordFiles();

  // Opens a record file for reading (closing an open one first) and reads its names, its shot
  // count and its starting positions. A count beyond the records the file holds is cut to them.
  void OpenRecord(const std::string& path, std::string& name1, std::string& name2, std::int16_t& shotCount,
                  std::array<Vec3, 16>& positions);
  // Reads shot n of the open file into message. When n is below 0 or not below the shot count:
  // the message box "rank 越界!!", nothing is read and the result is false.
  bool ReadShotRecord(std::int16_t n, GameMessage& message);

  // The file being written; "" before the first StartRecord.
  const std::string& WritePath() const { return writePath_; }

 private:
  std::fstream writeFile_;    // the write file, open while recording
  std::ifstream readFile_;    // the read file, open after OpenRecord
  std::string writePath_;
  std::uint16_t nextRecord_ = 0;  // number of the next record to write
  std::int32_t recordCount_ = 0;  // records counted in the open read file (the 16-bit field)
};
