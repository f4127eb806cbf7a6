// The game passes of the session timer: the blink, the continue clock, the received-shot start,
// the track sampling with the shot clock, the replay of the other player's tracks and the stake
// countdown, over the virtual clock and a scripted socket.
#include "session/game_passes.h"

#include <filesystem>

#include "common/recording_sound_device.h"

#include "engine/scene_sprites.h"
#include "game/shot_history.h"
#include "game/shot_outcome.h"
#include "game/state_handlers.h"
#include "session/match_fixture.h"
#include "session/recv_ring.h"
#include "session/session_timer.h"
#include "shared/session_state.h"
#include "support/picture_from_resources.h"
#include "support/sound.h"
#include "window/reconnect_form.h"

namespace {

// Runs the session timer's passes, one at a time or through TimerBong_Timer, and checks the blocks
// they send, the game state they move to and what the form and sprites show. Inputs are written
// straight into the shared globals, so each test sets up the state its pass reads. Most passes
// count calls, but the continue clock reads the platform clock, which Advance moves. Outgoing
// blocks are read from the queue with TakeQueuedBlocks, which also empties it, or from the fake
// socket with Written, once the timer has sent them.
class GamePassesTest : public MatchTest {
 protected:
  // A connected session after its login block went out.
  FakeConnection& LoggedIn() {
    FakeConnection& c = ConnectedSocket();
    LoginBlockSent = -1;
    return c;
  }
  // The blocks of a type the client wrote, in order.
  static std::vector<GameMessage> Written(const FakeConnection& c, std::uint8_t type) {
    std::vector<GameMessage> out;
    // Steps through the written bytes one whole block at a time, so the type is read at the right
    // place only while everything written is whole blocks. An incomplete block at the end is left
    // out.
    for (std::size_t k = 0; k + GameMessageSize <= c.written.size(); k += GameMessageSize) {
      GameMessage m;
      std::copy_n(c.written.begin() + static_cast<std::ptrdiff_t>(k), GameMessageSize, m.Bytes.begin());
      if (m.MsgType() == type) out.push_back(m);
    }
    return out;
  }
  // One tick of the track sampling as the session timer runs it.
  static bool SamplingTick() {
    // The counter moves first because the pass decides from it whether this tick takes a sample.
    AdvanceTickCounter();
    return TrackSamplingAndShotClockPass();
  }
  // The ten points of a queued track: x at 16 + 4i, y at 18 + 4i.
  static std::vector<std::pair<int, int>> TrackPoints(const GameMessage& m) {
    std::vector<std::pair<int, int>> points;
    // Read as signed words, since table coordinates can be negative. Point 3, for instance, has x
    // at byte 28 and y at byte 30.
    for (std::size_t i = 0; i < 10; ++i) points.emplace_back(ReadSignedWord(m.At(16 + 4 * i)), ReadSignedWord(m.At(18 + 4 * i)));
    return points;
  }
  static bool SamePicture(const platform::Picture& a, int id) {
    const platform::Picture b = ResourcePicture("GIF", id);
    // A picture that fails to load compares as different, so two missing resources cannot pass as
    // a match.
    return a && b && a.Pixels().pixels == b.Pixels().pixels;
  }
};

TEST_F(GamePassesTest, TheChatButtonBlinksEightStepsAndEndsOnItsNormalPicture) {
  for (float scale : {1.0f, 0.78125f}) {
    SCOPED_TRACE(scale);
    ScaleX = ScaleY = scale;
    // Below full scale the pictures come from ids 400 higher, so 152 and 153 become 552 and 553.
    const int offset = scale < 1 ? 400 : 0;
    // If the two pictures were alike, the alternation below would pass even with a button that
    // never changed.
    ASSERT_FALSE(SamePicture(ResourcePicture("GIF", 152 + offset), 153 + offset));
    platform::ImageBox& button = MainForm().AnNiu(1);
    // Hidden first, so that its being visible after a step shows the pass turned it on.
    button.Visible = false;
    BlinkPhase = 0;
    BlinkCount = 8;
    // Odd steps show 152 and even steps 153, so a count of 8 finishes on 153.
    for (int step = 1; step <= 8; ++step) {
      BlinkPass();
      EXPECT_TRUE(SamePicture(button.Picture, (step % 2 == 1 ? 152 : 153) + offset)) << step;
      EXPECT_TRUE(button.Visible);
    }
    EXPECT_EQ(BlinkCount, 0);
    EXPECT_EQ(BlinkPhase, 0);
    // Hidden again, because a further step with no blinks left would make it visible.
    button.Visible = false;
    BlinkPass();  // nothing left to blink
    EXPECT_FALSE(button.Visible);
  }
}

TEST_F(GamePassesTest, TheContinueClockCountsSecondsShowsTheLastFiveInRedAndSendsOneReady) {
  FakeConnection& c = LoggedIn();
  // The clock's tick sound, recorded from a program folder with the sound files.
  std::filesystem::create_directories(dir_.File("game"));
  std::filesystem::create_directories(dir_.File("common/music/zk8sound"));
  for (const char* name : {"BBC.wav", "BTC.wav", "BPC.wav", "CBC.wav", "backsound_1.wav"}) {
    TempDir::Write(dir_.File(std::string("common/music/zk8sound/") + name), "RIFF");
  }
  // The sound files lie in "common", next to the program folder and not inside it, so the paths
  // are found relative to this folder's parent.
  AppPath = dir_.File("game");
  SoundRecording sounds;
  // Put in place before InitDirectSound so that the sounds are created on the recording device.
  // The log is emptied after that, leaving only what the clock itself plays.
  sounds.Install();
  InitSoundPaths();
  SoundOn = -1;
  InitDirectSound();
  sounds.log.clear();
  LoginOk = -1;
  ContinueClockOn = -1;
  ContinueCountdown = 10;
  TableResetDone = 0;
  // The table reset sets this to -1, so starting at 0 makes the reset visible.
  ButtonPressed[2] = 0;
  MainFormWindow& form = MainForm();
  form.Number.Visible = true;
  std::vector<std::string> shown;
  std::vector<bool> red;
  platform::Millis readyAt = 0;
  const platform::Millis start = platform::NowMs();
  // 240 ticks of 50 ms make 12 seconds, two more than the countdown, so a second ready block would
  // also be caught.
  for (int tick = 0; tick < 12 * 20; ++tick) {
    TimerBong_Timer();
    // Stores a caption only when it changes, together with its colour at that moment, which keeps
    // the two lists in step.
    if (shown.empty() || shown.back() != form.Number.Caption.get()) {
      shown.push_back(form.Number.Caption);
      red.push_back(form.Number.ForeColor.get() == platform::RGB(255, 0, 0));
    }
    if (readyAt == 0 && !Written(c, MsgSeatCommand).empty()) readyAt = platform::NowMs() - start;
    Advance(50);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(red, (std::vector<bool>{false, false, false, false, true, true, true, true, true, true}));
  const std::vector<GameMessage> ready = Written(c, MsgSeatCommand);
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(ready[0].FlagByte(), SeatReady);
  EXPECT_EQ(ready[0].SeatByte(), kOwnSeat);
  // The first tick already takes 10 down to 9, so 0 shows after 9 seconds and the ready block
  // follows a full second later, at 10. The upper limit allows for two 50 ms ticks.
  EXPECT_GE(readyAt, 10000);
  EXPECT_LE(readyAt, 10100);
  EXPECT_EQ(ContinueClockOn, 0);
  EXPECT_FALSE(form.Number.Visible);
  EXPECT_EQ(TableResetDone, -1);
  EXPECT_EQ(ButtonPressed[2], -1);  // the table was reset for the next game
  // The tick sounds on the seconds 5 down to 0.
  EXPECT_EQ(std::count_if(sounds.log.begin(), sounds.log.end(), [](const std::string& l) { return l.starts_with("play"); }), 6);
  // The sound state and the recording device are global, so they are put back for the tests that
  // follow.
  ResetSoundForTests();
  SoundRecording::Uninstall();
  SoundOn = 0;
}

TEST_F(GamePassesTest, TheContinueClockStepsByTheMonotonicClockAndResetsNoTableTwice) {
  LoginOk = -1;
  ContinueClockOn = -1;
  ContinueCountdown = 1;
  TableResetDone = -1;  // already reset by the Start button
  ButtonPressed[2] = 0;
  // The first pass steps at once, from 1 to 0, but sends nothing yet: the 0 also lasts a full
  // second.
  ContinueClockPass();
  EXPECT_EQ(ContinueCountdown, 0);
  Advance(999);
  ContinueClockPass();
  EXPECT_EQ(ContinueClockOn, -1);  // a second has not passed yet
  Advance(1);
  ContinueClockPass();
  EXPECT_EQ(ContinueClockOn, 0);
  // With TableResetDone already set, the end of the clock must not reset the table again, so the 0
  // set above survives while the ready block still goes out.
  EXPECT_EQ(ButtonPressed[2], 0);
  const std::vector<GameMessage> queued = TakeQueuedBlocks();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].MsgType(), MsgSeatCommand);

  // Without an accepted login the clock does not run.
  LoginOk = 0;
  ContinueClockOn = -1;
  ContinueCountdown = 5;
  // Five seconds is enough for several steps, so an unchanged countdown shows that the clock was
  // held and not merely early.
  Advance(5000);
  ContinueClockPass();
  EXPECT_EQ(ContinueCountdown, 5);
}

TEST_F(GamePassesTest, AReceivedShotStartsOnlyInTheOpponentsTurn) {
  GameMode = GameModeMatch;
  AppendReceivedShot([](ShotRecord& e) {
    e.OpponentTurn = 1;
    e.ShotPower = 50;
    e.VelocityParts[0] = Vec3{2, 0.5, 0};
  });
  // A leftover value in the replay frames, used with the two indexes below to show that starting a
  // shot clears the previous replay.
  ReplayFrames[3].BallMatrices[0]._41 = 9;
  FrameNo = 40;
  ReplayIndex = 40;
  // In any state but the opponent's turn the shot has to wait. It must stay queued, as dropping it
  // would lose the other player's shot.
  GameState = StateRestoreShot;
  ReceivedShotStartPass();
  EXPECT_EQ(ShotQueueCount(), 1);

  GameState = StateOpponentTurn;
  ReceivedShotStartPass();
  EXPECT_EQ(ShotQueueCount(), 0);
  EXPECT_EQ(GameState, StateResolveShot);
  EXPECT_EQ(ShotBlock.OpponentTurn, 1);
  EXPECT_EQ(FrameNo, 0);
  EXPECT_EQ(ReplayIndex, 0);
  EXPECT_EQ(double(ReplayFrames[3].BallMatrices[0]._41), 0.0);
  // The velocity given to ball 0 in the record has reached the live ball set, so the balls are
  // moving as soon as the shot starts.
  EXPECT_NE(BallSet->AnyBallInMotion(), 0);
}

TEST_F(GamePassesTest, TheOwnAimAndPlacementLeaveAsTracksOfTenPointsInOrder) {
  struct Row {
    std::int32_t state;
    std::uint8_t kind;
  };
  for (const Row& row : {Row{StateAiming, TableActionAimTrack}, Row{StateFreeBall, TableActionPlaceTrack}}) {
    SCOPED_TRACE(row.state);
    GameMode = GameModeMatch;
    GameState = row.state;
    // The first SamplingTick wraps the counter from 99 to 0, so loop tick 0 counts as even and is
    // sampled.
    TickMod100 = 99;
    // Point k on tick k: the even ticks are sampled, halves rounded to even.
    for (int tick = 0; tick < 40; ++tick) {
      const Vec3 p{tick + 0.5, -tick, -12};
      // Both points are set alike; the game state alone decides which of them is sampled and which
      // kind of track is sent.
      MouseTablePoint = p;
      PlacePoint = p;
      SamplingTick();
    }
    const std::vector<GameMessage> tracks = TakeQueuedBlocks();
    // 40 ticks give 20 samples on the even ones, which fill two tracks of ten.
    ASSERT_EQ(tracks.size(), 2u);
    for (std::size_t n = 0; n < 2; ++n) {
      EXPECT_EQ(tracks[n].MsgType(), MsgTableAction);
      EXPECT_EQ(tracks[n].SubKind(), row.kind);
      const auto points = TrackPoints(tracks[n]);
      for (int i = 0; i < 10; ++i) {
        // Track n starts at tick 20n and its points are two ticks apart, so point 3 of the second
        // track comes from tick 26.
        const int tick = 20 * static_cast<int>(n) + 2 * i;
        EXPECT_EQ(points[static_cast<std::size_t>(i)], std::make_pair(tick, -tick)) << i;  // tick + 0.5 rounds to the even tick
      }
    }
  }
  // In practice nothing is sampled and the shot clock keeps its value.
  GameMode = GameModePractice;
  GameState = StateAiming;
  // A value other than 0, so both counting and clearing would show.
  AimTicks = 123;
  for (int tick = 0; tick < 40; ++tick) SamplingTick();
  EXPECT_TRUE(TakeQueuedBlocks().empty());
  EXPECT_EQ(AimTicks, 123);
}

TEST_F(GamePassesTest, ANewTurnsTracksHoldNoPointsOfTheLastTurn) {
  GameMode = GameModeMatch;
  ShotBlock.OpponentTurn = 0;
  TickMod100 = 99;
  // Half an aim track and half a placement track from the last turn.
  GameState = StateAiming;
  MouseTablePoint = Vec3{-300, -100, -12};
  // Ten ticks give five samples, half a track, so nothing is sent and the points stay in the
  // history.
  for (int tick = 0; tick < 10; ++tick) SamplingTick();
  GameState = StateFreeBall;
  PlacePoint = Vec3{-300, -100, -12};
  for (int tick = 0; tick < 10; ++tick) SamplingTick();
  // Makes sure there are leftovers at all; without them the checks at the end would prove nothing.
  ASSERT_GT(AimHistoryCount, 0);
  ASSERT_GT(PlaceHistoryCount, 0);

  GameState = StateFreeBallInit;
  // Entering the new turn has to drop the old points. Twenty ticks give just ten samples, so with
  // five left over the placement track would start with points at -300, -100.
  FreeBallInit();
  ASSERT_EQ(GameState, StateFreeBall);
  PlacePoint = Vec3{50, 60, -12};
  for (int tick = 0; tick < 20; ++tick) SamplingTick();
  GameState = StateAimInit;
  PlayersTakingAimInit();
  ASSERT_EQ(GameState, StateAiming);
  MouseTablePoint = Vec3{70, 80, -12};
  for (int tick = 0; tick < 20; ++tick) SamplingTick();

  const std::vector<GameMessage> tracks = TakeQueuedBlocks();
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[0].SubKind(), TableActionPlaceTrack);
  const std::vector<std::pair<int, int>> placed(10, {50, 60}), aimed(10, {70, 80});
  EXPECT_EQ(TrackPoints(tracks[0]), placed);
  EXPECT_EQ(tracks[1].SubKind(), TableActionAimTrack);
  EXPECT_EQ(TrackPoints(tracks[1]), aimed);
}

TEST_F(GamePassesTest, TheShotClockCountsInTheTurnsStatesAndEndsOnlyTheOwnTurn) {
  struct Row {
    std::int32_t mode, state;
    std::int16_t turn, ticksBefore, ticksAfter;
    std::int32_t stateAfter;
    bool replayRuns;
    bool reconnecting;
  };
  // 400 is the last count allowed: from 399 the tick still moves to 400, and only the next one
  // ends the turn. It ends only on the own turn and only in a match; the opponent's turn stops at
  // 400 and waits.
  const Row rows[] = {
      {GameModeMatch, StateAiming, 0, 10, 11, StateAiming, true, false},
      {GameModeMatch, StateAiming, 0, 399, 400, StateAiming, true, false},
      {GameModeMatch, StateAiming, 0, 400, 400, StateShotFinished, false, false},
      {GameModeMatch, StateFreeBall, 0, 400, 400, StateShotFinished, false, false},
      {GameModeMatch, StateAimInit, 0, 400, 400, StateShotFinished, false, false},
      {GameModeMatch, StateAiming, 1, 400, 400, StateAiming, false, false},  // not the own turn's clock
      {GameModeMatch, StateOpponentTurn, 0, 399, 400, StateOpponentTurn, true, false},
      {GameModeMatch, StateOpponentTurn, 0, 400, 400, StateOpponentTurn, true, false},
      {GameModeMatch, StatePlacementSent, 0, 250, 250, StatePlacementSent, true, false},
      {GameModeMatch, StateShotResult, 0, 250, 0, StateShotResult, true, false},
      {GameModePractice, StateAiming, 0, 400, 400, StateAiming, true, false},
      // While a reconnection runs the clock holds: nobody could be told of a time-out.
      {GameModeMatch, StateAiming, 0, 400, 400, StateAiming, true, true},
      {GameModeMatch, StateFreeBall, 0, 200, 200, StateFreeBall, true, true},
      {GameModeMatch, StateOpponentTurn, 0, 100, 100, StateOpponentTurn, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.mode) + " " + std::to_string(row.state) + " " + std::to_string(row.ticksBefore) +
                 (row.reconnecting ? " reconnecting" : ""));
    // A reconnection runs while its window is loaded with a timer going.
    if (row.reconnecting) {
      frmReconnect().Load();
      frmReconnect().TimerCount.SetEnabled(true);
    } else {
      // The window of a reconnecting row would otherwise stay loaded and hold the clock in this
      // row as well.
      EndReconnection();
    }
    GameMode = row.mode;
    GameState = row.state;
    ShotBlock.OpponentTurn = row.turn;
    AimTicks = row.ticksBefore;
    // A known starting outcome, so that OutcomeTimeout can only have come from this tick.
    ShotOutcome = OutcomeHandled;
    // A placement replay is left running as a probe: its index moves from 0 to 1 only if the timer
    // goes on to the replay pass after the shot clock.
    RemotePlacePlaying = -1;
    RemotePlaceIndex = 0;
    TimerBong_Timer();
    EXPECT_EQ(AimTicks, row.ticksAfter);
    EXPECT_EQ(GameState, row.stateAfter);
    EXPECT_EQ(ShotOutcome, row.stateAfter == StateShotFinished ? OutcomeTimeout : OutcomeHandled);
    EXPECT_EQ(RemotePlaceIndex, row.replayRuns ? 1 : 0);
    EXPECT_EQ(ReconnectionRunning(), row.reconnecting);
  }
  EndReconnection();

  // Run out on the own turn with aiming off: the turn ends once, and no message goes.
  GameMode = GameModeMatch;
  GameState = StateAiming;
  ShotBlock.OpponentTurn = 0;
  // The count goes 398, 399, 400 and the fourth tick ends the turn. The six ticks left over would
  // show a second ending.
  AimTicks = 397;
  // Drops what the rows above queued, so the last check sees only blocks from this run.
  TakeQueuedBlocks();
  int ended = 0;
  for (int tick = 0; tick < 10; ++tick) {
    // The state is compared across each tick so that entering StateShotFinished is counted, not
    // the ticks spent in it.
    const std::int32_t before = GameState;
    SamplingTick();
    if (before != StateShotFinished && GameState == StateShotFinished) ++ended;
  }
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(AimTicks, 0);  // state 4 clears the clock
  for (const GameMessage& m : TakeQueuedBlocks()) EXPECT_NE(m.MsgType(), MsgTurnTimeout);
}

TEST_F(GamePassesTest, ADispatchedTrackIsReplayedOnTenConsecutiveTicksFromTheDispatchingTick) {
  FakeConnection& c = LoggedIn();
  GameMode = GameModeMatch;
  GameState = StateOpponentTurn;
  c.DeliverBlock(TrackBlock(TableActionPlaceTrack, -100, 50).Bytes);
  Pump();
  int dispatchTick = 0;
  std::vector<int> pointShown;  // per tick, the track point ball 0 stands at, or -1
  for (int tick = 1; tick <= 16; ++tick) {
    // The read position moves when the timer takes a block out of the receive ring, which tells on
    // which tick the track was dispatched.
    const std::int32_t read = RecvRingRead;
    // The ball is put back at 0, 0 before each tick. None of the ten points lies there, so finding
    // it on one means that this very tick placed it.
    BallSet->BallTabPosition(0, Vec3{0, 0, -12});
    TimerBong_Timer();
    if (RecvRingRead != read) dispatchTick = tick;
    int shown = -1;
    for (int i = 0; i < 10; ++i) {
      if (CueBallAt(-100 + 10 * i, 50 - i)) shown = i;
    }
    pointShown.push_back(shown);
  }
  ASSERT_GT(dispatchTick, 0);
  std::vector<int> expected(16, -1);
  // Ticks count from 1 and the list from 0, hence the - 1. Point 0 belongs to the dispatching tick
  // itself, so the replay must start without a tick's delay.
  for (int i = 0; i < 10; ++i) expected[static_cast<std::size_t>(dispatchTick - 1 + i)] = i;
  EXPECT_EQ(pointShown, expected);
  EXPECT_EQ(RemotePlacePlaying, 0);
  EXPECT_EQ(RemotePlaceIndex, 0);

  // The aim track likewise lays the cue at each point and stops after the tenth.
  for (std::size_t i = 0; i < 10; ++i) RemoteAimTrack[i] = Vec3{-200.0 + 30 * double(i), 100, -12};
  RemoteAimPlaying = -1;
  Vec2 last = CueSprite.Translate();
  for (int i = 0; i < 10; ++i) {
    RemoteTrackReplayPass();
    EXPECT_NE(double(CueSprite.Translate().x), double(last.x)) << i;
    last = CueSprite.Translate();
  }
  EXPECT_EQ(RemoteAimPlaying, 0);
  EXPECT_EQ(RemoteAimIndex, 0);
}

TEST_F(GamePassesTest, TheStakeCountdownProposesTheDotsOptionOrAcceptsTheOffer) {
  struct Row {
    std::uint8_t phase;
    int dotOption;  // 0: the dot at no option
    std::uint8_t previousChoice, opponentChoice;
    int sentStep, sentOption;  // 0: nothing sent
    std::uint8_t phaseAfter;
    bool panelAfter;
  };
  // In phase 1 the option under the dot is proposed, or the previous choice if the dot is on none,
  // as with 3 in the second row. In phase 4 the opponent's offer is accepted, 5 here, even though
  // the dot is at 2. In phase 2 the countdown can run out without sending anything.
  const Row rows[] = {
      {1, 4, 1, 0, RatePropose, 4, 2, true},
      {1, 0, 3, 0, RatePropose, 3, 2, true},
      {4, 2, 1, 5, RateAccept, 5, 0, false},
      {2, 2, 1, 5, 0, 0, 2, true},
  };
  // Positions of the five options, to which the loop adds 300 and 100. Option 4 thus puts the dot
  // at 380, 243, and no option puts it at 301, 101, away from all five.
  const double dots[5][2] = {{50, 110}, {139, 110}, {216, 110}, {80, 143}, {182, 143}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.phase) + " " + std::to_string(row.dotOption));
    RatePanel.Visible(true);
    RatePhase = row.phase;
    RateChoice = row.previousChoice;
    OpponentRateChoice = row.opponentChoice;
    RateCountdownStart = 10;
    RateText.Text = "1";
    // With 19 ticks counted and "1" showing, the single call below is the twentieth tick and runs
    // the countdown out.
    RateTickCount = 19;
    // All prompts start visible, so the ones found hidden later were hidden by the pass.
    for (Cls_Sprite& s : RatePrompts) s.Visible(true);
    const double* d = row.dotOption > 0 ? dots[row.dotOption - 1] : nullptr;
    RateButtons[0].SetSpriteTranslate(300 + (d ? d[0] : 1), 100 + (d ? d[1] : 1));
    StakeCountdownPass();
    const std::vector<GameMessage> sent = TakeQueuedBlocks();
    if (row.sentStep == 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].SubKind(), TableActionRateOffer);
      EXPECT_EQ(sent[0][14], row.sentStep);
      EXPECT_EQ(sent[0][12], row.sentOption);
    }
    EXPECT_EQ(RatePhase, row.phaseAfter);
    EXPECT_EQ(RatePanel.Visible(), row.panelAfter);
    if (row.phase == 1) {
      // Proposing starts the countdown afresh from RateCountdownStart, for the wait for an answer.
      EXPECT_EQ(RateText.Text, "10");
      EXPECT_FALSE(RatePrompts[0].Visible());
      EXPECT_TRUE(RatePrompts[1].Visible());
      EXPECT_FALSE(RatePrompts[2].Visible());
    }
  }

  // A step every twentieth tick, only while the panel shows.
  RatePanel.Visible(true);
  RatePhase = 2;
  RateText.Text = "5";
  RateTickCount = 0;
  // Nineteen calls must leave the number alone; the twentieth, below, takes it from 5 to 4.
  for (int tick = 1; tick < 20; ++tick) StakeCountdownPass();
  EXPECT_EQ(RateText.Text, "5");
  StakeCountdownPass();
  EXPECT_EQ(RateText.Text, "4");
  RatePanel.Visible(false);
  // 40 calls would be two steps with the panel showing, so an unchanged 4 proves that a hidden
  // panel stops the countdown.
  for (int tick = 0; tick < 40; ++tick) StakeCountdownPass();
  EXPECT_EQ(RateText.Text, "4");
  RatePanel.Visible(true);
  // One below the wrap value, the next call must bring the counter back to 0 instead of letting it
  // reach RateTickWrap.
  RateTickCount = RateTickWrap - 1;
  StakeCountdownPass();
  EXPECT_EQ(RateTickCount, 0);
}

}  // namespace
