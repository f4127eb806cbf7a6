// Delivery of one connection's blocks: whole, split, in bursts, after a stall.
#include "delivery.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// The body counts up from the type, wrapping at 256, so two blocks of different types differ in
// every byte from 16 on and a piece taken from the wrong block shows: type 18 has 34 at byte 16,
// type 20 has 36.
GameMessage Block(std::uint8_t type) {
  GameMessage msg;
  msg.MsgType() = type;
  for (std::size_t k = 16; k < GameMessageSize; ++k) msg[k] = static_cast<std::uint8_t>(k + type);
  return msg;
}

// One entry for each write, so comparing with a list checks how the bytes were grouped as well as
// how many left.
std::vector<std::size_t> Sizes(const std::vector<DeliveryWrite>& writes) {
  std::vector<std::size_t> sizes;
  for (const DeliveryWrite& w : writes) sizes.push_back(w.bytes.size());
  return sizes;
}

TEST(DeliveryTest, ByDefaultEachBlockIsOneWriteAtOnce) {
  Delivery d({}, 0);
  d.Push(Block(18), 0);
  d.Push(Block(20), 0);
  EXPECT_EQ(d.NextDue(), 0);
  const auto writes = d.TakeDue(0);
  ASSERT_EQ(Sizes(writes), (std::vector<std::size_t>{272, 272}));
  EXPECT_EQ(writes[1].bytes[3], 20);
  EXPECT_FALSE(d.NextDue());
}

TEST(DeliveryTest, ASplitBlockLeavesInPiecesWithAPauseBeforeEachAndTheNextBlockWaitsItsTurn) {
  DeliveryOptions options;
  options.splitPieces = 5;  // 272 = 55 + 55 + 54 + 54 + 54
  options.splitGapMs = 30;
  Delivery d(options, 1000);
  d.Push(Block(18), 1000);
  d.Push(Block(20), 1000);
  std::vector<std::uint8_t> stream;
  std::vector<std::size_t> sizes;
  // Ten pieces leave at 1000, 1030 and so on up to 1270. The second block was pushed at 1000 too,
  // but starts at 1150, one gap after the last piece of the first at 1120.
  for (platform::Millis t = 1000; t <= 1000 + 9 * 30; t += 30) {
    const auto writes = d.TakeDue(t);
    ASSERT_EQ(writes.size(), 1u) << "one piece every 30 ms, at " << t;
    sizes.push_back(writes[0].bytes.size());
    stream.insert(stream.end(), writes[0].bytes.begin(), writes[0].bytes.end());
    EXPECT_TRUE(d.TakeDue(t + 29).empty());
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{55, 55, 54, 54, 54, 55, 55, 54, 54, 54}));
  const GameMessage a = Block(18), b = Block(20);
  EXPECT_TRUE(std::equal(a.Bytes.begin(), a.Bytes.end(), stream.begin()));
  EXPECT_TRUE(std::equal(b.Bytes.begin(), b.Bytes.end(), stream.begin() + 272));
}

TEST(DeliveryTest, ABurstWaitsUntilItIsFullOrItsFirstBlockHasWaitedLongEnough) {
  DeliveryOptions options;
  options.burstBlocks = 3;
  options.burstWaitMs = 200;
  Delivery d(options, 0);
  d.Push(Block(18), 0);
  d.Push(Block(20), 0);
  EXPECT_TRUE(d.TakeDue(0).empty());
  // The wait runs from the burst's first block: 0 + 200.
  EXPECT_EQ(d.NextDue(), 200);
  d.Push(Block(20), 10);
  d.Push(Block(23), 10);
  // The third block fills the burst, so 3 * 272 = 816 bytes leave at 10 instead of 200.
  auto writes = d.TakeDue(10);
  ASSERT_EQ(Sizes(writes), (std::vector<std::size_t>{816}));
  EXPECT_EQ(writes[0].blocksStarted.size(), 3u);
  EXPECT_TRUE(d.TakeDue(209).empty());  // the fourth block waits from 10
  writes = d.TakeDue(210);
  EXPECT_EQ(Sizes(writes), (std::vector<std::size_t>{272}));
}

TEST(DeliveryTest, AStallHoldsEverythingAfterItsFirstBlocksForItsLength) {
  DeliveryOptions options;
  options.stallAfterBlocks = 1;
  options.stallMs = 3000;
  Delivery d(options, 0);
  d.Push(Block(18), 0);
  d.Push(Block(20), 0);
  EXPECT_EQ(Sizes(d.TakeDue(0)), (std::vector<std::size_t>{272}));
  d.Push(Block(20), 500);
  EXPECT_TRUE(d.TakeDue(2999).empty());
  EXPECT_EQ(d.NextDue(), 3000);
  // The block pushed during the stall leaves together with the one held from the start, as two
  // writes because no burst is set.
  EXPECT_EQ(Sizes(d.TakeDue(3000)), (std::vector<std::size_t>{272, 272}));
  d.Push(Block(23), 3001);  // the stall comes once
  EXPECT_EQ(d.TakeDue(3001).size(), 1u);
}

TEST(DeliveryTest, ABurstNeverCrossesTheStallPoint) {
  DeliveryOptions options;
  options.burstBlocks = 3;
  options.stallAfterBlocks = 2;
  options.stallMs = 1000;
  Delivery d(options, 0);
  for (std::uint8_t type : {18, 20, 20, 23}) d.Push(Block(type), 0);
  // Four blocks are ready and a burst may take three, but the stall begins after two, so the write
  // stops at 2 * 272 = 544.
  EXPECT_EQ(Sizes(d.TakeDue(0)), (std::vector<std::size_t>{544}));
  EXPECT_TRUE(d.TakeDue(999).empty());
  EXPECT_EQ(Sizes(d.TakeDue(1000)), (std::vector<std::size_t>{544}));  // waited long enough
}

}  // namespace
