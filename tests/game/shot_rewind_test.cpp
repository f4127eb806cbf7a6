// The rewind to the last confirmed shot: the record, the balls and the outcome come back; an
// outcome that stays in state 5 goes on there; a rack without a confirmed shot starts again.
#include "game/shot_rewind.h"

#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "game/main_loop.h"
#include "game/shot_outcome.h"
#include "game/state_handlers.h"

namespace {

class ShotRewindTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    GameMode = GameModeMatch;
    GameState = StateNewRack;
    NewRackInit();  // own break
  }

  // A judged shot of this rack: number n, whose turn, outcome, with ball 5 pocketed and every
  // ball at a place of its own.
  static void JudgedShot(std::int16_t n, std::int16_t turn, std::int32_t outcome) {
    ShotRecord& shot = ShotBlock;
    shot.ShotNo = n;
    shot.OpponentTurn = turn;
    shot.Outcome = outcome;
    shot.FoulOwner = FoulByOpponent;
    shot.ComboCount = 2;
    for (std::size_t i = 0; i < 16; ++i) {
      shot.Positions[i] = Vec3{-150.0 + 10.0 * i + n, 20.0 + n, -12};
      shot.OnTable[i] = i == 5 ? 0 : 1;
    }
    AddShotToHistory();
  }
};

TEST_F(ShotRewindTest, TheLastConfirmedShotComesBackAndItsOutcomeIsHandled) {
  Players[0].Group = GroupSolids;
  Players[1].Group = GroupStripes;
  JudgedShot(0, 0, OutcomeMiss);
  ConfirmLastShot();
  JudgedShot(1, 1, OutcomePot);  // the opponent's next shot: its check mismatched
  ShotBlock.OpponentTurn = 1;
  ShotsThisRack = 2;
  CueSprite.Visible(true);
  RequestRewind();
  ASSERT_EQ(RestoreBlock.ShotNo, 0);

  BannerLog log;
  MainLoopPass();

  EXPECT_EQ(AbortGame, 0);
  EXPECT_EQ(ShotHistoryIndex, 0);  // the next judged shot is written over the restored slot
  EXPECT_EQ(ShotBlock.ShotNo, 0);
  EXPECT_EQ(ShotBlock.OpponentTurn, 0);  // the turn flag comes back with the record
  EXPECT_EQ(BallSet->BallTabPosition(7).x.Float(), -80.0f);
  EXPECT_EQ(BallSet->BallTabPosition(7).y.Float(), 20.0f);
  EXPECT_EQ(BallSet->FellInPocketNumber(5), 1);
  EXPECT_EQ(BallSet->FellInPocketNumber(6), 0);
  // The restored own legal miss: the turn passes, as after the shot itself.
  EXPECT_EQ(log.Shown(), std::vector<std::string>{"banner 1"});
  EXPECT_EQ(GameState, StateOpponentTurnInit);
  EXPECT_EQ(FoulOwner, FoulByOpponent);
  EXPECT_EQ(ComboCount, 0);
  EXPECT_EQ(ShotOutcome, OutcomeHandled);
  EXPECT_EQ(ShotsThisRack, 1);
  EXPECT_FALSE(CueSprite.Visible());
}

TEST_F(ShotRewindTest, AnOutcomeThatStaysInStateFiveGoesOnThereInsteadOfRewindingAgain) {
  Players[0].Group = GroupSolids;
  Players[1].Group = GroupStripes;
  JudgedShot(0, 0, OutcomeMiss);
  ConfirmLastShot();
  JudgedShot(1, 1, OutcomeRackOver);
  ConfirmLastShot();
  JudgedShot(2, 0, OutcomeMiss);
  RequestRewind();

  MainLoopPass();
  EXPECT_EQ(GameState, StateShotResult);
  EXPECT_EQ(ShotOutcome, OutcomeHandled);
  EXPECT_TRUE(ResultsPanel.Visible());
  EXPECT_EQ(ShotsThisRack, 2);
  // The following passes only draw and wait for the next game.
  MainLoopPass();
  MainLoopPass();
  EXPECT_EQ(GameState, StateShotResult);
  EXPECT_EQ(ShotHistoryCursor, 1);
}

// The other restored outcomes that leave the rewind's state standing: nothing pending, and the
// clock on the break, which becomes a failed break handled on the next pass.
TEST_F(ShotRewindTest, OtherOutcomesThatStayInStateFiveGoOnThere) {
  struct Row {
    std::int32_t restored, afterRewind, afterNextPass;
    std::int16_t stateAfterNextPass;
  };
  const Row rows[] = {
      {OutcomeHandled, OutcomeHandled, OutcomeHandled, StateShotResult},
      {OutcomeTimeout, OutcomeFailedBreak, OutcomeFailedBreak, StateNewRack},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.restored);
    TearDown();
    SetUp();
    JudgedShot(0, 0, row.restored);
    ConfirmLastShot();
    JudgedShot(1, 1, OutcomeMiss);
    RequestRewind();
    ASSERT_EQ(RestoreBlock.ShotNo, 0);

    MainLoopPass();
    EXPECT_EQ(GameState, StateShotResult);
    EXPECT_EQ(ShotOutcome, row.afterRewind);
    EXPECT_EQ(AbortGame, 0);
    MainLoopPass();
    EXPECT_EQ(GameState, row.stateAfterNextPass);
    EXPECT_EQ(ShotOutcome, row.afterNextPass);
    EXPECT_EQ(ShotHistoryCursor, 0);  // the rewind did not run again
  }
}

TEST_F(ShotRewindTest, ARewindRequestedDuringTheRestoredOutcomesBannerStands) {
  JudgedShot(0, 0, OutcomeMiss);
  ConfirmLastShot();
  JudgedShot(1, 0, OutcomeMiss);
  ConfirmLastShot();
  JudgedShot(2, 1, OutcomeMiss);
  RequestRewind();
  ASSERT_EQ(RestoreBlock.ShotNo, 1);
  PumpScript secondVerdict(1, RequestRewind);
  RestorePreviousShot();
  EXPECT_EQ(GameState, StateRestoreShot);
  EXPECT_EQ(AbortGame, -1);
  // The second rewind goes back one shot further.
  EXPECT_EQ(RestoreBlock.ShotNo, 0);
  RestorePreviousShot();
  EXPECT_EQ(ShotBlock.ShotNo, 0);
  EXPECT_EQ(GameState, StateOpponentTurnInit);
}

TEST_F(ShotRewindTest, ARewindBeforeAnyConfirmedShotOfTheRackStartsTheRackAgain) {
  // An earlier rack left a shot in the slot before the cursor.
  for (int k = 0; k < 10; ++k) JudgedShot(static_cast<std::int16_t>(k), 0, OutcomePot);
  ShotBlock.OpponentTurn = 1;
  GameState = StateNewRack;
  NewRackInit();  // the opponent breaks this rack
  ASSERT_EQ(GameState, StateOpponentTurnInit);
  // The opponent's break, checked here and mismatched; the own player was then at the table.
  JudgedShot(0, 1, OutcomePot);
  ShotBlock.OpponentTurn = 0;
  ShotsThisRack = 1;
  ComboCount = 1;
  BallSet->BallTabPosition(0, Vec3{100, 100, -12});
  BallSet->FellInPocketNumber(3, 2);
  RequestRewind();
  ASSERT_EQ(ShotHistoryCursor, 9);

  BannerLog log;
  MainLoopPass();

  EXPECT_EQ(AbortGame, 0);
  EXPECT_EQ(GameState, StateOpponentTurnInit);  // the same breaker begins again
  EXPECT_EQ(ShotBlock.OpponentTurn, 1);
  EXPECT_EQ(ShotOutcome, OutcomeHandled);
  EXPECT_EQ(ShotsThisRack, 0);
  EXPECT_EQ(ComboCount, 0);
  EXPECT_EQ(ShotHistoryIndex, 0);
  EXPECT_EQ(ShotHistoryCursor, 0);
  EXPECT_EQ(BallSet->BallTabPosition(0).x.Float(), -182.0f);
  EXPECT_EQ(BallSet->FellInPocketNumber(3), 0);
  EXPECT_TRUE(log.Shown().empty());

  // With the own break the rack starts again with the ball in hand.
  GameState = StateNewRack;
  ShotBlock.OpponentTurn = 0;
  NewRackInit();
  RequestRewind();
  MainLoopPass();
  EXPECT_EQ(GameState, StateFreeBallInit);
  EXPECT_EQ(ShotBlock.OpponentTurn, 0);
}

TEST_F(ShotRewindTest, AfterTwelveConfirmedShotsTheTenthMismatchInARowStartsTheRackAgain) {
  for (std::int16_t n = 0; n < 12; ++n) {
    JudgedShot(n, 0, OutcomeHandled);
    ConfirmLastShot();
  }
  // Each mismatched shot is written over the slot the last rewind restored; each rewind goes one
  // confirmed shot further back.
  for (std::int16_t k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    JudgedShot(static_cast<std::int16_t>(12 - k + 1), 0, OutcomeHandled);
    RequestRewind();
    MainLoopPass();
    EXPECT_EQ(ShotBlock.ShotNo, 12 - k);
    EXPECT_EQ(GameState, StateShotResult);
  }
  // The tenth goes back to a slot whose last write, the first mismatched shot, was never
  // confirmed: nothing confirmed is left to restore.
  JudgedShot(4, 0, OutcomeHandled);
  RequestRewind();
  MainLoopPass();
  EXPECT_EQ(GameState, StateFreeBallInit);
  EXPECT_EQ(ShotsThisRack, 0);
  EXPECT_EQ(ShotHistoryIndex, 0);
  EXPECT_EQ(ShotHistoryCursor, 0);
  EXPECT_EQ(AbortGame, 0);
}

TEST_F(ShotRewindTest, TheRewindStopsAShotThatStartedBeforeIt) {
  JudgedShot(0, 0, OutcomeHandled);
  ConfirmLastShot();
  JudgedShot(1, 0, OutcomeMiss);
  BallSet->BallVelocity(4, Vec3{1, 1, 0});
  BallSet->AnyBallInMotion(-1);
  RequestRewind();
  MainLoopPass();
  EXPECT_EQ(ShotBlock.ShotNo, 0);
  EXPECT_EQ(BallSet->AnyBallInMotion(), 0);
  EXPECT_EQ(double(BallSet->BallVelocity(4).x), 0.0);
}

}  // namespace
