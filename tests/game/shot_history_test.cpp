// The history ring over verdicts and the received-shot queue.
#include "game/shot_history.h"

#include <gtest/gtest.h>

#include <string>

#include "common/shared_state.h"

namespace {

class ShotHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedState(); }
  void TearDown() override { ResetSharedState(); }

  // A judged shot numbered n enters the ring.
  static void Judge(std::int16_t n) {
    ShotBlock.ShotNo = n;
    AddShotToHistory();
  }
  // The rewind's first step: writing resumes at the restored slot.
  static void Rewind() {
    TakeShotToRestore();
    ShotHistoryIndex = ShotHistoryCursor;
  }
};

TEST_F(ShotHistoryTest, ConfirmationsAndMismatchesMoveTheCursor) {
  // Shots 0 and 1 confirmed, shot 2 mismatched, its replay mismatched again.
  Judge(0);
  ConfirmLastShot();
  Judge(1);
  ConfirmLastShot();
  Judge(2);
  EXPECT_EQ(ShotHistoryIndex, 3);
  EXPECT_EQ(ShotHistoryCursor, 2);

  Rewind();
  EXPECT_EQ(RestoreBlock.ShotNo, 1);
  EXPECT_EQ(ShotHistoryCursor, 1);
  EXPECT_EQ(ShotHistoryIndex, 1);
  EXPECT_TRUE(RestoredSlotIsOfThisRack());

  Judge(2);  // the replayed shot goes over the restored slot
  EXPECT_EQ(ShotHistory[1].ShotNo, 2);
  Rewind();  // the second mismatch goes one shot further back
  EXPECT_EQ(RestoreBlock.ShotNo, 0);
  EXPECT_EQ(ShotHistoryCursor, 0);
  EXPECT_TRUE(RestoredSlotIsOfThisRack());

  Judge(1);
  Rewind();  // nothing of this rack is confirmed any more: slot 9 was never written
  EXPECT_EQ(ShotHistoryCursor, 9);
  EXPECT_FALSE(RestoredSlotIsOfThisRack());
}

TEST_F(ShotHistoryTest, WrapsAtTenSlots) {
  for (std::int16_t n = 0; n < 12; ++n) {
    Judge(n);
    ConfirmLastShot();
  }
  EXPECT_EQ(ShotHistoryIndex, 2);
  EXPECT_EQ(ShotHistoryCursor, 2);
  EXPECT_EQ(ShotHistory[0].ShotNo, 10);
  EXPECT_EQ(ShotHistory[9].ShotNo, 9);
  Rewind();
  EXPECT_EQ(RestoreBlock.ShotNo, 11);
  Rewind();
  Rewind();
  EXPECT_EQ(RestoreBlock.ShotNo, 9);  // slot 9, still of this rack
  EXPECT_TRUE(RestoredSlotIsOfThisRack());
}

TEST_F(ShotHistoryTest, ANewRackLeavesTheSlotsButNotAsShotsOfThisRack) {
  for (std::int16_t n = 0; n < 10; ++n) {
    Judge(n);
    ConfirmLastShot();
  }
  ResetShotHistory();
  EXPECT_EQ(ShotHistoryIndex, 0);
  EXPECT_EQ(ShotHistoryCursor, 0);
  EXPECT_EQ(ShotHistory[9].ShotNo, 9);  // never cleared
  Judge(0);
  Rewind();  // before any confirmation of the new rack
  EXPECT_EQ(RestoreBlock.ShotNo, 9);
  EXPECT_FALSE(RestoredSlotIsOfThisRack());
}

TEST_F(ShotHistoryTest, TheQueueHoldsNineShotsAndRefusesATenth) {
  for (std::int16_t n = 0; n < 9; ++n) {
    EXPECT_TRUE(AppendReceivedShot([n](ShotRecord& e) { e.ShotPower = n; }));
  }
  EXPECT_EQ(ShotQueueCount(), 9);

  testing::internal::CaptureStderr();
  EXPECT_FALSE(AppendReceivedShot([](ShotRecord& e) { e.ShotPower = 99; }));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
  EXPECT_EQ(ShotQueueCount(), 9);

  ShotRecord taken;
  for (std::int16_t n = 0; n < 9; ++n) {
    ASSERT_TRUE(TakeReceivedShot(taken));
    EXPECT_EQ(taken.ShotPower, n);
  }
  EXPECT_FALSE(TakeReceivedShot(taken));
}

TEST_F(ShotHistoryTest, TheQueueWrapsAndKeepsTheFieldsAShotDoesNotFill) {
  ShotQueueRead = ShotQueueWrite = 9;
  ShotQueue[9].BallsOnTable = 11;
  ShotQueue[0].BallsOnTable = 7;
  EXPECT_TRUE(AppendReceivedShot([](ShotRecord& e) { e.OpponentTurn = 1; }));
  EXPECT_TRUE(AppendReceivedShot([](ShotRecord& e) { e.OpponentTurn = 1; }));
  EXPECT_EQ(ShotQueueWrite, 1);
  EXPECT_EQ(ShotQueueCount(), 2);
  ShotRecord taken;
  ASSERT_TRUE(TakeReceivedShot(taken));
  EXPECT_EQ(taken.BallsOnTable, 11);
  EXPECT_EQ(taken.OpponentTurn, 1);
  ASSERT_TRUE(TakeReceivedShot(taken));
  EXPECT_EQ(taken.BallsOnTable, 7);
  EXPECT_EQ(ShotQueueRead, 1);

  ResetShotQueue();
  EXPECT_EQ(ShotQueueRead, 0);
  EXPECT_EQ(ShotQueueWrite, 0);
  EXPECT_EQ(ShotQueueSize, 10);
}

}  // namespace
