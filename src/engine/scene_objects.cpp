// Storage of the scene's engine objects.
#include "engine/scene_objects.h"

std::unique_ptr<Cls_Ball> BallSet;
std::unique_ptr<Cls_Table> Table;
std::unique_ptr<Cls_CollisionController> CollisionController;
Cls_BallDrawing BallSetDrawing;
