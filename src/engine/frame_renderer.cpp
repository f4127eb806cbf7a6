// The frame renderer's no-device path: frame pacing only.
#include "engine/frame_renderer.h"

#include <chrono>
#include <thread>

namespace {

constexpr platform::Millis kRefreshHz = 60;

}  // namespace

platform::Millis NextFrameTime(platform::Millis now) {
  // Refreshes fall on a fixed grid of 1000 / 60 ms, refresh k at ceil(1000 k / 60); the next one
  // lies strictly after now.
  const platform::Millis k = now * kRefreshHz / 1000 + 1;
  return (k * 1000 + kRefreshHz - 1) / kRefreshHz;
}

void RenderFrame() {
  const platform::Millis now = platform::NowMs();
  const platform::Millis wait = NextFrameTime(now) - now;
  if (platform::IsVirtualClock()) {
    platform::AdvanceVirtualClock(wait);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
  }
}
