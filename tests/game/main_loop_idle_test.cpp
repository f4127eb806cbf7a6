// The main loop's idle pass: with no game state to run, it sleeps until the next deadline.
#include <gtest/gtest.h>

#include "common/virtual_clock.h"
#include "game/main_loop.h"
#include "platform/events/timer.h"
#include "shared/game_state.h"

namespace {

using MainLoopIdleTest = VirtualClockTest;

TEST_F(MainLoopIdleTest, IdlePassesSleepUntilTheNextDeadlineInsteadOfInSlices) {
  GameMode = 0;
  GameState = 0;
  Running = -1;
  int ticks = 0;
  platform::Timer timer(50, [&] {
    if (++ticks == 3) Running = 0;
  });
  timer.SetEnabled(true);
  const std::uint64_t passes = MainLoopPassCount();
  const platform::Millis start = platform::NowMs();
  RunMainLoop();
  EXPECT_EQ(platform::NowMs() - start, 150);
  EXPECT_LE(MainLoopPassCount() - passes, 4u);
  Running = 0;
}

}  // namespace
