// Storage and creation of the scene objects.
#include "game/scene_objects.h"

#include "game/physics_binding.h"

std::unique_ptr<Cls_Ball> BallSet;
std::unique_ptr<Cls_Table> Table;
std::unique_ptr<Cls_CollisionController> CollisionController;

void CreateSceneObjects() {
  Table = std::make_unique<Cls_Table>();
  Table->CreatePockets();
  Table->CreateBumpers();
  BallSet = std::make_unique<Cls_Ball>(ClientShotState());
  CollisionController = std::make_unique<Cls_CollisionController>(ClientShotState());
  CollisionController->Setup(*BallSet, *Table);
}
