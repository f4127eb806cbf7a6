// A match followed through the handlers, the game passes and the game flow together: the game
// start and the stakes, the own break after the placement's echo, its report and verdict, and
// the other player's shot started from its report and checked.
#include "engine/cue_strike.h"
#include "game/main_loop.h"
#include "game/shot_history.h"
#include "session/game_passes.h"
#include "session/match_fixture.h"
#include "session/match_handlers.h"

namespace {

class MatchFlowTest : public MatchTest {
 protected:
  // Main loop passes until the game state is one of `states` (at most `limit` passes).
  static bool PassUntil(std::initializer_list<std::int32_t> states, int limit = 50) {
    for (int k = 0; k < limit; ++k) {
      for (std::int32_t s : states) {
        if (GameState == s) return true;
      }
      MainLoopPass();
    }
    return false;
  }
  // The queued blocks of one type, taking every queued block.
  static std::vector<GameMessage> TakeQueued(std::uint8_t type) {
    std::vector<GameMessage> out;
    for (const GameMessage& m : TakeQueuedBlocks()) {
      if (m.MsgType() == type) out.push_back(m);
    }
    return out;
  }
};

TEST_F(MatchFlowTest, AGameRunsFromItsStartThroughTheStakesAndTheOwnBreakToTheOtherPlayersShot) {
  GameMode = GameModePractice;
  GameState = StateShotResult;
  AimEnabled = -1;
  CustomCursor = -1;
  SpinMarkerX = SpinMarkerY = 46;

  // The game start: this client breaks and proposes the stake within 3 s.
  GameMessage start = ServerBlock(MsgGameStart, kOwnSeat);
  start[12] = 16;
  start[14] = kOwnSeat;
  start[15] = 3;
  DispatchServerMessage(start);
  ASSERT_TRUE(PassUntil({StateWaitRackStart}));
  // The countdown runs out: the choice under the dot goes (the first option).
  RateButtons[0].SetSpriteTranslate(300 + 50, 100 + 110);
  for (int tick = 0; tick < 80 && RatePhase == 1; ++tick) StakeCountdownPass();
  const std::vector<GameMessage> offers = TakeQueued(MsgTableAction);
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0][12], 1);
  EXPECT_EQ(offers[0][14], RatePropose);
  MainLoopPass();
  EXPECT_EQ(GameState, StateWaitRackStart);
  DispatchServerMessage(RateBlock(1, RateAgreed));
  ASSERT_TRUE(PassUntil({StateFreeBall}));

  // Ball in hand: the placement goes to the server, and its echo starts the aiming.
  BallSet->BallTabPosition(0, Vec3{-200, 0, -12});
  GameState = StatePlacementSent;
  SendPointMessage(TableActionCuePlaced, -200, 0);
  ASSERT_EQ(TakeQueued(MsgTableAction).size(), 1u);
  DispatchServerMessage(PointBlock(kOwnSeat, TableActionCuePlaced, -200, 0));
  EXPECT_EQ(GameState, StateAimInit);
  ASSERT_TRUE(PassUntil({StateAiming}));

  // The break at full power into the rack.
  AimTarget = Vec3{100, 0, -12};
  PowerBarValue = FullPowerBar;
  ShootCueBall(*BallSet, 5.2, 0);
  ASSERT_EQ(GameState, StateResolveShot);
  MainLoopPass();
  const std::vector<GameMessage> reports = TakeQueued(MsgShotReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0][10], 0);  // the break is shot 0
  DispatchServerMessage(VerdictBlock(VerdictOk));
  EXPECT_EQ(ShotHistoryCursor, 1);
  EXPECT_TRUE(Logged("verdict 1"));

  // The break pocketed nothing: the turn passes.
  ASSERT_TRUE(PassUntil({StateOpponentTurn}, 200));
  EXPECT_EQ(ShotBlock.OpponentTurn, 0);  // the record still holds the own shot
  // The other player's shot arrives; the next tick starts it, and this client checks it.
  GameMessage report = ServerBlock(MsgShotReport, kOtherSeat);
  report[12] = 30;
  WriteShotVector(report.At(126), Vec3{-1.5, 0.4, 0});
  DispatchServerMessage(report);
  ReceivedShotStartPass();
  ASSERT_EQ(GameState, StateResolveShot);
  MainLoopPass();
  const std::vector<GameMessage> checks = TakeQueued(MsgShotCheck);
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].SeatByte(), kOwnSeat);
  EXPECT_EQ(LoggedCount("game start: "), 1);
  EXPECT_EQ(LoggedCount("shot report received"), 1);
}

}  // namespace
