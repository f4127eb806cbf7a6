// Entry procedure: start-up in the order the later steps rely on, the loop, shutdown.
#include "game/entry.h"

#include "engine/render_device.h"
#include "engine/scene_loading.h"
#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "game/error_box.h"
#include "game/main_loop.h"
#include "game/scene_objects.h"
#include "platform/events/program_end.h"
#include "platform/os/message_box.h"
#include "platform/os/program_folder.h"
#include "shared/game_state.h"
#include "window/main_form.h"

void Main() {
  // 1, 2.
  AppPath = ProgramFolder();
  MainForm().Load();
  // The game flow's error texts go to the main window's message box.
  SetErrorBoxHandler([](const std::string& text) { platform::MsgBox(text); });
  // 3.
  InitTableConstants();
  // 4.
  ChooseViewport();
  // 5. Without a device the table view stays empty; the frames try again later.
  InitDirect3D(MainForm().PicTable);
  // 6.
  ClearDeviceAndSetViewport();
  // 7.
  InitLights();
  // 8.
  SetupCamera();
  // 9.
  if (Device) SpriteBatch = platform::gfx::CreateSprite(*Device);
  // 10. The engine objects' first use.
  CreateSceneObjectsForStartUp();
  LoadGameResources();
  // 11.
  CollisionController->Setup(*BallSet, *Table);
  // 12.
  Running = -1;

  // 14.
  RunMainLoop();
  GameShutdown();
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
}
