// Recording, judging and reporting a shot once it has come to rest.
#include "game/shot_resolution.h"

#include <gtest/gtest.h>

#include "common/shared_state.h"
#include "game/shot_outcome.h"

namespace {

class ShotResolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
    Players[0].Seat = 2;
  }
  void TearDown() override { ResetSharedState(); }

  // A shot at rest with the given balls pocketed, in order.
  static ShotAtRest Rest(std::initializer_list<std::int16_t> pocketed, std::int16_t firstHit, bool cushion) {
    ShotAtRest rest;
    // The x values run from -80 in steps of 10, which puts ball 15 at 70.
    for (std::size_t i = 0; i < 16; ++i) rest.Centres[i] = Vec3{float(i) * 10.0f - 80.0f, 5.0f, -12.0f};
    // Slot 0 holds the count and the balls follow from slot 1: {3, 12} becomes 2, 3, 12. The
    // record keeps the count apart, so its own list starts with the first ball at index 0.
    rest.PocketedList[0] = static_cast<std::int16_t>(pocketed.size());
    std::size_t j = 1;
    for (std::int16_t ball : pocketed) {
      rest.PocketedList[j++] = ball;
      rest.InPocket[static_cast<std::size_t>(ball)] = true;
    }
    rest.FirstBallHit = firstHit;
    rest.CushionTouchedInShot = cushion ? -1 : 0;
    return rest;
  }

  // Each queued message takes 272 bytes of the send ring, so the bytes held divide evenly into
  // blocks.
  static std::int32_t BlocksQueued() { return RingBytesHeld(SendRingRead, SendRingWrite) / 272; }
};

TEST_F(ShotResolutionTest, FillsTheRecordFromTheBallsAtRest) {
  ShotsThisRack = 4;
  FillShotRecord(Rest({3, 12}, 3, true));
  EXPECT_EQ(ShotBlock.ShotNo, 4);
  EXPECT_EQ(ShotBlock.BallsOnTable, 14);
  EXPECT_EQ(ShotBlock.PottedCount, 2);
  EXPECT_EQ(ShotBlock.PottedList[0], 3);
  EXPECT_EQ(ShotBlock.PottedList[1], 12);
  EXPECT_EQ(ShotBlock.PottedList[2], 0);
  EXPECT_EQ(ShotBlock.OnTable[3], 0);
  EXPECT_EQ(ShotBlock.OnTable[12], 0);
  EXPECT_EQ(ShotBlock.OnTable[4], 1);
  EXPECT_EQ(ShotBlock.Positions[15].x.Float(), 70.0f);
  EXPECT_EQ(ShotBlock.CushionTouched, -1);
  EXPECT_EQ(ShotBlock.FirstBallHit, 3);

  // With 15 announced, one pocketed ball leaves 14, the same result as 16 less two above.
  BallCount = 15;  // balls on the table count down from the announced number
  FillShotRecord(Rest({3}, 3, false));
  EXPECT_EQ(ShotBlock.BallsOnTable, 14);
}

TEST_F(ShotResolutionTest, APracticeShotGoesStraightToPlayback) {
  GameMode = 1;
  // Starts in another state so that the move to state 1 can be seen. The checks after it show that
  // practice skips the shot counter, the report, the history ring and the group assignment.
  GameState = 12;
  FillShotRecord(Rest({5}, 5, true));
  JudgeAndReportShot();
  EXPECT_EQ(GameState, 1);
  EXPECT_EQ(ShotsThisRack, 0);
  EXPECT_EQ(BlocksQueued(), 0);
  EXPECT_EQ(ShotHistoryIndex, 0);
  EXPECT_EQ(Players[0].Group, 0);
}

TEST_F(ShotResolutionTest, AJudgedMatchShotEntersTheRingAndIsReported) {
  GameMode = 2;
  ShotsThisRack = 2;
  ComboCount = 3;
  FoulOwner = FoulByOpponent;
  FillShotRecord(Rest({5}, 5, true));
  JudgeAndReportShot();

  EXPECT_EQ(ShotOutcome, OutcomePot);
  EXPECT_EQ(Players[0].Group, 2);
  EXPECT_EQ(ShotHistoryIndex, 1);
  // The outcome, foul owner and combo count must be in the record before it is copied into the
  // ring, since a rewind brings them back from there.
  EXPECT_EQ(ShotHistory[0].Outcome, OutcomePot);
  EXPECT_EQ(ShotHistory[0].FoulOwner, FoulByOpponent);
  EXPECT_EQ(ShotHistory[0].ComboCount, 3);
  EXPECT_EQ(ShotHistory[0].ShotNo, 2);
  // The counter moves on only after the shot has taken its number: the ring and the report both
  // carry 2 while the counter already reads 3.
  EXPECT_EQ(ShotsThisRack, 3);
  EXPECT_EQ(GameState, 1);

  ASSERT_EQ(BlocksQueued(), 1);
  const GameMessage report = TakeQueuedBlock();
  EXPECT_EQ(report.MsgType(), 3);
  EXPECT_EQ(report[10], 2);
  EXPECT_EQ(report[164], 1);
}

TEST_F(ShotResolutionTest, TheOpponentsShotIsCheckedWithTheSameShotNumber) {
  GameMode = 2;
  ShotsThisRack = 2;
  // FillShotRecord leaves the turn flag alone, so setting it first is enough to turn the report
  // into a check.
  ShotBlock.OpponentTurn = 1;
  FillShotRecord(Rest({}, 9, true));
  JudgeAndReportShot();
  EXPECT_EQ(ShotOutcome, OutcomeMiss);
  const GameMessage check = TakeQueuedBlock();
  EXPECT_EQ(check.MsgType(), 4);
  EXPECT_EQ(check[10], 2);
  EXPECT_EQ(check[164], 3);
}

TEST_F(ShotResolutionTest, AClearedTableEndsTheRackWithoutJudging) {
  GameMode = 2;
  ShotsThisRack = 9;
  // These leftovers act as markers: if the cleared table were judged or stored, the outcome, the
  // combo count or the 77 in slot 0 would be overwritten.
  ShotBlock.Outcome = OutcomeFoul;  // from the shot before
  ShotBlock.ComboCount = 1;
  ShotHistory[0].ShotNo = 77;
  Players[0].Group = 2;
  Players[1].Group = 1;
  FoulOwner = FoulByOpponent;
  // All sixteen balls, the cue ball included, are pocketed, which brings the count on the table to
  // 0 and selects the branch under test.
  FillShotRecord(Rest({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 1, true));
  ASSERT_EQ(ShotBlock.BallsOnTable, 0);
  JudgeAndReportShot();

  EXPECT_EQ(ShotOutcome, OutcomeRackOver);
  EXPECT_EQ(FoulOwner, FoulByOpponent);  // no two-shot rule either
  EXPECT_EQ(ShotBlock.Outcome, OutcomeFoul);
  EXPECT_EQ(ShotBlock.ComboCount, 1);
  EXPECT_EQ(ShotHistoryIndex, 0);
  EXPECT_EQ(ShotHistory[0].ShotNo, 77);
  // The shot still counts and is still reported, although it never enters the ring.
  EXPECT_EQ(ShotsThisRack, 10);
  EXPECT_EQ(GameState, 1);
  const GameMessage report = TakeQueuedBlock();
  EXPECT_EQ(report[164], 7);
  EXPECT_EQ(report[8], 0);
  EXPECT_EQ(report[167], 16);
}

TEST_F(ShotResolutionTest, AShotAfterTheClockRanOutSkipsThePlayback) {
  GameMode = 2;
  Players[0].Group = 2;
  Players[1].Group = 1;
  // The timeout is already set when the shot is judged and has to survive it, even though ball 3
  // was pocketed. It also sends the game to state 4 instead of the playback in state 1.
  ShotOutcome = OutcomeTimeout;
  FillShotRecord(Rest({3}, 3, true));
  JudgeAndReportShot();
  EXPECT_EQ(ShotOutcome, OutcomeTimeout);
  EXPECT_EQ(GameState, 4);
  EXPECT_EQ(ShotsThisRack, 1);
  EXPECT_EQ(TakeQueuedBlock()[164], 4);
}

}  // namespace
