// Entry procedure: start-up in the order the later steps rely on, the loop, shutdown.
#include "game/entry.h"

#include "engine/frame_renderer.h"
#include "engine/render_device.h"
#include "engine/scene_loading.h"
#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "game/error_box.h"
#include "game/main_loop.h"
#include "game/scene_objects.h"
#include "platform/events/program_end.h"
#include "platform/os/freed_memory.h"
#include "platform/os/message_box.h"
#include "platform/os/program_folder.h"
#include "shared/game_state.h"
#include "support/sound.h"
#include "window/main_form.h"
#include "window/main_window_start_up.h"
#include "window/window_layout.h"

void Main() {
  // The program folder, then the main window: its load handler runs to completion here. The end
  // of the desktop session, like the window system's close, runs the window's unload handler.
  AppPath = ProgramFolder();
  UnloadOnSessionEnd();
  BindStartUpHandlers(MainForm());
  MainForm().Load();
  // The game flow's error texts go to the main window's message box.
  SetErrorBoxHandler([](const std::string& text) { platform::MsgBox(text); });
  // The table constants and the new history file, then the 3D view: device, first clear,
  // lights, camera and sprite batch. Without a device the table view stays empty and the frames
  // try again later.
  InitTableConstants();
  ChooseViewport();
  InitDirect3D(MainForm().PicTable);
  ClearDeviceAndSetViewport();
  InitLights();
  SetupCamera();
  if (Device) SpriteBatch = platform::gfx::CreateSprite(*Device);
  // The engine objects' first use: the table, the balls and every sprite texture; then the
  // collision pass is given the balls and the table.
  CreateSceneObjectsForStartUp();
  LoadGameResources();
  CollisionController->Setup(*BallSet, *Table);
  Running = -1;
  PaintBackground();
  // Until the first login draws it, the table view shows the racked table at once, also in the
  // offline test mode, where no login comes.
  BallSet->InitPositions();
  RenderFrame();
  // What the start-up decoded and dropped goes back to the system.
  platform::ReturnFreedMemory();

  // The main loop; its end runs the window's unload handler, which ends the program.
  RunMainLoop();
  GameShutdown();
  MainForm().Unload();
  platform::EndProgram(0);
}

void GameShutdown() {
  // The collision pass is not released here: it only refers to the two and never runs again.
  BallSet.reset();
  Table.reset();
  BallSetDrawing.Release();
  Device.reset();
  CueSprite.ReleaseTexture();
  SpriteBatch.reset();
  TextFont.reset();
  ResultsPanel.ReleaseTexture();
  QuitPanel.ReleaseTexture();
  ReleaseMusic();
}
