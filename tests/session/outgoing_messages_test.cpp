// The point and time-out blocks, byte by byte.
#include "session/outgoing_messages.h"

#include <gtest/gtest.h>

#include "common/shared_state.h"

namespace {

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
  ExpectOnly(TakeQueuedBlock(), {{3, 2}, {6, 4}, {8, 4}, {57, 0x01}, {58, 0x59}, {59, 0x80}, {60, 0xA5}});
  EXPECT_NE(SendPending, 0);
}

TEST_F(OutgoingMessagesTest, ATimeOutCarriesItsReasonAtByte12) {
  SendTimeoutMessage(TimeoutWhileAiming);
  SendTimeoutMessage(TimeoutWithBallInHand);
  ExpectOnly(TakeQueuedBlock(), {{3, 5}, {6, 4}, {12, 1}});
  ExpectOnly(TakeQueuedBlock(), {{3, 5}, {6, 4}, {12, 2}});
}

}  // namespace
