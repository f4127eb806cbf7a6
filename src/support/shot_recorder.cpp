// Shot recorder files: writing a game's records and reading them back.
#include "support/shot_recorder.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/os/message_box.h"
#include "session/wire_text.h"
#include "shared/game_state.h"

namespace {

// Record numbers of the names and of the starting positions; shots follow from record 3.
constexpr std::uint16_t kNamesRecord = 1;
// Also the lowest count a file can carry: one without shots still counts its two leading records.
constexpr std::uint16_t kPositionsRecord = 2;
constexpr std::uint16_t kFirstShotRecord = 3;
// Where record 1 keeps the number of the last record written.
constexpr std::size_t kCountOffset = 64;
constexpr std::size_t kNameOffsets[2] = {0, RecordNameBytes};

using Record = std::array<std::uint8_t, RecordSize>;

// Numbers start at 1, so record 3 begins at 2 * 272 = 544. Record 0 must not be passed: the
// unsigned subtraction would wrap.
std::streamoff RecordOffset(std::uint32_t record) { return static_cast<std::streamoff>(record - 1) * RecordSize; }

// Stores the low byte first whatever the machine's byte order: 0x0102 becomes 02 01.
void PutU16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t GetU16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

void PutU32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* at) {
  // Each byte is widened to unsigned before its shift; as a promoted int, a top byte of 0x80 or
  // more would be shifted into the sign bit.
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// The file name of a game started at the local time t.
std::string RecordFileName(const std::tm& t) {
  // tm_year counts from 1900 and tm_mon from 0. The name is exact to the second only, so a game
  // started within the same second gets the same name and replaces the earlier file.
  return std::to_string(t.tm_year + 1900) + "年" + std::to_string(t.tm_mon + 1) + "月" + std::to_string(t.tm_mday) +
         "日" + std::to_string(t.tm_hour) + "时" + std::to_string(t.tm_min) + "分" + std::to_string(t.tm_sec) +
         "秒.zk8";
}

void WriteRecord(std::fstream& file, std::uint32_t record, const std::uint8_t* bytes, std::size_t size,
                 const std::string& path) {
  file.seekp(RecordOffset(record));
  file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  // Flushing pushes the bytes out now, so that a failed write shows in the test below and not at
  // some later shot. The stream then stays failed, and further writes throw until StartRecord
  // clears it.
  file.flush();
  if (!file) throw RecordFileError("cannot write the record file " + path);
}

bool ReadRecord(std::ifstream& file, std::uint32_t record, std::uint8_t* bytes) {
  // An earlier short read leaves the stream failed, and seekg would then do nothing; clearing lets
  // the next record be read.
  file.clear();
  file.seekg(RecordOffset(record));
  file.read(reinterpret_cast<char*>(bytes), RecordSize);
  // read also fails when fewer than RecordSize bytes are left, so a record cut off at the end of
  // the file counts as unreadable.
  return static_cast<bool>(file);
}

}  // namespace

void Cls_Recored::StartRecord(const std::string& name1, const std::string& name2,
                              const std::array<Vec3, 16>& positions) {
  const std::filesystem::path folder = std::filesystem::path(AppPath) / "zkRecorder_8";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // This test decides, not the error code above: it accepts a folder that was already there as
  // well as a new one.
  if (!std::filesystem::is_directory(folder)) throw RecordFileError("cannot make the folder " + folder.string());
  if (writeFile_.is_open()) writeFile_.close();

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  writePath_ = (folder / RecordFileName(local)).string();
  std::filesystem::remove(writePath_, ec);
  writeFile_.clear();
  // Opening with in and out alone would refuse a missing file; trunc creates it.
  writeFile_.open(writePath_, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
  if (!writeFile_) throw RecordFileError("cannot make the record file " + writePath_);

  Record names{};
  WriteGbkText(names.data() + kNameOffsets[0], RecordNameBytes, name1);
  WriteGbkText(names.data() + kNameOffsets[1], RecordNameBytes, name2);
  // The count is valid from the start, so a game broken off before its first shot still reads
  // back, with 0 shots.
  PutU16(names.data() + kCountOffset, kPositionsRecord);
  WriteRecord(writeFile_, kNamesRecord, names.data(), names.size(), writePath_);

  Record balls{};
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // Each ball takes 12 bytes, so ball 15 fills bytes 180 to 191. The raw float bits are stored,
    // with no rounding through text.
    PutU32(balls.data() + 12 * i, positions[i].x.Bits());
    PutU32(balls.data() + 12 * i + 4, positions[i].y.Bits());
    PutU32(balls.data() + 12 * i + 8, positions[i].z.Bits());
  }
  WriteRecord(writeFile_, kPositionsRecord, balls.data(), balls.size(), writePath_);
  nextRecord_ = kFirstShotRecord;
}

// Writes the shot first and the count after it, so a break between the two leaves a count that
// covers only complete shots. The first shot goes to record 3 at byte 544, the count becomes 3,
// and nextRecord_ moves on to 4.
void Cls_Recored::WriteShotRecord(const GameMessage& message) {
  if (!writeFile_.is_open()) throw RecordFileError("no record file is being written");
  // Stops before the 16-bit number can wrap to 0; the last record written is at most 65534.
  if (nextRecord_ == 0xFFFF) throw RecordFileError("the record file " + writePath_ + " is full");
  WriteRecord(writeFile_, nextRecord_, message.Bytes.data(), message.Bytes.size(), writePath_);
  std::uint8_t count[2];
  PutU16(count, nextRecord_);
  // Only bytes 64 and 65 of record 1 are overwritten; the names before them stay.
  writeFile_.seekp(RecordOffset(kNamesRecord) + static_cast<std::streamoff>(kCountOffset));
  writeFile_.write(reinterpret_cast<const char*>(count), 2);
  writeFile_.flush();
  if (!writeFile_) throw RecordFileError("cannot write the record file " + writePath_);
  nextRecord_ += 1;
}

void Cls_Recored::CloseRecordFiles() {
  if (writeFile_.is_open()) writeFile_.close();
  if (readFile_.is_open()) readFile_.close();
  // With a count of 0, ReadShotRecord refuses every n.
  recordCount_ = 0;
}

void Cls_Recored::OpenRecord(const std::string& path, std::string& name1, std::string& name2,
                             std::int16_t& shotCount, std::array<Vec3, 16>& positions) {
  if (readFile_.is_open()) readFile_.close();
  // Reset before anything can throw, so a failed open leaves no shots of the previous file within
  // range.
  recordCount_ = 0;
  readFile_.clear();
  readFile_.open(path, std::ios::binary);
  if (!readFile_) throw RecordFileError("cannot open the record file " + path);

  GameMessage names;
  GameMessage balls;
  if (!ReadRecord(readFile_, kNamesRecord, names.Bytes.data()) ||
      !ReadRecord(readFile_, kPositionsRecord, balls.Bytes.data())) {
    readFile_.close();
    throw RecordFileError("not a record file: " + path);
  }
  // The end passed is the field's last byte, not one past it: 0 to 31 here, 32 to 63 for the
  // second name.
  name1 = DecodeGbkField(names, kNameOffsets[0], kNameOffsets[0] + RecordNameBytes - 1, LastLeadByte::StandsAlone);
  name2 = DecodeGbkField(names, kNameOffsets[1], kNameOffsets[1] + RecordNameBytes - 1, LastLeadByte::StandsAlone);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    positions[i].x = Single::FromBits(GetU32(balls.At(12 * i)));
    positions[i].y = Single::FromBits(GetU32(balls.At(12 * i + 4)));
    positions[i].z = Single::FromBits(GetU32(balls.At(12 * i + 8)));
  }

  // The count as the file gives it, within the whole records the file holds.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // The division drops a partial last record: 900 bytes hold 3 whole records. When the size cannot
  // be had, only the two leading records are assumed, which gives 0 shots.
  const std::int32_t held = ec ? kPositionsRecord : static_cast<std::int32_t>(size / RecordSize);
  std::int32_t count = GetU16(names.At(kCountOffset));
  if (count > held) count = held;
  if (count < kPositionsRecord) count = kPositionsRecord;
  // The lower bound above keeps shotCount from going negative, and this one keeps it within 16
  // signed bits, at most 32767. With a stored count of 5 and 3 records held, count becomes 3 and
  // shotCount 1.
  if (count - kPositionsRecord > INT16_MAX) count = INT16_MAX + kPositionsRecord;
  recordCount_ = count;
  shotCount = static_cast<std::int16_t>(count - kPositionsRecord);
}

bool Cls_Recored::ReadShotRecord(std::int16_t n, GameMessage& message) {
  // With recordCount_ 5 the valid shots are 0, 1 and 2, in records 3 to 5.
  if (n < 0 || n >= recordCount_ - kPositionsRecord) {
    platform::MsgBox("rank 越界!!");
    return false;
  }
  // Reading into a local record leaves the caller's message untouched when the read fails and
  // throws.
  GameMessage record;
  const std::uint32_t number = kFirstShotRecord + static_cast<std::uint32_t>(n);
  if (!readFile_.is_open() || !ReadRecord(readFile_, number, record.Bytes.data())) {
    throw RecordFileError("cannot read shot " + std::to_string(n) + " of the record file");
  }
  message = record;
  return true;
}
