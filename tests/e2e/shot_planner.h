// Plans a match shot for a test that plays it with the mouse: from the ball positions of the last
// logged shot report or check, it finds a pointer pixel of the shooter's table view and a run of
// power-bar values that give the wanted result, by running the client's own simulation (the
// physics library) over candidate aims and powers. Once the shot is played, the power the report
// carries predicts what the shot did, and so whose turn follows.
//
// The logged positions are rounded to whole table units. A plan keeps a margin for that: the aims
// a pixel or two to either side across the line give the goal too, at every power of its run.
#pragma once

#include <array>
#include <vector>

#include "e2e/block_log.h"

enum class ShotGoal {
  PotBlack,        // the black ball drops, the cue ball stays on the table
  ScratchCueBall,  // the cue ball drops, the black ball stays
  BallAndCushion,  // a permitted ball is touched first, then a cushion; nothing drops
};

struct PlannedShot {
  bool found = false;
  int aimX = 0, aimY = 0;           // the pointer in pixels of the shooter's table view
  int powerLow = 0, powerHigh = 0;  // the run of power-bar values (0..103) that give the goal
  int targetBall = -1;              // the object ball or pocket the plan is built on
};

// What a shot does: the facts both clients judge.
struct ShotFacts {
  int firstBallHit = 0;      // 0: none touched
  bool cushion = false;      // some ball touched a cushion
  std::vector<int> potted;   // in the order they fell
  std::array<LoggedBall, 16> rest{};  // where the balls came to rest, rounded as the log has them

  bool Potted(int ball) const;
};

// Whose turn the open table gives after a shot (the rules before groups are set): the same
// shooter after a pot, the other player after a miss, the other player with the ball in hand
// after a scratch, and the end of the game when the black drops.
enum class TurnAfter { SameShooter, OtherPlayer, OtherPlayerInHand, RackAgain, GameOver };
TurnAfter OpenTableTurn(const ShotFacts& facts, bool isBreak);

// A place for the cue ball in hand and the plan from there.
struct PlannedPlacement {
  bool found = false;
  int placeX = 0, placeY = 0;  // the pixel of the view to click
  PlannedShot shot;
};

class ShotPlanner {
 public:
  // The table of the logged positions; scale is the shooter's layout (1 large, 0.78125 small).
  ShotPlanner(const std::array<LoggedBall, 16>& balls, float scale);
  // The racked table before the break, with the cue ball on its spot.
  static std::array<LoggedBall, 16> Rack();
  // The racked table as the client racks it, exactly, with the cue ball at (x, y).
  static ShotPlanner FromRack(float scale, double cueX, double cueY);
  // Puts the cue ball exactly at (x, y), as a placement from a pixel does.
  void PlaceCueBall(double x, double y);

  // A plan for the goal; `permitted` lists the balls a BallAndCushion shot may touch first
  // (empty: any but the black). `margin` is the number of pixels on each side across the aim
  // line that must give the goal too. Not found when no candidate holds.
  PlannedShot Plan(ShotGoal goal, const std::vector<int>& permitted = {}, int margin = kDefaultMargin) const;
  // Two pixels cover a cue ball and a target both off by the log's rounding; one pixel covers
  // the target alone (the cue ball placed from a pixel is known exactly).
  static constexpr int kDefaultMargin = 2, kPlacedMargin = 1;
  // With the cue ball in hand: a pixel of the view inside the box (view pixels, edges included)
  // to place it on, and the plan for the goal from there; the places with open lines to the
  // target are tried first.
  PlannedPlacement PlanFromHand(ShotGoal goal, int left, int top, int right, int bottom) const;
  // The facts of the shot from the pointer pixel at that power, with the strike-point marker at
  // (markerX, markerY) of the power panel (negative: the centre of this layout).
  ShotFacts Simulate(int aimX, int aimY, int power, float markerX = -1, float markerY = -1) const;

 private:
  bool Meets(ShotGoal goal, const std::vector<int>& permitted, const ShotFacts& facts) const;
  ShotFacts SimulateOn(const std::array<double, 32>& table, int aimX, int aimY, int power, float markerX,
                       float markerY) const;
  // Ball i at (table[2i], table[2i + 1]): as logged, or as placed exactly.
  std::array<double, 32> LoggedTable() const { return exact_; }

  std::array<LoggedBall, 16> balls_;
  std::array<double, 32> exact_{};  // the table the simulation starts from
  float scale_;
};
