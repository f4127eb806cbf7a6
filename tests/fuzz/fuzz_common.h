// What every fuzz target sets up once: the offscreen toolkit, the virtual clock, program ends
// that unwind, message boxes answered at once, a lobby window, a quiet session log, and the
// table with its balls.
#pragma once

#include "common/session_reset_state.h"
#include "common/ui_driver.h"
#include "engine/table_constants.h"
#include "game/scene_objects.h"
#include "platform/events/clock.h"
#include "platform/events/program_end.h"
#include "platform/os/message_box.h"
#include "session/session_log.h"
#include "support/resource_pictures.h"

inline FakeLobby& FuzzLobby() {
  static FakeLobby lobby;
  return lobby;
}

inline void FuzzSetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  uitest::StartOffscreen();
  platform::UseVirtualClock(1'000'000);
  platform::ThrowOnEndProgram();
  platform::SetMessageBoxHook([](const std::string&, const std::string&) { return platform::vbOK; });
  SetSessionLogSink([](const std::string&) {});
  AppPath = "/tmp";
  InitResourceIds();
  // The table and its balls stand from the program's start, before any block arrives.
  InitTableConstants();
  CreateSceneObjects();
  FuzzLobby();
}
