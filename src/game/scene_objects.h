// The engine objects that Main creates and GameShutdown releases.
#pragma once

#include "engine/scene_objects.h"

// Creates the table with its pockets and cushions, the ball set and the collision pass on the
// client's shared state, and gives the collision pass the balls and the table.
void CreateSceneObjects();
// Creates the table, the ball set and the collision pass, with nothing set up yet (Main's first
// use; the loading builds the table and the collision pass is given both afterwards).
void CreateSceneObjectsForStartUp();
