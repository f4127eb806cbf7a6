// The scene's engine objects: the table, the ball set with its drawing half and the collision
// pass. Made on first use (at start-up), released at shutdown.
#pragma once

#include <memory>

#include "engine/ball_drawing.h"
#include "engine/ball_set.h"
#include "engine/collision_controller.h"
#include "engine/table.h"

extern std::unique_ptr<Cls_Ball> BallSet;
extern std::unique_ptr<Cls_Table> Table;
extern std::unique_ptr<Cls_CollisionController> CollisionController;
// The ball set's meshes, textures and shadows.
extern Cls_BallDrawing BallSetDrawing;
