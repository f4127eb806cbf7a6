/*
 * Draws one frame to a PNG and prints the device counters, asserting only that a device exists.
 */
#include "render_fixture.h"
#include "engine/frame_renderer.h"
using namespace rendertest;
namespace {
TEST_F(RenderTest, Probe) {
  BuildScene();
  // BuildScene returns normally even when device creation fails.
  ASSERT_TRUE(Device != nullptr);
  RenderFrame();
  platform::SavePng(View(), "/tmp/probe_racked.png");
  std::printf("presents %d draws %d\n", platform::gfx::Counters().presents, platform::gfx::Counters().drawCalls);
}
}
