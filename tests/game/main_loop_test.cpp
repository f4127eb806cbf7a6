// Main loop dispatch over (GameMode, GameState).
#include "game/main_loop.h"

#include <gtest/gtest.h>

#include "common/virtual_clock.h"
#include "platform/events/timer.h"
#include "shared/game_state.h"
#include "window/main_form.h"

namespace {

int g_called = 0;

// Each state number makes a separate function, so a table entry called for the wrong state shows
// up as a wrong number.
template <int State>
void Record() {
  g_called = State;
}

class MainLoopTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    // The handler table is global: it is kept here and put back in TearDown, or later tests would
    // call the recorders instead of the game.
    saved_ = GameStateHandlers;
    // Every stored state gets a handler that names itself; 15 and 16 keep the loop's own.
    GameStateHandlers = {nullptr,     Record<1>,  Record<2>,  Record<3>,  Record<4>,  Record<5>,  Record<6>,
                         Record<7>,   nullptr,    nullptr,    nullptr,    Record<11>, Record<12>, Record<13>,
                         Record<14>,  saved_[15], saved_[16], Record<17>, Record<18>};
    g_called = 0;
  }
  void TearDown() override {
    GameStateHandlers = saved_;
    GameMode = 0;
    GameState = 0;
    Running = 0;
    VirtualClockTest::TearDown();
  }
  std::array<StateHandler, 19> saved_{};
};

TEST_F(MainLoopTest, CallsTheStateHandlerOnlyInPracticeAndMatch) {
  struct Case {
    int mode, state, expected;
  };
  // Modes other than 1 and 2 call nothing, even with a valid state. In mode 2, states 0, 8, 9 and
  // 10 meet empty entries, while 19 and -5 lie outside the 19 entries and must not be used as an
  // index.
  const Case cases[] = {
      {0, 3, 0},  {3, 3, 0},   {-1, 3, 0}, {1, 3, 3},   {2, 3, 3},   {1, 1, 1},   {2, 18, 18},
      {2, 8, 0},  {2, 9, 0},   {2, 10, 0}, {2, 0, 0},   {2, 19, 0},  {1, -5, 0},  {2, 11, 11},
      {2, 12, 12}, {2, 14, 14}, {2, 17, 17},
  };
  for (const auto& c : cases) {
    GameMode = c.mode;
    GameState = c.state;
    g_called = 0;
    MainLoopPass();
    EXPECT_EQ(g_called, c.expected) << "mode " << c.mode << " state " << c.state;
  }
}

TEST_F(MainLoopTest, WaitingStatesEnableTheCueSettings) {
  for (int state : {15, 16}) {
    GameMode = 2;
    GameState = state;
    CueSettingsEnabled = 0;
    // Both values start opposite to what the pass should leave, so an untouched setting or pointer
    // fails.
    MainForm().PicTable.MousePointer = platform::vbCustom;
    MainLoopPass();
    EXPECT_EQ(CueSettingsEnabled, 1) << state;
    EXPECT_EQ(MainForm().PicTable.MousePointer.get(), platform::vbDefault) << state;
    EXPECT_EQ(GameState, state);
  }
}

TEST_F(MainLoopTest, EveryPassPumpsOnceAndTheLoopEndsWhenRunningIsCleared) {
  int ticks = 0;
  int passes = 0;
  GameStateHandlers[3] = [] {};
  platform::Timer timer(1, [&] {
    if (++ticks == 4) Running = 0;
  });
  timer.SetEnabled(true);
  GameMode = 2;
  GameState = 3;
  Running = -1;
  // A handler that lets time pass, as frame presentation does.
  static int* passCounter = nullptr;
  passCounter = &passes;
  // Each pass moves the clock by 1 ms, which makes the 1 ms timer due once per pump. The fourth
  // tick clears Running, so four ticks in four passes means one pump a pass.
  GameStateHandlers[3] = [] {
    ++*passCounter;
    platform::AdvanceVirtualClock(1);
  };
  RunMainLoop();
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(passes, 4);
}

// State 3 has a recorder in the table, but mode 0 must keep it from being called. The third timer
// tick is what ends the loop.
TEST_F(MainLoopTest, IdleLoopWithoutAGameOnlyPumps) {
  GameMode = 0;
  GameState = 3;
  Running = -1;
  int ticks = 0;
  platform::Timer timer(50, [&] {
    if (++ticks == 3) Running = 0;
  });
  timer.SetEnabled(true);
  RunMainLoop();
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(g_called, 0);
}

}  // namespace
