// The match's handlers on their blocks: the game start, the table actions, the shot report, the
// verdicts and the time-out, each dispatched as the receive pass dispatches it.
#include "session/match_handlers.h"

#include "engine/cue_strike.h"
#include "engine/scene_sprites.h"
#include "game/game_banners.h"
#include "game/main_loop.h"
#include "game/shot_history.h"
#include "game/shot_outcome.h"
#include "game/game_fixture.h"
#include "session/match_fixture.h"
#include "window/table_view_input.h"

namespace {

using MatchHandlersTest = MatchTest;

// Every log line is short: a line names what happened, never a whole block.
void ExpectShortLines(const std::vector<std::string>& log) {
  for (const std::string& line : log) EXPECT_LT(line.size(), 160u) << line;
}

// The seat byte names the breaker and byte 14 the chooser, and they act apart: the breaker sets
// OpponentTurn (0 own, 1 other), the chooser sets RatePhase (1 when the own side picks the stakes,
// 2 when it waits). Byte 12 is the ball count and byte 15 the value the countdown starts from.
TEST_F(MatchHandlersTest, AGameStartSetsTheBreakerTheBallCountAndTheStakesPhase) {
  struct Row {
    std::uint8_t breaker, chooser, balls;
    std::int16_t turn;
    std::uint8_t phase;
    std::int16_t ballCount;
    bool countLogged;
  };
  // Counts of 1, 15 and 16 are taken as sent, while 0 and 40 both end as 16 and are logged. The
  // third and fourth rows give breaker and chooser different seats, so neither can be read from
  // the other's byte unnoticed.
  const Row rows[] = {
      {kOwnSeat, kOwnSeat, 16, 0, 1, 16, false},
      {kOtherSeat, kOtherSeat, 15, 1, 2, 15, false},
      {kOtherSeat, kOwnSeat, 0, 1, 1, 16, true},     // no balls: the full rack
      {kOwnSeat, kOtherSeat, 40, 0, 2, 16, true},    // more than a rack holds
      {kOwnSeat | 0x10, kOwnSeat, 1, 0, 1, 1, false},  // only the low four bits name the seat
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int{row.balls});
    // The fixture is rebuilt by hand so that each row starts from the state of a fresh test.
    // TearDown comes first because the framework has already run SetUp once and runs TearDown
    // after the last row.
    TearDown();
    SetUp();
    log_.clear();
    const Vec3 ball3 = BallSet->BallTabPosition(3);
    GameMessage msg = ServerBlock(MsgGameStart, row.breaker);
    msg[12] = row.balls;
    msg[14] = row.chooser;
    msg[15] = 12;
    for (std::size_t k = 16; k < 112; ++k) msg[k] = 0x33;  // ball places, not applied
    DispatchServerMessage(msg);

    EXPECT_EQ(InGame, -1);
    EXPECT_EQ(GameMode, GameModeMatch);
    EXPECT_EQ(GameState, StateNewRack);
    EXPECT_EQ(ShotBlock.OpponentTurn, row.turn);
    EXPECT_EQ(BallCount, row.ballCount);
    EXPECT_EQ(Logged("balls; the rack keeps 16"), row.countLogged);
    EXPECT_EQ(double(BallSet->BallTabPosition(3).x), double(ball3.x));
    EXPECT_EQ(RatePhase, row.phase);
    EXPECT_EQ(RateCountdownStart, 12);
    EXPECT_EQ(RateText.Text, "12");
    EXPECT_EQ(RateChoice, 1);
    // The panel swaps sprites in pairs: in phase 1 confirm and the lit options show, in phase 2
    // their disabled and grey twins. Option k has its grey sprite at 2k and its lit one at 2k + 1,
    // so k = 4 is the pair 8 and 9.
    const bool choosing = row.phase == 1;
    EXPECT_TRUE(RatePanel.Visible());
    EXPECT_TRUE(RateButtons[0].Visible());
    EXPECT_EQ(RateButtons[2].Visible(), choosing);  // confirm
    EXPECT_EQ(RateButtons[1].Visible(), !choosing);  // confirm, disabled
    EXPECT_TRUE(RateButtons[4].Visible());
    for (std::size_t k = 0; k < 5; ++k) {
      EXPECT_EQ(RateOptions[2 * k + 1].Visible(), choosing);  // lit
      EXPECT_EQ(RateOptions[2 * k].Visible(), !choosing);     // grey
    }
    EXPECT_EQ(RatePrompts[0].Visible(), choosing);
    EXPECT_EQ(RatePrompts[1].Visible(), !choosing);
    EXPECT_TRUE(Logged("game start: "));
  }
  ExpectShortLines(log_);
}

TEST_F(MatchHandlersTest, AGameStartOrTableActionFromASeatAtNeitherSideIsIgnoredAndLogged) {
  constexpr std::uint8_t kWatcherSeat = 8;  // beside the own seat 2 it lands on neither side
  GameMessage start = ServerBlock(MsgGameStart, kWatcherSeat);
  start[12] = 16;
  DispatchServerMessage(start);
  EXPECT_EQ(GameMode, 0);
  EXPECT_EQ(InGame, 0);
  EXPECT_FALSE(RatePanel.Visible());
  EXPECT_TRUE(Logged("game start ignored"));

  GameState = StatePlacementSent;
  BallSet->BallTabPosition(0, Vec3{-100, 10, -12});
  DispatchServerMessage(PointBlock(kWatcherSeat, TableActionCuePlaced, 50, 50));
  EXPECT_EQ(GameState, StatePlacementSent);
  EXPECT_TRUE(CueBallAt(-100, 10));
  EXPECT_TRUE(Logged("table action ignored"));
}

// The effect on the state depends on sender and state: the own echo starts aiming from
// StatePlacementSent but leaves the two later states alone, and the other player's placement moves
// StateOpponentTurn to its init state. Every row places the cue ball and stops a running placement
// replay.
TEST_F(MatchHandlersTest, APlacedCueBallStandsAtItsPointHeldToThePlayAreaAndMovesTheTurnOn) {
  struct Row {
    std::uint8_t seat;
    std::int32_t before, after;
    std::int16_t pressedAfter;
    std::int16_t x, y;
  };
  const Row rows[] = {
      {kOwnSeat, StatePlacementSent, StateAimInit, 0, -120, 30},  // the awaited echo: aiming
      // A late echo (after the ball-in-hand time-out) only places the ball.
      {kOwnSeat, StateOpponentTurn, StateOpponentTurn, -1, -200, 0},
      {kOwnSeat, StateShotResult, StateShotResult, -1, -200, 0},
      {kOtherSeat, StateOpponentTurn, StateOpponentTurnInit, -1, 100, -50},
      {kOtherSeat, StateOpponentTurn, StateOpponentTurnInit, -1, -900, 700},  // off the table
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.seat) + " " + std::to_string(row.before) + " " + std::to_string(row.x));
    GameState = row.before;
    PressedOnTable = -1;
    RemotePlacePlaying = -1;
    BallSet->FellInPocketNumber(0, 3);
    DispatchServerMessage(PointBlock(row.seat, TableActionCuePlaced, row.x, row.y));
    EXPECT_EQ(GameState, row.after);
    EXPECT_EQ(PressedOnTable, row.pressedAfter);
    EXPECT_EQ(RemotePlacePlaying, 0);
    const Vec3 expected = ClampToPlayArea(Vec3{row.x, row.y, 0});
    EXPECT_TRUE(CueBallAt(expected.x, expected.y));
    EXPECT_LT(double(expected.x), 400.0);
  }
  // A point inside the play area is taken as it is.
  EXPECT_EQ(double(ClampToPlayArea(Vec3{100, -50, 0}).x), 100.0);
}

// The ten points of a TrackBlock step by 10 in x and -1 in y, so -100, 20 runs to -10, 11. The
// handler stores them at height -12 and starts the replay; a track arriving during a replay swaps
// the points without setting RemotePlaceIndex back.
TEST_F(MatchHandlersTest, APlacementTrackIsHeldToThePlayAreaAndANewOneReplacesTheOldInItsReplay) {
  DispatchServerMessage(TrackBlock(TableActionPlaceTrack, -100, 20));
  EXPECT_EQ(RemotePlacePlaying, -1);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(double(RemotePlaceTrack[i].x), -100.0 + 10 * double(i));
    EXPECT_EQ(double(RemotePlaceTrack[i].y), 20.0 - double(i));
    EXPECT_EQ(double(RemotePlaceTrack[i].z), -12.0);
  }
  // A second track during the replay: its points, the replay going on from where it stands.
  RemotePlaceIndex = 4;
  // Entry 15 lies past the ten points a track brings, so only a clearing of the old track can turn
  // it to 0.
  RemotePlaceTrack[15] = Vec3{7, 7, 7};
  DispatchServerMessage(TrackBlock(TableActionPlaceTrack, -2000, 3000));
  EXPECT_EQ(RemotePlacePlaying, -1);
  EXPECT_EQ(RemotePlaceIndex, 4);
  EXPECT_EQ(double(RemotePlaceTrack[15].x), 0.0);  // the old entries were cleared
  for (std::size_t i = 0; i < 10; ++i) {
    const Vec3 held = ClampToPlayArea(Vec3{-2000.0 + 10 * double(i), 3000.0 - double(i), 0});
    EXPECT_EQ(double(RemotePlaceTrack[i].x), double(held.x));
    EXPECT_EQ(double(RemotePlaceTrack[i].y), double(held.y));
  }
}

TEST_F(MatchHandlersTest, AnAimTrackReplaysUnlessAShotIsBeingPlayedBackAndTheAimPointPlacesTheCue) {
  // During a playback the points are kept, but the cue stays away.
  FrameNo = 30;
  // A playback counts as running while ReplayIndex is behind FrameNo, here 10 against 30. The last
  // point, 50 + 9 * 10 = 140, is stored all the same; once both stand at 30, the same block starts
  // the aim replay.
  ReplayIndex = 10;
  DispatchServerMessage(TrackBlock(TableActionAimTrack, 50, 60));
  EXPECT_EQ(double(RemoteAimTrack[9].x), 140.0);
  EXPECT_EQ(RemoteAimPlaying, 0);
  EXPECT_FALSE(CueSprite.Visible());

  ReplayIndex = 30;
  DispatchServerMessage(TrackBlock(TableActionAimTrack, 50, 60));
  EXPECT_EQ(RemoteAimPlaying, -1);
  EXPECT_TRUE(CueSprite.Visible());

  // The final aim point stops the replay and lays the cue at it.
  CueSprite.Visible(false);
  const Vec2 before = CueSprite.Translate();
  DispatchServerMessage(PointBlock(kOtherSeat, TableActionAimPoint, 200, -100));
  EXPECT_EQ(RemoteAimPlaying, 0);
  EXPECT_TRUE(CueSprite.Visible());
  EXPECT_NE(double(CueSprite.Translate().x), double(before.x));
}

// A proposal turns the panel from waiting, phase 2, to answering, phase 4: the lit options give
// way to grey ones and the countdown starts over from 9. Option 7 is kept in OpponentRateChoice
// too, although it has no place for the dot.
TEST_F(MatchHandlersTest, TheOtherPlayersProposalMovesTheDotAndAsksForAnAnswer) {
  struct Row {
    std::uint8_t option;
    bool waitingPromptShown;
    double dotX, dotY;  // offsets from the panel's place
  };
  const Row rows[] = {
      {4, true, 80, 143},
      {1, false, 50, 110},
      {7, true, 5, 5},  // no such option: the dot stays
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int{row.option});
    RatePhase = 2;
    RateCountdownStart = 9;
    RateText.Text = "3";
    // The panel stands at 300, 100 and the dot starts 5, 5 inside it. Option 4 moves it to 380,
    // 243, option 1 to 350, 210, and option 7 leaves it at 305, 105.
    RateButtons[0].SetSpriteTranslate(305, 105);
    for (Cls_Sprite& s : RatePrompts) s.Visible(false);
    // The prompt showing beforehand decides the result: prompt 1 is replaced by prompt 2, while
    // prompt 0 stays and prompt 2 is kept hidden.
    RatePrompts[row.waitingPromptShown ? 1 : 0].Visible(true);
    for (std::size_t k = 1; k < 10; k += 2) RateOptions[k].Visible(true);

    DispatchServerMessage(RateBlock(row.option, RatePropose));
    EXPECT_EQ(OpponentRateChoice, row.option);
    EXPECT_EQ(RatePhase, 4);
    EXPECT_EQ(double(RateButtons[0].Translate().x), 300 + row.dotX);
    EXPECT_EQ(double(RateButtons[0].Translate().y), 100 + row.dotY);
    for (std::size_t k = 0; k < 5; ++k) {
      EXPECT_TRUE(RateOptions[2 * k].Visible());
      EXPECT_FALSE(RateOptions[2 * k + 1].Visible());
    }
    EXPECT_EQ(RatePrompts[2].Visible(), row.waitingPromptShown);
    EXPECT_EQ(RatePrompts[0].Visible(), !row.waitingPromptShown);
    EXPECT_FALSE(RatePrompts[1].Visible());
    EXPECT_EQ(RateText.Text, "9");
  }
  // Other steps change nothing.
  DispatchServerMessage(RateBlock(2, RateAccept));
  DispatchServerMessage(RateBlock(2, 9));
  EXPECT_EQ(OpponentRateChoice, 7);
  EXPECT_EQ(RatePhase, 4);
}

TEST_F(MatchHandlersTest, AgreedStakesCloseTheWholePanelAndShowTheGameStartForASecond) {
  GameMessage start = ServerBlock(MsgGameStart, kOwnSeat);
  start[12] = 16;
  start[14] = kOwnSeat;
  start[15] = 10;
  DispatchServerMessage(start);
  ASSERT_TRUE(RatePanel.Visible());

  bool bannerSeen = false;
  // The handler itself waits at least 1000 ms and pumps events meanwhile, and the banner is hidden
  // again when the dispatch returns. The script runs inside that wait, where the banner can be
  // seen.
  PumpScript during(3, [&] { bannerSeen = GameStartSprite.Visible(); });
  const platform::Millis began = platform::NowMs();
  DispatchServerMessage(RateBlock(3, RateAgreed));
  EXPECT_GE(platform::NowMs() - began, 1000);
  EXPECT_TRUE(bannerSeen);
  EXPECT_FALSE(GameStartSprite.Visible());
  EXPECT_EQ(RatePhase, 0);
  EXPECT_FALSE(RatePanel.Visible());
  for (const Cls_Sprite& s : RateButtons) EXPECT_FALSE(s.Visible());
  for (const Cls_Sprite& s : RateOptions) EXPECT_FALSE(s.Visible());
  for (const Cls_Sprite& s : RatePrompts) EXPECT_FALSE(s.Visible());
  EXPECT_TRUE(Logged("stakes agreed"));
}

TEST_F(MatchHandlersTest, AShotReportQueuesHowTheShotWasStruck) {
  ScaleX = ScaleY = 0.78125f;
  // Equal indices mean an empty queue. Starting at slot 9 makes the first report land there and
  // the write index wrap to 0; the two later reports then fill slots 0 and 1.
  ShotQueueRead = ShotQueueWrite = 9;
  GameMessage msg = ServerBlock(MsgShotReport, kOtherSeat);
  msg[10] = 7;     // shot number
  msg[12] = 200;   // power, kept as it came
  msg[14] = 40;    // elevation above the highest: held to 16
  msg[16] = 50;
  msg[17] = 38;
  // Each vector starts eight bytes after the one before. The block need not hold a component
  // exactly, so three checks compare with what ReadShotVector returns for the same bytes, and one
  // allows 0.01.
  const Vec3 axis{0, 0, -1}, v0{1.5, -2.25, 0}, v1{0.5, 0.25, 0}, v2{0, 0, 0};
  WriteShotVector(msg.At(118), axis);
  WriteShotVector(msg.At(126), v0);
  WriteShotVector(msg.At(134), v1);
  WriteShotVector(msg.At(142), v2);
  DispatchServerMessage(msg);

  ASSERT_EQ(ShotQueueWrite, 0);
  const ShotRecord& e = ShotQueue[9];
  EXPECT_EQ(e.ShotPower, 200);
  EXPECT_EQ(e.ShotElevation, 16);
  // The spin bytes are multiplied by the scale: 50 * 0.78125 = 39.0625 and 38 * 0.78125 = 29.6875.
  // Both are exact in a float, so plain equality holds.
  EXPECT_EQ(e.SpinX, 50 * 0.78125f);
  EXPECT_EQ(e.SpinY, 38 * 0.78125f);
  EXPECT_EQ(e.OpponentTurn, 1);
  EXPECT_EQ(double(e.SpinAxis.z), double(ReadShotVector(msg.At(118)).z));
  EXPECT_EQ(double(e.VelocityParts[0].x), double(ReadShotVector(msg.At(126)).x));
  EXPECT_EQ(double(e.VelocityParts[1].y), double(ReadShotVector(msg.At(134)).y));
  EXPECT_NEAR(double(e.VelocityParts[0].y), -2.25, 0.01);
  EXPECT_TRUE(Logged("shot report received: shot 7"));

  // An elevation in range is taken as it is.
  msg[14] = 16;
  DispatchServerMessage(msg);
  EXPECT_EQ(ShotQueue[0].ShotElevation, 16);
  msg[14] = 3;
  DispatchServerMessage(msg);
  EXPECT_EQ(ShotQueue[1].ShotElevation, 3);
  ExpectShortLines(log_);
}

// One of the ten slots stays free, because a tenth record would bring the write index back to the
// read index, which means empty. The power byte numbers the reports, so slot 0 must still hold 0
// and not 99.
TEST_F(MatchHandlersTest, ATenthUnreadShotIsRefusedAndTheLogSaysNoCheckWillGoForIt) {
  GameMessage msg = ServerBlock(MsgShotReport, kOtherSeat);
  for (int k = 0; k < 9; ++k) {
    msg[12] = static_cast<std::uint8_t>(k);
    DispatchServerMessage(msg);
  }
  EXPECT_EQ(ShotQueueCount(), 9);
  msg[12] = 99;
  DispatchServerMessage(msg);
  EXPECT_EQ(ShotQueueCount(), 9);
  EXPECT_EQ(ShotQueue[0].ShotPower, 0);  // the oldest is kept
  EXPECT_TRUE(Logged("no check will be sent for it"));
}

// The cursor walks a ring of ten: an OK verdict steps it forward, 9 to 0, and a mismatch or resync
// steps it back, 0 to 9 or 5 to 4. The backward step also copies the shot it lands on into
// RestoreBlock and sets AbortGame and AimEnabled. Codes 0, 3 and 9 leave all of these alone and
// are just logged.
TEST_F(MatchHandlersTest, VerdictsMoveTheCursorOrRewindAfterTheirBanner) {
  struct Row {
    std::uint8_t code;
    std::int16_t cursorBefore, cursorAfter;
    std::int32_t state;
    std::uint8_t banner;  // 0 none
  };
  const Row rows[] = {
      {VerdictOk, 9, 0, StateOpponentTurn, 0},
      {VerdictOk, 3, 4, StateOpponentTurn, 0},
      {VerdictMismatch, 0, 9, StateRestoreShot, BannerMismatch},
      {VerdictResync, 5, 4, StateRestoreShot, BannerReconnected},
      {3, 5, 5, StateOpponentTurn, 0},
      {0, 5, 5, StateOpponentTurn, 0},
      {9, 5, 5, StateOpponentTurn, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int{row.code});
    // The numbers 50 to 59 mark the slots, so RestoreBlock tells which one was copied: cursor 9
    // gives 59, cursor 4 gives 54.
    for (std::int16_t k = 0; k < 10; ++k) ShotHistory[static_cast<std::size_t>(k)].ShotNo = static_cast<std::int16_t>(50 + k);
    ShotHistoryCursor = row.cursorBefore;
    GameState = StateOpponentTurn;
    AimEnabled = 0;
    AbortGame = 0;
    RestoreBlock = ShotRecord{};
    log_.clear();
    BannerLog banners;
    DispatchServerMessage(VerdictBlock(row.code));
    EXPECT_EQ(ShotHistoryCursor, row.cursorAfter);
    EXPECT_EQ(GameState, row.state);
    EXPECT_EQ(LoggedCount("verdict "), 1);
    if (row.banner != 0) {
      EXPECT_EQ(banners.Shown(), std::vector<std::string>{"banner " + std::to_string(row.banner)});
      EXPECT_EQ(AbortGame, -1);
      EXPECT_EQ(AimEnabled, -1);
      EXPECT_EQ(RestoreBlock.ShotNo, 50 + row.cursorAfter);
    } else {
      EXPECT_TRUE(banners.Shown().empty());
      EXPECT_EQ(AbortGame, 0);
      EXPECT_EQ(AimEnabled, 0);
    }
  }
  ExpectShortLines(log_);
}

// The verdict handler only prepares the rewind: it sets AbortGame, shows the banner while events
// are still handled, and then leaves StateRestoreShot for the next MainLoopPass to carry out. A
// release can arrive in between, so AbortGame has to be set before the banner and block the shot.
TEST_F(MatchHandlersTest, AReleaseDuringTheRewindBannerStartsNoShotAndTheRewindLeavesNothingMoving) {
  GameMode = GameModeMatch;
  // The last confirmed shot of this rack: the own shot 0, its outcome handled.
  ShotBlock = ShotRecord{};
  ShotBlock.Outcome = OutcomeHandled;
  for (std::size_t i = 0; i < 16; ++i) {
    // Ball i stands at x = -150 + 15 * i, so ball 3 belongs at -105, the place checked after the
    // rewind.
    ShotBlock.Positions[i] = Vec3{-150.0 + 15.0 * double(i), 40, -12};
    ShotBlock.OnTable[i] = 1;
  }
  AddShotToHistory();
  ConfirmLastShot();
  ShotBlock.OpponentTurn = 0;
  GameState = StateAiming;
  AimEnabled = -1;
  // A shot that started before the verdict is still rolling.
  BallSet->BallVelocity(3, Vec3{2, 1, 0});
  BallSet->AnyBallInMotion(-1);

  bool pendingDuringBanner = false;
  int statesAfterRelease = 0;
  PumpScript release(2, [&] {
    pendingDuringBanner = AbortGame == -1;
    // Motion is switched off and StateAiming set just for the release, so that the pending rewind,
    // not a rolling ball or a wrong state, refuses the shot. The motion flag is then set again for
    // the rewind to clear.
    BallSet->AnyBallInMotion(0);
    GameState = StateAiming;
    ShootCueBall(*BallSet, 3, 0);  // the player's release meanwhile
    statesAfterRelease = GameState;
    BallSet->AnyBallInMotion(-1);
  });
  DispatchServerMessage(VerdictBlock(VerdictMismatch));
  EXPECT_TRUE(pendingDuringBanner);
  EXPECT_EQ(statesAfterRelease, StateAiming);  // refused: the rewind is pending
  ASSERT_EQ(GameState, StateRestoreShot);

  MainLoopPass();  // the rewind to shot 0
  EXPECT_EQ(AbortGame, 0);
  EXPECT_EQ(GameState, StateShotResult);
  EXPECT_EQ(BallSet->AnyBallInMotion(), 0);
  EXPECT_EQ(double(BallSet->BallVelocity(3).x), 0.0);
  EXPECT_EQ(double(BallSet->BallTabPosition(3).x), -105.0);
  EXPECT_TRUE(Logged("rewind: shot 0 of this rack restored"));
}

// The seat in the block plays no part: the own seat, the other seat and seat 8 all turn
// OpponentTurn from 0 to 1, set the time-out outcome and end in StateShotFinished.
TEST_F(MatchHandlersTest, ATimeOutAlwaysEndsTheOtherPlayersTurn) {
  for (std::uint8_t seat : {kOwnSeat, kOtherSeat, std::uint8_t{8}}) {
    SCOPED_TRACE(int{seat});
    ShotBlock.OpponentTurn = 0;
    GameState = StateOpponentTurn;
    ShotOutcome = 0;
    DispatchServerMessage(ServerBlock(MsgTurnTimeout, seat));
    EXPECT_EQ(ShotBlock.OpponentTurn, 1);
    EXPECT_EQ(ShotOutcome, OutcomeTimeout);
    EXPECT_EQ(GameState, StateShotFinished);
  }
  EXPECT_EQ(LoggedCount("turn time-out"), 3);
}

}  // namespace
