// The event pump and timer contract, rule by rule.
#include "platform/events/event_pump.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/virtual_clock.h"
#include "platform/events/modal_loop.h"
#include "platform/events/program_end.h"
#include "platform/events/timer.h"

using platform::DoEvents;
using platform::EventSourceKind;
using platform::Timer;

namespace {

class EventPumpTest : public VirtualClockTest {
 protected:
  void TearDown() override {
    for (int id : sources_) platform::RemoveEventSource(id);
    VirtualClockTest::TearDown();
  }
  void AddSource(EventSourceKind kind, std::function<void()> poll) {
    sources_.push_back(platform::AddEventSource(kind, std::move(poll)));
  }
  std::vector<int> sources_;
  std::vector<std::string> log_;
};

TEST_F(EventPumpTest, InputThenSocketsThenTimersInOnePump) {
  Timer timer(10, [&] { log_.push_back("timer"); });
  timer.SetEnabled(true);
  // Added in the "wrong" order on purpose: the phase decides, not the order of registration.
  AddSource(EventSourceKind::Socket, [&] { log_.push_back("socket"); });
  AddSource(EventSourceKind::Input, [&] { log_.push_back("input"); });
  Advance(10);
  DoEvents();
  EXPECT_EQ(log_, (std::vector<std::string>{"input", "socket", "timer"}));
}

TEST_F(EventPumpTest, TimerFiresOnlyWhenDueAndOncePerPump) {
  int ticks = 0;
  Timer timer(50, [&] { ++ticks; });
  timer.SetEnabled(true);
  Advance(49);
  DoEvents();
  EXPECT_EQ(ticks, 0);
  Advance(1);
  DoEvents();
  DoEvents();  // not due again until 50 ms after the tick
  EXPECT_EQ(ticks, 1);
  Advance(50);
  DoEvents();
  EXPECT_EQ(ticks, 2);
}

TEST_F(EventPumpTest, LateTicksAreCoalescedAfterALongHandler) {
  int ticks = 0;
  Timer timer(50, [&] {
    ++ticks;
    if (ticks == 1) Advance(500);  // a handler that runs for ten intervals
  });
  timer.SetEnabled(true);
  Advance(50);
  DoEvents();
  EXPECT_EQ(ticks, 1);
  DoEvents();  // one late tick, not ten
  DoEvents();
  EXPECT_EQ(ticks, 2);
  Advance(50);
  DoEvents();
  EXPECT_EQ(ticks, 3);
}

TEST_F(EventPumpTest, TimersPumpedAtEachRefreshOfA60HzDisplayKeepTheirRates) {
  // A loop that draws frame after frame pumps once per refresh, at ceil(1000 k / 60) ms: every
  // tick comes a little late, and no tick is lost to that.
  int animation = 0, session = 0;
  Timer twenty(20, [&] { ++animation; });
  Timer fifty(50, [&] { ++session; });
  twenty.SetEnabled(true);
  fifty.SetEnabled(true);
  const platform::Millis start = platform::NowMs();
  for (int k = 1; k <= 60; ++k) {
    Advance(start + (1000 * k + 59) / 60 - platform::NowMs());
    DoEvents();
  }
  EXPECT_EQ(animation, 50);
  EXPECT_EQ(session, 20);
}

TEST_F(EventPumpTest, EnablingRestartsTheIntervalFromNow) {
  int ticks = 0;
  Timer timer(100, [&] { ++ticks; });
  timer.SetEnabled(true);
  Advance(90);
  timer.SetEnabled(true);  // restart: due at 190 from the start, not 100
  Advance(20);
  DoEvents();
  EXPECT_EQ(ticks, 0);
  Advance(80);
  DoEvents();
  EXPECT_EQ(ticks, 1);

  timer.SetEnabled(false);
  Advance(1000);
  DoEvents();
  EXPECT_EQ(ticks, 1);
}

TEST_F(EventPumpTest, TimerSwitchedOffInsideItsOwnTickStaysOffUntilSwitchedOn) {
  int ticks = 0;
  Timer timer(50);
  timer.OnTimer = [&] {
    ++ticks;
    timer.SetEnabled(false);
    Advance(30);  // the tick's work
    timer.SetEnabled(true);  // on again at the end: the next interval counts from here
  };
  timer.SetEnabled(true);
  Advance(50);
  DoEvents();
  EXPECT_EQ(ticks, 1);
  Advance(49);
  DoEvents();
  EXPECT_EQ(ticks, 1);
  Advance(1);
  DoEvents();
  EXPECT_EQ(ticks, 2);
}

TEST_F(EventPumpTest, HandlerThatPumpsIsReenteredUnlessItSwitchesItselfOff) {
  int depth = 0, maxDepth = 0, ticks = 0;
  Timer reentrant(10);
  reentrant.OnTimer = [&] {
    ++ticks;
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    if (ticks < 3) {
      Advance(10);
      DoEvents();  // a wait inside the handler
    }
    --depth;
  };
  reentrant.SetEnabled(true);
  Advance(10);
  DoEvents();
  EXPECT_EQ(maxDepth, 3);

  int guardedTicks = 0, guardedMax = 0, guardedDepth = 0;
  Timer guarded(10);
  guarded.OnTimer = [&] {
    guarded.SetEnabled(false);
    ++guardedTicks;
    guardedMax = std::max(guardedMax, ++guardedDepth);
    Advance(10);
    DoEvents();
    --guardedDepth;
    guarded.SetEnabled(true);
  };
  reentrant.SetEnabled(false);
  guarded.SetEnabled(true);
  Advance(10);
  DoEvents();
  EXPECT_EQ(guardedTicks, 1);
  EXPECT_EQ(guardedMax, 1);
}

TEST_F(EventPumpTest, NestedPumpRunsOtherTimersAndSources) {
  std::vector<std::string> order;
  Timer fast(10, [&] { order.push_back("fast"); });
  Timer slow(100);
  slow.OnTimer = [&] {
    order.push_back("slow-begin");
    for (int i = 0; i < 3; ++i) {
      Advance(10);
      DoEvents();
    }
    order.push_back("slow-end");
  };
  fast.SetEnabled(true);
  slow.SetEnabled(true);
  Advance(100);
  DoEvents();
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow-begin", "fast", "fast", "fast", "slow-end"}));
  EXPECT_EQ(platform::PumpDepth(), 0);
}

TEST_F(EventPumpTest, TimersAndSourcesMayBeDestroyedInsideHandlers) {
  auto victim = std::make_unique<Timer>(10);
  int victimTicks = 0;
  victim->OnTimer = [&] { ++victimTicks; };
  Timer killer(10, [&] { victim.reset(); });
  killer.SetEnabled(true);  // registered after the victim, so it fires second
  victim->SetEnabled(true);
  Advance(10);
  DoEvents();
  EXPECT_EQ(victimTicks, 1);

  auto self = std::make_unique<Timer>(10);
  self->OnTimer = [&] { self.reset(); };
  self->SetEnabled(true);
  Advance(10);
  DoEvents();
  EXPECT_EQ(self, nullptr);

  int polls = 0;
  int id = 0;
  id = platform::AddEventSource(EventSourceKind::Input, [&] {
    ++polls;
    platform::RemoveEventSource(id);
  });
  DoEvents();
  DoEvents();
  EXPECT_EQ(polls, 1);
}

TEST_F(EventPumpTest, EndingFromANestedPumpUnwindsToTheCaller) {
  Timer timer(10, [] { platform::EndProgram(3); });
  Timer outer(5);
  outer.OnTimer = [&] {
    outer.SetEnabled(false);
    Advance(10);
    DoEvents();  // the program ends in here
    ADD_FAILURE() << "the pump returned after the program ended";
  };
  outer.SetEnabled(true);
  timer.SetEnabled(true);
  Advance(5);
  try {
    DoEvents();
    ADD_FAILURE() << "no end";
  } catch (const platform::ProgramEnded& end) {
    EXPECT_EQ(end.exitCode, 3);
  }
  EXPECT_EQ(platform::PumpDepth(), 0);
}

TEST_F(EventPumpTest, EndHooksRunBeforeTheEnd) {
  int flushed = 0;
  const int hook = platform::AddEndProgramHook([&] { ++flushed; });
  EXPECT_THROW(platform::EndProgram(0), platform::ProgramEnded);
  platform::RemoveEndProgramHook(hook);
  EXPECT_EQ(flushed, 1);
}

TEST_F(EventPumpTest, ModalLoopKeepsTimersRunningAndNamesItsOwner) {
  int ticks = 0;
  bool open = true;
  const int owner = 0;
  const void* seenOwner = nullptr;
  Timer timer(20, [&] {
    seenOwner = platform::ModalOwner();
    if (++ticks == 5) open = false;
  });
  timer.SetEnabled(true);
  platform::RunModalLoop(&owner, [&] { return open; });
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(seenOwner, &owner);
  EXPECT_EQ(platform::ModalOwner(), nullptr);
}

// A source's wait limit: work pending ends the wait before it starts, a limit shortens it, no
// limit leaves it to the deadline.
TEST_F(EventPumpTest, IdleWaitKeepsToTheSourcesWaitLimits) {
  struct Case {
    platform::Millis limit, waited;
  };
  const Case cases[] = {{0, 0}, {30, 30}, {-1, 40}, {60, 40}};
  for (const Case& c : cases) {
    Timer timer(40, [] {});
    timer.SetEnabled(true);
    const int id = platform::AddEventSource(EventSourceKind::Socket, [] {});
    platform::SetEventSourceWaitLimit(id, [&c] { return c.limit; });
    const auto start = platform::NowMs();
    platform::IdleWait(1000);
    EXPECT_EQ(platform::NowMs() - start, c.waited) << "limit " << c.limit;
    platform::RemoveEventSource(id);
  }
}

// Between pumps a modal loop sleeps until the next deadline, not in short slices.
TEST_F(EventPumpTest, ModalLoopPumpsAtItsEventsAndDeadlinesOnly) {
  int pumps = 0;
  AddSource(EventSourceKind::Input, [&] { ++pumps; });
  bool open = true;
  const int owner = 0;
  Timer closer(500, [&] { open = false; });
  closer.SetEnabled(true);
  const auto start = platform::NowMs();
  platform::RunModalLoop(&owner, [&] { return open; });
  EXPECT_EQ(platform::NowMs() - start, 500);
  EXPECT_LE(pumps, 1 + 500 / platform::kLongestIdleWaitMs + 1);
}

TEST_F(EventPumpTest, IdleWaitStopsAtTheNextDeadline) {
  Timer timer(40, [] {});
  timer.SetEnabled(true);
  const auto start = platform::NowMs();
  platform::IdleWait(1000);
  EXPECT_EQ(platform::NowMs() - start, 40);
  timer.SetEnabled(false);
  platform::IdleWait(25);
  EXPECT_EQ(platform::NowMs() - start, 65);
}

// A timer with nothing to do sleeps through idle waits but still fires, once, on the next pump
// after its deadline; once it has work again its deadline ends the waits as before.
TEST_F(EventPumpTest, ATimerWithoutWorkWakesNoIdleWaitButStillFiresWhenPumped) {
  bool work = false;
  int ticks = 0;
  Timer timer(20, [&] { ++ticks; });
  timer.HasWork = [&] { return work; };
  timer.SetEnabled(true);
  const auto start = platform::NowMs();
  platform::IdleWait(200);
  EXPECT_EQ(platform::NowMs() - start, 200);
  DoEvents();
  EXPECT_EQ(ticks, 1);
  work = true;
  platform::IdleWait(200);
  EXPECT_EQ(platform::NowMs() - start, 220);
  DoEvents();
  EXPECT_EQ(ticks, 2);
}

}  // namespace
