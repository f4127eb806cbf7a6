// The engine objects that Main creates and GameShutdown releases.
#pragma once

#include <memory>

#include "engine/ball_set.h"
#include "engine/collision_controller.h"
#include "engine/table.h"

extern std::unique_ptr<Cls_Ball> BallSet;
extern std::unique_ptr<Cls_Table> Table;
extern std::unique_ptr<Cls_CollisionController> CollisionController;

// Creates the table with its pockets and cushions, the ball set and the collision pass on the
// client's shared state, and gives the collision pass the balls and the table.
void CreateSceneObjects();
