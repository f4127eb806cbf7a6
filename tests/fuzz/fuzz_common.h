// What every fuzz target sets up once: the offscreen toolkit, the virtual clock, program ends
// that unwind, message boxes answered at once, a lobby window, a quiet session log, and the
// table with its balls; and the main form, built once for the targets that need it (building it
// decodes every design picture, far more work than an input), with the parts of it that a
// handler reads back put back per input so that an input runs the same way whatever ran before
// it.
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

// The main form with its seat controls, built on the first call.
inline MainFormWindow& FuzzMainForm() {
  static MainFormWindow& form = []() -> MainFormWindow& {
    FuzzSetUpOnce();
    MainFormWindow& f = MainForm();
    LoadSeatControls();
    return f;
  }();
  return form;
}

// Puts back what an input may have changed on the form and that a handler reads back: the seat
// captions and ready marks, the lists, the timers, the socket and the window state.
inline void ResetFuzzMainForm() {
  MainFormWindow& form = FuzzMainForm();
  for (int i = 0; i < 2; ++i) {
    for (auto* labels : {&form.Nid, &form.Cash, &form.Level})
      if (labels->Exists(i)) (*labels)(i).Caption = "";
    if (form.OK.Exists(i)) form.OK(i).Visible = false;
    form.Sysmsg(i).Clear();
  }
  form.LstTalk.Clear();
  for (platform::Timer* timer : {&form.timerAnimation, &form.TimerBong, &form.TimerKeepAlive, &form.TimerChat})
    timer->SetEnabled(false);
  form.Winsock1.Close();
  form.WindowState = platform::vbNormal;
}
