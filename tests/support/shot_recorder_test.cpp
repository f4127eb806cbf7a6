// Shot recorder files: a game written and read back, names cut whole, out-of-range shots, files
// without shots or cut short.
#include "support/shot_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "common/temp_dir.h"
#include "platform/os/message_box.h"
#include "shared/game_state.h"

namespace {

// Gives each test its own temporary program folder, so records land there, and collects message
// box prompts in boxes_ instead of showing them. The positions are fixed, so what is read back can
// be compared with them.
class ShotRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedAppPath_ = AppPath;
    AppPath = dir_.path();
    platform::SetMessageBoxHook([this](const std::string& prompt, const std::string&) {
      boxes_.push_back(prompt);
      return platform::vbOK;
    });
    for (std::size_t i = 0; i < positions_.size(); ++i) {
      // Each entry differs from the others in x and y: x runs from -358.25 to 264.25 and y from
      // 179 down to 72.125. Entries stored in the wrong order would therefore show.
      positions_[i] = {Single(-358.25 + 41.5 * i), Single(179.0 - 7.125 * i), Single(-10.0)};
    }
  }
  void TearDown() override {
    // The hook captures this fixture, so it must be taken out before the fixture is destroyed.
    platform::SetMessageBoxHook({});
    AppPath = savedAppPath_;
  }
  static GameMessage Shot(std::uint8_t mark) {
    GameMessage m;
    // Byte i is mark + i, wrapped to eight bits. Messages with different marks differ in every
    // byte, and a message read from a shifted position does not match either.
    for (std::size_t i = 0; i < GameMessageSize; ++i) m[i] = static_cast<std::uint8_t>(mark + i);
    return m;
  }

  TempDir dir_;
  std::string savedAppPath_;
  std::vector<std::string> boxes_;
  std::array<Vec3, 16> positions_{};
};

TEST_F(ShotRecorderTest, AGameReadsBackAsItWasWritten) {
  Cls_Recored recorder;
  recorder.StartRecord("张三丰", "Lee李四", positions_);
  for (std::uint8_t mark : {10, 20, 30}) recorder.WriteShotRecord(Shot(mark));
  recorder.CloseRecordFiles();

  const std::filesystem::path file = recorder.WritePath();
  EXPECT_EQ(file.parent_path(), std::filesystem::path(AppPath) / "zkRecorder_8");
  // Month and day are written without a leading zero, while hour, minute and second may be 0 and
  // so accept any one or two digits.
  const std::regex name("[0-9]{4}年[1-9][0-9]?月[1-9][0-9]?日[0-9]{1,2}时[0-9]{1,2}分[0-9]{1,2}秒\\.zk8");
  EXPECT_TRUE(std::regex_match(file.filename().string(), name)) << file;
  // Three shots give five records, so the file holds two records besides the shots.
  EXPECT_EQ(std::filesystem::file_size(file), 5 * RecordSize);

  Cls_Recored player;
  std::string name1, name2;
  // Starting at -1 makes the check below fail if OpenRecord leaves the count unset.
  std::int16_t shots = -1;
  std::array<Vec3, 16> positions{};
  player.OpenRecord(file.string(), name1, name2, shots, positions);
  EXPECT_EQ(name1, "张三丰");
  EXPECT_EQ(name2, "Lee李四");
  EXPECT_EQ(shots, 3);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    EXPECT_EQ(positions[i].x.Bits(), positions_[i].x.Bits()) << i;
    EXPECT_EQ(positions[i].y.Bits(), positions_[i].y.Bits()) << i;
    EXPECT_EQ(positions[i].z.Bits(), positions_[i].z.Bits()) << i;
  }
  // Reading from the last shot to the first shows that each read goes to its shot by number and
  // does not rely on the one before. Numbers count from 0, so shot 2 is the one written with mark
  // 10 * 3 = 30.
  for (std::int16_t n = 2; n >= 0; --n) {
    GameMessage read;
    ASSERT_TRUE(player.ReadShotRecord(n, read));
    EXPECT_EQ(read.Bytes, Shot(static_cast<std::uint8_t>(10 * (n + 1))).Bytes) << n;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ShotRecorderTest, AShotOutOfRangeReadsNothing) {
  Cls_Recored recorder;
  recorder.StartRecord("a", "b", positions_);
  recorder.WriteShotRecord(Shot(1));
  recorder.WriteShotRecord(Shot(2));
  recorder.CloseRecordFiles();

  std::string name1, name2;
  std::int16_t shots = 0;
  std::array<Vec3, 16> positions{};
  // The same object can read after it has written, once CloseRecordFiles has run. WritePath still
  // names the finished file at that point.
  recorder.OpenRecord(recorder.WritePath(), name1, name2, shots, positions);
  // With two shots the valid numbers are 0 and 1, so 2 is the first one past the end. The message
  // is filled beforehand to show that a refused read leaves the caller's data alone.
  for (std::int16_t n : {-1, 2, 100}) {
    GameMessage message = Shot(99);
    EXPECT_FALSE(recorder.ReadShotRecord(n, message)) << n;
    EXPECT_EQ(message.Bytes, Shot(99).Bytes) << n;
  }
  // Each refused read shows one box, hence three equal prompts.
  EXPECT_EQ(boxes_, std::vector<std::string>(3, "rank 越界!!"));
}

TEST_F(ShotRecorderTest, LongNamesAreCutBeforeACharacterThatWouldNotFit) {
  struct Case {
    std::string name;
    std::string kept;
  };
  const std::string sixteen = "一二三四五六七八九十甲乙丙丁戊己";  // 32 bytes in GBK
  // A name keeps at most 32 bytes of GBK. Sixteen double-byte characters fill that exactly, and a
  // seventeenth is dropped. With "a" in front the sixteenth would need bytes 32 and 33, so it goes
  // as a whole and 1 + 15 * 2 = 31 bytes remain.
  const Case cases[] = {
      {sixteen, sixteen},
      {sixteen + "庚", sixteen},
      {"a" + sixteen, "a一二三四五六七八九十甲乙丙丁戊"},
      {std::string(40, 'x'), std::string(32, 'x')},
  };
  for (const Case& c : cases) {
    Cls_Recored recorder;
    recorder.StartRecord(c.name, c.name, positions_);
    recorder.WriteShotRecord(Shot(7));
    recorder.CloseRecordFiles();
    std::string name1, name2;
    std::int16_t shots = 0;
    std::array<Vec3, 16> positions{};
    recorder.OpenRecord(recorder.WritePath(), name1, name2, shots, positions);
    EXPECT_EQ(name1, c.kept) << c.name;
    EXPECT_EQ(name2, c.kept) << c.name;
    EXPECT_EQ(shots, 1) << c.name;
  }
}

TEST_F(ShotRecorderTest, FilesWithoutShotsOrCutShortReadTheShotsTheyHold) {
  Cls_Recored recorder;
  recorder.StartRecord("甲", "乙", positions_);
  recorder.CloseRecordFiles();
  std::string name1, name2;
  std::int16_t shots = -1;
  std::array<Vec3, 16> positions{};
  recorder.OpenRecord(recorder.WritePath(), name1, name2, shots, positions);
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(name1, "甲");
  GameMessage message;
  // With no shots even number 0 is out of range.
  EXPECT_FALSE(recorder.ReadShotRecord(0, message));

  // Three shots, the file then cut inside the third: two whole shots remain.
  recorder.StartRecord("甲", "乙", positions_);
  for (std::uint8_t mark : {1, 2, 3}) recorder.WriteShotRecord(Shot(mark));
  recorder.CloseRecordFiles();
  const std::string path = recorder.WritePath();
  // Four records and 100 bytes are left: the two records that are not shots, two whole shots and a
  // piece of the third. The count must come from what the file really holds.
  std::filesystem::resize_file(path, 4 * RecordSize + 100);
  recorder.OpenRecord(path, name1, name2, shots, positions);
  EXPECT_EQ(shots, 2);
  ASSERT_TRUE(recorder.ReadShotRecord(1, message));
  EXPECT_EQ(message.Bytes, Shot(2).Bytes);
}

// Trouble with the file itself throws RecordFileError, unlike a shot number out of range, which
// gives a message box and false.
TEST_F(ShotRecorderTest, MissingAndForeignFilesAreErrors) {
  Cls_Recored recorder;
  std::string name1, name2;
  std::int16_t shots = 0;
  std::array<Vec3, 16> positions{};
  EXPECT_THROW(recorder.OpenRecord(dir_.File("absent.zk8"), name1, name2, shots, positions), RecordFileError);
  TempDir::Write(dir_.File("short.zk8"), std::string(300, '\0'));
  EXPECT_THROW(recorder.OpenRecord(dir_.File("short.zk8"), name1, name2, shots, positions), RecordFileError);
  // No StartRecord has succeeded on this recorder, so there is no file to write to, and the shot
  // is reported instead of being lost silently.
  EXPECT_THROW(recorder.WriteShotRecord(Shot(1)), RecordFileError);

  // A folder cannot be made where a file of its name stands.
  TempDir::Write(dir_.File("zkRecorder_8"), "");
  EXPECT_THROW(recorder.StartRecord("a", "b", positions_), RecordFileError);
}

}  // namespace
