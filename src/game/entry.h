// The program's start-up procedure and its shutdown.
#pragma once

// Stores the program folder, builds the scene, runs the main loop, releases the scene and ends
// the program. Never returns.
[[noreturn]] void Main();

// Releases the scene objects after the main loop.
void GameShutdown();

// Chooses the 3D viewport for the layout in force: 1024 x 558 on the large layout, 800 x 436 on
// the small one.
void ChooseViewport();
