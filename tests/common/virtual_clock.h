// Test fixture base: the virtual clock, and program ends that unwind to the test.
#pragma once

#include <gtest/gtest.h>

#include "platform/events/clock.h"
#include "platform/events/program_end.h"

class VirtualClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseVirtualClock(1'000'000);
    platform::ThrowOnEndProgram();
  }
  void TearDown() override {
    platform::SetEndProgramHandler({});
    platform::UseRealClock();
  }
  static void Advance(platform::Millis ms) { platform::AdvanceVirtualClock(ms); }
};
