// Timer control.
//
// Contract the game code relies on:
// - A timer fires only from DoEvents(), at most once per DoEvents() call, and only while it is
//   enabled at that moment and due. Late ticks are coalesced: after a long handler the timer
//   fires once on the next pump, never in a burst.
// - Setting Enabled true (re)starts the interval from now; false stops it. Changing Interval
//   on an enabled timer restarts it too. An interval of 0 never fires.
// - The next tick is due one interval after the tick was due, not after the moment it fired: a
//   timer pumped late by less than an interval keeps its rate (a 20 ms timer in a loop paced to
//   a 60 Hz display ticks 50 times a second). Ticks missed meanwhile are dropped, so the next is
//   the first one due after the moment it fired. A handler that pumps events can therefore be
//   re-entered by its own timer unless it switches itself off first.
// - A timer may be switched off, switched on, or destroyed inside any handler, its own included.
// - A timer with a HasWork function that returns false lets idle waits sleep past its deadline:
//   it still fires on the next pump once due (its late ticks coalesced as ever), but it wakes
//   nobody while it would do nothing.
#pragma once

#include <functional>

#include "platform/events/clock.h"

namespace platform {

class Timer {
 public:
  Timer();
  explicit Timer(int intervalMs, std::function<void()> onTimer = {});
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);

  // The Timer event handler.
  std::function<void()> OnTimer;
  // Whether a tick now would change anything; empty: always. Asked before every idle wait, so it
  // must be cheap, dispatch nothing and change nothing.
  std::function<bool()> HasWork;

  // Used by the event pump.
  Millis Due() const { return due_; }
  bool IsDue(Millis now) const { return enabled_ && interval_ > 0 && now >= due_; }
  void Fire(Millis now);

 private:
  int interval_ = 0;
  bool enabled_ = false;
  Millis due_ = 0;
};

// Earliest deadline of any enabled timer that has work, or -1 when none is running.
Millis NextTimerDeadline();

}  // namespace platform
