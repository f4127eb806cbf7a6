// Creation of the scene objects.
#include "game/scene_objects.h"

#include "game/physics_binding.h"

// Creates the table, balls and collision pass anew, replacing what the three globals held; the
// full variant then adds pockets and bumpers before Setup receives the table.
void CreateSceneObjectsForStartUp() {
  Table = std::make_unique<Cls_Table>();
  BallSet = std::make_unique<Cls_Ball>(ClientShotState());
  CollisionController = std::make_unique<Cls_CollisionController>(ClientShotState());
}

void CreateSceneObjects() {
  CreateSceneObjectsForStartUp();
  Table->CreatePockets();
  Table->CreateBumpers();
  CollisionController->Setup(*BallSet, *Table);
}
