// Monotonic clock with a virtual stand-in for tests.
#include "platform/events/clock.h"

#include <chrono>

namespace platform {
namespace {

bool g_virtual = false;
Millis g_virtualNow = 0;

}  // namespace

Millis NowMs() {
  if (g_virtual) return g_virtualNow;
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void UseVirtualClock(Millis start) {
  g_virtual = true;
  g_virtualNow = start;
}

void UseRealClock() { g_virtual = false; }

bool IsVirtualClock() { return g_virtual; }

void AdvanceVirtualClock(Millis ms) {
  // Zero and negative steps are ignored, so advancing never moves virtual time back: from 100, a
  // step of 50 gives 150, and a step of -20 then leaves it at 150.
  if (g_virtual && ms > 0) g_virtualNow += ms;
}

}  // namespace platform
