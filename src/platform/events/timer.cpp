// Timer controls and their registry, fired by the event pump.
#include "platform/events/timer.h"

#include <algorithm>
#include <utility>

#include "platform/events/event_pump_internal.h"

namespace platform {

Timer::Timer() { internal::RegisterTimer(this); }

Timer::Timer(int intervalMs, std::function<void()> onTimer) : OnTimer(std::move(onTimer)) {
  interval_ = intervalMs;
  internal::RegisterTimer(this);
}

Timer::~Timer() { internal::UnregisterTimer(this); }

void Timer::SetInterval(int ms) {
  interval_ = std::max(ms, 0);
  if (enabled_) due_ = NowMs() + interval_;
}

void Timer::SetEnabled(bool on) {
  enabled_ = on;
  if (on) due_ = NowMs() + interval_;
}

void Timer::Fire(Millis now) {
  // The next tick is due one interval after this one was due, so a timer pumped a little late
  // every time (by a loop paced to the display's refresh) keeps its rate. Ticks missed while a
  // handler ran are dropped: the next is the first one due after now.
  if (interval_ > 0) {
    due_ += interval_;
    if (due_ <= now) due_ += ((now - due_) / interval_ + 1) * interval_;
  } else {
    due_ = now;
  }
  if (OnTimer) {
    // Copy the handler: it may replace OnTimer or destroy this timer while it runs.
    auto handler = OnTimer;
    handler();
  }
}

Millis NextTimerDeadline() { return internal::NextTimerDeadline(); }

}  // namespace platform
