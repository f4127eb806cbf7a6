// QueueMessage: the session token, the chat text and the send ring.
#include "session/queue_message.h"

#include <gtest/gtest.h>

#include <string>

#include "common/shared_state.h"
#include "session/message_types.h"
#include "session/session_log.h"

namespace {

class QueueMessageTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedState(); }
  void TearDown() override { ResetSharedState(); }

  // A block takes 272 bytes in the ring, so the bytes held divided by 272 give the number of
  // waiting blocks.
  static std::int32_t BlocksHeld() { return RingBytesHeld(SendRingRead, SendRingWrite) / 272; }
};

GameMessage Block(std::uint8_t type, std::uint8_t seat) {
  GameMessage msg;
  msg.MsgType() = type;
  msg.SeatByte() = seat;
  return msg;
}

// Queueing a block sets SendPending to -1 and puts SendTicks, here 5, back to 0. The token is
// written into the caller's own buffer, which is why that must equal the sent block afterwards.
TEST_F(QueueMessageTest, CopiesTheBlockWithTheTokenIntoTheRingAndOpensTheGate) {
  SessionToken = {0x12, 0x34};
  SendTicks = 5;
  GameMessage msg = Block(MsgKeepAliveInGame, 2);
  msg[15] = 7;
  msg[259] = 0x55;
  QueueMessage(msg);

  EXPECT_EQ(SendPending, -1);
  EXPECT_EQ(SendTicks, 0);
  EXPECT_EQ(SendRingWrite, 272);
  const GameMessage sent = TakeQueuedBlock();
  EXPECT_EQ(sent.MsgType(), MsgKeepAliveInGame);
  EXPECT_EQ(sent.SeatByte(), 2);
  EXPECT_EQ(sent[15], 7);
  EXPECT_EQ(sent[259], 0x55);
  EXPECT_EQ(sent[260], 0x12);
  EXPECT_EQ(sent[261], 0x34);
  // The caller's buffer carries the token too and is otherwise unchanged.
  EXPECT_EQ(msg.Bytes, sent.Bytes);
}

// The token is zero until a server block brings one. The reconnect reply's 01 02 must not replace
// the AB CD kept from the seat info, or later blocks would go out with the wrong token.
TEST_F(QueueMessageTest, CarriesTheTokenOfTheLastServerBlockButNotOfAReconnectReply) {
  GameMessage msg = Block(MsgKeepAlive, 1);
  QueueMessage(msg);
  GameMessage sent = TakeQueuedBlock();
  EXPECT_EQ(sent[260], 0);
  EXPECT_EQ(sent[261], 0);

  GameMessage seatInfo = Block(MsgSeatInfo, 1);
  seatInfo[260] = 0xAB;
  seatInfo[261] = 0xCD;
  KeepSessionToken(seatInfo);
  GameMessage reconnectReply = Block(MsgReconnectReply, 0);
  reconnectReply[260] = 0x01;
  reconnectReply[261] = 0x02;
  KeepSessionToken(reconnectReply);
  QueueMessage(msg);
  sent = TakeQueuedBlock();
  EXPECT_EQ(sent[260], 0xAB);
  EXPECT_EQ(sent[261], 0xCD);

  GameMessage unknownType = Block(77, 0);  // types the dispatcher ignores still carry the token
  unknownType[260] = 0x0E;
  unknownType[261] = 0x0F;
  KeepSessionToken(unknownType);
  EXPECT_EQ(SessionToken[0], 0x0E);
  EXPECT_EQ(SessionToken[1], 0x0F);
}

TEST_F(QueueMessageTest, WritesThePendingChatTextAsGbkFollowedByZeros) {
  struct Case {
    std::string text;
    std::string gbk;  // the expected bytes from offset 16
  };
  std::string hundredA(100, 'a');
  std::string zhong100;
  std::string zhongGbk100;
  for (int k = 0; k < 100; ++k) {
    zhong100 += "中";
    zhongGbk100 += "\xD6\xD0";
  }
  // The cut counts characters, not bytes: 101 two-byte characters keep 100 and so 200 bytes. The
  // four UTF-8 bytes of the emoji become one question mark, and the y after it is still converted.
  const Case cases[] = {
      {"ab中", "\x61\x62\xD6\xD0"},
      {hundredA + "b", hundredA},         // cut to the first 100 characters
      {zhong100 + "中", zhongGbk100},     // 200 bytes: 16..215
      {"x\xF0\x9F\x98\x80y", "x?y"},      // an emoji has no GBK code
  };
  for (const auto& c : cases) {
    SessionToken = {0x21, 0x43};
    GameMessage msg = Block(MsgChat, 4);
    msg[11] = 2;           // a directed line's target stays
    msg[250] = 0xEE;       // stale bytes after the text are cleared
    msg[270] = 0xEE;
    PendingChatText = c.text;
    QueueMessage(msg);
    EXPECT_TRUE(PendingChatText.empty());
    const GameMessage sent = TakeQueuedBlock();
    EXPECT_EQ(sent.SeatByte(), 4);
    EXPECT_EQ(sent[11], 2);
    const std::string written(reinterpret_cast<const char*>(sent.At(16)), c.gbk.size());
    EXPECT_EQ(written, c.gbk) << c.text;
    for (std::size_t k = 16 + c.gbk.size(); k < 272; ++k) {
      if (k == 260 || k == 261) continue;
      ASSERT_EQ(sent[k], 0) << "byte " << k << " of " << c.text;
    }
    EXPECT_EQ(sent[260], 0x21);
    EXPECT_EQ(sent[261], 0x43);
  }
}

// A chat block with nothing to say leaves the send state alone: the gate stays closed and
// SendTicks keeps its 3 instead of going back to 0.
TEST_F(QueueMessageTest, AChatBlockWithoutPendingTextQueuesNothing) {
  SendTicks = 3;
  GameMessage msg = Block(MsgChat, 1);
  QueueMessage(msg);
  EXPECT_EQ(SendRingWrite, 0);
  EXPECT_EQ(SendPending, 0);
  EXPECT_EQ(SendTicks, 3);
}

TEST_F(QueueMessageTest, WrapsAtTheEndOfTheRing) {
  // Both indices stand one block before the end, so the ring is empty and the next block just
  // fits. The write index then wraps to 0 below the read index, and the count must still come out
  // as 1.
  SendRingRead = SendRingWrite = RingSize - 272;
  GameMessage msg = Block(MsgBlank, 8);
  QueueMessage(msg);
  EXPECT_EQ(SendRingWrite, 0);
  EXPECT_EQ(SendRing[RingSize - 272 + 6], 8);
  EXPECT_EQ(BlocksHeld(), 1);
}

TEST_F(QueueMessageTest, RefusesABlockWhen127AlreadyWaitAndKeepsThem) {
  for (int k = 0; k < 127; ++k) {
    // The seat byte numbers the blocks 0 to 126, so taking them out later shows that the refused
    // one neither overwrote nor reordered them.
    GameMessage msg = Block(MsgKeepAlive, static_cast<std::uint8_t>(k));
    QueueMessage(msg);
  }
  ASSERT_EQ(BlocksHeld(), 127);

  PendingChatText = "hello";
  GameMessage chat = Block(MsgChat, 1);
  // The refusal is a line of the session log, like every other.
  std::string log;
  // The sink holds a reference to the local log string, so it has to be taken out again before the
  // test ends.
  SetSessionLogSink([&log](const std::string& line) { log += line + "\n"; });
  QueueMessage(chat);
  SetSessionLogSink({});
  EXPECT_NE(log.find("send ring full: a block of type"), std::string::npos) << log;
  EXPECT_EQ(BlocksHeld(), 127);
  EXPECT_EQ(PendingChatText, "hello");
  for (int k = 0; k < 127; ++k) ASSERT_EQ(TakeQueuedBlock().SeatByte(), k);

  // Once the send pass has taken one, there is room again.
  SendRingRead = 0;
  // Indices 0 and 126 * 272 stand for 126 waiting blocks, so the chat block becomes the 127th and
  // fits. It can be queued now only because the refusal kept the pending text; with that empty,
  // QueueMessage would queue nothing.
  SendRingWrite = 126 * 272;
  QueueMessage(chat);
  EXPECT_EQ(BlocksHeld(), 127);
}

}  // namespace
