// Timer registry shared by the timer controls and the event pump.
#pragma once

#include "platform/events/clock.h"

namespace platform {
class Timer;
namespace internal {

void RegisterTimer(Timer* timer);
void UnregisterTimer(Timer* timer);
Millis NextTimerDeadline();

}  // namespace internal
}  // namespace platform
