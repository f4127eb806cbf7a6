// Error boxes once per occurrence.
#include "game/state_error_latch.h"

#include "game/error_box.h"
#include "game/main_loop.h"

// Shows an error box once per unbroken run of faulty passes, by remembering the last pass checked.
void StateErrorLatch::Check(bool fault, const std::string& text) {
  const std::uint64_t pass = MainLoopPassCount();
  // After a box on pass 7, pass 8 gives 1 and stays quiet; pass 9 without 8 gives 2 and shows
  // again.
  const bool continuing = shown_ && pass - lastPass_ <= 1;
  lastPass_ = pass;
  if (!fault) {
    shown_ = false;
    return;
  }
  if (continuing) return;
  shown_ = true;
  ShowErrorBox(text);
}
