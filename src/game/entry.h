// The program's start-up procedure and its shutdown.
#pragma once

#include "engine/render_device.h"  // ChooseViewport

// Stores the program folder, builds the scene, runs the main loop, releases the scene and ends
// the program. Never returns.
[[noreturn]] void Main();

// Releases the scene objects after the main loop.
void GameShutdown();
