// The client's simulation works on the shared globals; shutdown releases the scene objects.
#include "game/physics_binding.h"

#include <gtest/gtest.h>

#include "engine/cue_strike.h"
#include "engine/shot_simulation.h"
#include "engine/table_constants.h"
#include "game/entry.h"
#include "game/scene_objects.h"
#include "shared/game_state.h"
#include "shared/shot_scope.h"
#include "window/screen_scale.h"

namespace {

// Plays one full-power shot on the process-wide game globals instead of a private state. The balls
// and the collision controller are both built over ClientShotState(), so the strike, the
// simulation and the frame recording show up in the same globals the test reads. The table must
// have its pockets and bumpers before Setup receives it, and the strike must come before the
// simulation.
TEST(PhysicsBinding, TheClientsShotRunsOnTheSharedGlobals) {
  ChooseScreenScale(1024 * 15.0, 768 * 15.0);
  Table = std::make_unique<Cls_Table>();
  Table->CreatePockets();
  Table->CreateBumpers();
  BallCount = 3;
  BallSet = std::make_unique<Cls_Ball>(ClientShotState());
  EXPECT_EQ(BallCount, 16) << "the ball set starts with all 16 balls";
  CollisionController = std::make_unique<Cls_CollisionController>(ClientShotState());
  CollisionController->Setup(*BallSet, *Table);
  BallSet->InitPositions();

  AbortGame = 0;
  GameState = 3;
  // Starts from a nonzero value so that the zero expected after the strike proves a write.
  FrameNo = 77;
  SpinMarkerX = SpinMarkerY = 46;
  CueElevation = 0;
  AimTarget = Vec3{182, 0, -12};
  ShootCueBall(*BallSet, 5.2f, 0);
  EXPECT_EQ(GameState, 12);
  EXPECT_EQ(FrameNo, 0);
  EXPECT_EQ(ShotBlock.VelocityParts[0].x.Float(), 5.1f);

  ClearShotBookkeeping(ClientShotState());
  SimulateShotToRest(*BallSet, *CollisionController);
  EXPECT_GT(FrameNo, 100);
  EXPECT_EQ(FirstBallHit, 1);
  EXPECT_EQ(CushionTouchedInShot, -1);
  EXPECT_EQ(ReplayFrames[0].BallHitFlag, 0);
  // FrameNo counts the recorded frames, so the last one sits at FrameNo - 1.
  EXPECT_EQ(ReplayFrames[FrameNo - 1].BallMatrices[0]._41.Float(), BallSet->BallTabPosition(0).x.Float());

  GameShutdown();
  EXPECT_EQ(BallSet, nullptr);
  EXPECT_EQ(Table, nullptr);
  CollisionController.reset();
}

}  // namespace
