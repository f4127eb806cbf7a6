// The program's one monotonic millisecond clock.
//
// Every timer, wait and time-out reads NowMs(). Tests switch to a virtual clock that only moves
// when they advance it, so that long waits (a 20-second shot clock, a one-second banner) run in
// microseconds and always in the same order.
#pragma once

#include <cstdint>

namespace platform {

using Millis = std::int64_t;

// Milliseconds since an arbitrary fixed point; never goes backwards.
Millis NowMs();

// Switches to the virtual clock, standing at `start`.
void UseVirtualClock(Millis start = 0);
// Returns to the real monotonic clock.
void UseRealClock();
bool IsVirtualClock();
// Moves the virtual clock forward by `ms` (ignored on the real clock).
void AdvanceVirtualClock(Millis ms);

}  // namespace platform
