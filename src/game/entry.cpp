// Entry procedure: start-up in the order the later steps rely on, the loop, shutdown.
#include "game/entry.h"

#include "engine/table_constants.h"
#include "game/error_box.h"
#include "game/main_loop.h"
#include "game/scene_objects.h"
#include "platform/events/program_end.h"
#include "platform/os/message_box.h"
#include "platform/os/program_folder.h"
#include "shared/game_state.h"
#include "window/main_form.h"
#include "shared/screen_scale.h"

void ChooseViewport() {
  Viewport.X = 0;
  Viewport.Y = 0;
  if (ScaleX >= 1.0f) {
    Viewport.Width = 1024;
    Viewport.Height = 558;
  } else {
    Viewport.Width = 800;
    Viewport.Height = 436;
  }
  Viewport.MinZ = 0.0f;
  Viewport.MaxZ = 1.0f;
}

void Main() {
  AppPath = ProgramFolder();
  MainForm().Load();
  // The game flow's error texts go to the main window's message box.
  SetErrorBoxHandler([](const std::string& text) { platform::MsgBox(text); });
  InitTableConstants();
  ChooseViewport();
  CreateSceneObjects();
  Running = -1;

  RunMainLoop();
  GameShutdown();
  platform::EndProgram(0);
}

void GameShutdown() {
  // The collision pass is not released here: it only refers to the two and never runs again.
  BallSet.reset();
  Table.reset();
}
