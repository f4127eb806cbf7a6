// The error boxes of the own-turn states are shown once per occurrence: a handler that finds the
// same fault on pass after pass of the main loop reports it on the first pass only.
#pragma once

#include <cstdint>
#include <string>

class StateErrorLatch {
 public:
  // Called on every run of the handler: shows text when the fault is present and it was not
  // already shown for this occurrence. An occurrence ends when the handler runs without the
  // fault or when a pass of the main loop went by without the handler running.
  void Check(bool fault, const std::string& text);

 private:
  bool shown_ = false;
  std::uint64_t lastPass_ = 0;
};
