// The block-log reader against the server's own log writer: what the server writes, the reader
// gives back, block by block and event by event, also while the file is still being written.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/temp_dir.h"
#include "e2e/block_log.h"
#include "server_log.h"
#include "session/message_types.h"
#include "session/wire_encoding.h"

namespace {

// Ball i of a shot report at 22 + 6i, of a shot check at 16 + 6i: x, y, 16 on the table.
GameMessage ShotBlock(std::uint8_t type, std::size_t first, int xSign) {
  GameMessage msg;
  msg.MsgType() = type;
  msg.SeatByte() = 2;
  for (int i = 0; i < 16; ++i) {
    const std::size_t at = first + 6 * static_cast<std::size_t>(i);
    WriteSignedWord(msg.At(at), static_cast<std::int16_t>(xSign * (10 * i + 1)));
    WriteSignedWord(msg.At(at + 2), static_cast<std::int16_t>(-300 + i));
    msg[at + 4] = i % 5 == 0 ? 0 : 16;
  }
  return msg;
}

TEST(BlockLog, ReadsBackWhatTheServerLogs) {
  TempDir dir;
  const std::string path = dir.File("server.log");
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  ServerLog writer(file, 0);
  BlockLog log(path);

  GameMessage login;
  login.MsgType() = MsgLogin;
  login[16] = 'p';
  for (std::size_t k = 32; k < 260; ++k) login[k] = 0x5A;  // the key, which the log hides
  writer.Block(3, BlockDirection::In, login);
  writer.Event(3, "login account=player1 accepted seat=1");
  writer.Block(3, BlockDirection::In, ShotBlock(MsgShotReport, 22, -1));
  writer.Block(4, BlockDirection::In, ShotBlock(MsgShotCheck, 16, 1));
  GameMessage verdict;
  verdict.MsgType() = MsgShotVerdict;
  verdict[11] = 1;
  writer.Block(4, BlockDirection::Out, verdict);
  writer.Event(0, "game 1 starts: breaker=1 proposer=2");
  log.Refresh();

  ASSERT_EQ(log.Blocks().size(), 4u);
  const LoggedBlock& first = log.Blocks()[0];
  EXPECT_TRUE(first.in);
  EXPECT_EQ(first.conn, 3u);
  EXPECT_EQ(first.Type(), MsgLogin);
  EXPECT_EQ(first.bytes[16], 'p');
  EXPECT_EQ(first.bytes[32], 0) << "a hidden key byte reads as 0";
  EXPECT_EQ(log.ConnectionOf("player1"), 3u);
  EXPECT_EQ(log.ConnectionOf("player2"), 0u);
  ASSERT_EQ(log.Events().size(), 2u);
  EXPECT_EQ(log.Events()[1].conn, 0u);
  EXPECT_LT(log.Events()[0].line, log.Blocks()[1].line);

  // The shooter's report and the other client's check give the same table from their places.
  const auto report = ShotPositions(log.Blocks()[1]);
  const auto check = ShotPositions(log.Blocks()[2]);
  ASSERT_TRUE(report && check);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ((*report)[i].x, -(10 * i + 1));
    EXPECT_EQ((*check)[i].x, 10 * i + 1);
    EXPECT_EQ((*report)[i].y, -300 + i);
    EXPECT_EQ((*report)[i].onTable, i % 5 != 0);
    EXPECT_EQ((*check)[i].onTable, i % 5 != 0);
  }
  EXPECT_FALSE(ShotPositions(log.Blocks()[3])) << "a verdict carries no table";
  EXPECT_EQ(log.Find(MsgShotVerdict, false).size(), 1u);
  EXPECT_EQ(log.Find(MsgShotReport, true, 4).size(), 0u);

  // A line still being written is read once it is whole.
  std::fputs("12.345 c9 leave", file);
  std::fflush(file);
  log.Refresh();
  EXPECT_EQ(log.Events().size(), 2u);
  std::fputs(" seat=2\n", file);
  std::fflush(file);
  const auto leave = log.WaitForEvent("leave seat=2", 1000, 9);
  ASSERT_TRUE(leave);
  EXPECT_DOUBLE_EQ(leave->time, 12.345);
  std::fclose(file);
}

}  // namespace
