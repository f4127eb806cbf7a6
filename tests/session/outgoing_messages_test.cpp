// The point and time-out blocks, byte by byte.
#include "session/outgoing_messages.h"

#include <gtest/gtest.h>

#include "common/shared_state.h"
#include "session/queue_message.h"
#include "shared/window_state.h"

namespace {

// Seat 4 and the token AB CD are fixed here because they come back in the expected blocks, the
// seat at byte 6 and the token at bytes 260 and 261. The shared state is global, hence the reset
// on both sides of a test.
class OutgoingMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
    Players[0].Seat = 4;
    SessionToken = {0xAB, 0xCD};
  }
  void TearDown() override { ResetSharedState(); }

  // Every byte of the block but the named ones is zero.
  static void ExpectOnly(const GameMessage& msg, std::initializer_list<std::pair<std::size_t, int>> bytes) {
    // The token is added here, so callers list only the other bytes. Comparing the whole array
    // makes a stray non-zero byte fail as well.
    GameMessage expected;
    for (auto [offset, value] : bytes) expected[offset] = static_cast<std::uint8_t>(value);
    expected[260] = 0xAB;
    expected[261] = 0xCD;
    EXPECT_EQ(msg.Bytes, expected.Bytes);
  }
};

TEST_F(OutgoingMessagesTest, APointTravelsAsTwoSignedWordsAtBytes57To60) {
  SendPointMessage(TableActionCuePlaced, -200, 0);
  SendPointMessage(TableActionAimPoint, 345, -165);
  ExpectOnly(TakeQueuedBlock(), {{3, 2}, {6, 4}, {8, 2}, {57, 0x80}, {58, 200}});
  // The words are sign and magnitude, high byte first, not two's complement: the top bit is the
  // sign. 345 is 0x159 and travels as 01 59; -165 has the magnitude 0xA5 and travels as 80 A5. In
  // the block before, the y of 0 leaves bytes 59 and 60 zero.
  ExpectOnly(TakeQueuedBlock(), {{3, 2}, {6, 4}, {8, 4}, {57, 0x01}, {58, 0x59}, {59, 0x80}, {60, 0xA5}});
  EXPECT_NE(SendPending, 0);
}

TEST_F(OutgoingMessagesTest, ATimeOutCarriesItsReasonAtByte12) {
  SendTimeoutMessage(TimeoutWhileAiming);
  SendTimeoutMessage(TimeoutWithBallInHand);
  ExpectOnly(TakeQueuedBlock(), {{3, 5}, {6, 4}, {12, 1}});
  ExpectOnly(TakeQueuedBlock(), {{3, 5}, {6, 4}, {12, 2}});
}

TEST_F(OutgoingMessagesTest, ATrackCarriesItsTenPointsFromByte16) {
  std::array<std::int16_t, 10> x{}, y{};
  for (int i = 0; i < 10; ++i) {
    x[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(-345 + i);
    y[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(165 - i);
  }
  SendTrackMessage(TableActionAimTrack, x, y);
  const GameMessage msg = TakeQueuedBlock();
  std::initializer_list<std::pair<std::size_t, int>> head = {{3, 2}, {6, 4}, {8, 3}};
  GameMessage expected;
  for (auto [o, v] : head) expected[o] = static_cast<std::uint8_t>(v);
  for (int i = 0; i < 10; ++i) {
    const int px = 345 - i, py = 165 - i;
    // Each point takes four bytes, x before y, so the ten fill bytes 16 to 55. The shift binds
    // before the OR: for -345 the high byte is 0x80 | 1 = 0x81. The y values stay positive, 165
    // down to 156, and need no sign bit.
    expected[16 + 4 * i] = static_cast<std::uint8_t>(0x80 | px >> 8);
    expected[17 + 4 * i] = static_cast<std::uint8_t>(px & 255);
    expected[18 + 4 * i] = static_cast<std::uint8_t>(py >> 8);
    expected[19 + 4 * i] = static_cast<std::uint8_t>(py & 255);
  }
  expected[260] = 0xAB;
  expected[261] = 0xCD;
  EXPECT_EQ(msg.Bytes, expected.Bytes);
  EXPECT_EQ(msg[16], 0x81);  // -345
  EXPECT_EQ(msg[17], 0x59);
  EXPECT_EQ(msg[18], 0x00);  // 165
  EXPECT_EQ(msg[19], 0xA5);
}

TEST_F(OutgoingMessagesTest, AStakeOfferForTheOpponentsOwnProposalIsSentAsAnAcceptance) {
  struct Case {
    std::uint8_t opponent, step, choice, sentStep;
  };
  // Offering 3 against the opponent's 3 turns the step into RateAccept, and the caller's own
  // variable changes with it. Offering 4 against 3 stays a proposal, and a step that is already an
  // acceptance passes through unchanged.
  const Case cases[] = {{3, RatePropose, 3, RateAccept}, {3, RatePropose, 4, RatePropose}, {0, RateAccept, 2, RateAccept}};
  for (const Case& c : cases) {
    OpponentRateChoice = c.opponent;
    std::uint8_t step = c.step, choice = c.choice;
    SendRateMessage(step, choice);
    EXPECT_EQ(step, c.sentStep);
    ExpectOnly(TakeQueuedBlock(), {{3, 2}, {6, 4}, {8, 5}, {12, c.choice}, {14, c.sentStep}});
  }
}

TEST_F(OutgoingMessagesTest, ReadyChatKeepAliveAndBlankBlocks) {
  SendReadyMessage();
  ExpectOnly(TakeQueuedBlock(), {{3, 16}, {6, 4}, {15, 1}});
  PendingChatText = "hi";
  GameMessage chat = ChatBlock(2);
  QueueMessage(chat);
  ExpectOnly(TakeQueuedBlock(), {{3, 19}, {6, 4}, {11, 2}, {16, 'h'}, {17, 'i'}});
  PendingChatText = "all";
  chat = ChatBlock(0);
  QueueMessage(chat);
  ExpectOnly(TakeQueuedBlock(), {{3, 19}, {6, 4}, {16, 'a'}, {17, 'l'}, {18, 'l'}});
  GameMessage keepAlive = KeepAliveBlock(false);
  QueueMessage(keepAlive);
  ExpectOnly(TakeQueuedBlock(), {{3, 24}, {6, 4}});
  keepAlive = KeepAliveBlock(true);
  QueueMessage(keepAlive);
  ExpectOnly(TakeQueuedBlock(), {{3, 26}, {6, 4}});
  GameMessage blank = BlankBlock();
  QueueMessage(blank);
  // A blank block carries the token alone; even its seat byte stays zero, unlike the blocks above.
  ExpectOnly(TakeQueuedBlock(), {});
}

}  // namespace
