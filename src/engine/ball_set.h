// Cls_Ball: the ball set. It owns the 16 balls (world matrices, velocities in three parts, spin
// axes, pocket state and the cue ball's strike codes), racks them, starts a shot, answers the
// collision pass and the game flow through its accessors and steps the motion (motion.cpp).
//
// The set works on the ShotState it is given at creation (shot_state.h). Its drawing members
// come with the renderer, which keeps the balls' textures beside this record.
#pragma once

#include <array>
#include <cstdint>

#include "engine/shot_state.h"
#include "shared/value_types.h"

// The cue codes that SetCueInfo and GetCueInfo address.
inline constexpr int kCueInfoVertical = 1;  // CueInfo1
inline constexpr int kCueInfoSpinKind = 2;  // SpinKind
inline constexpr int kCueInfoStrength = 3;  // SpinStrength

// One ball; ball 0 is the cue ball, ball 8 the black ball.
struct BallRecord {
  Matrix4 Matrix{};          // world matrix; its fourth row (_41, _42, _43) is the ball centre
  Vec3 SpinAxis{};           // crossed with the velocity it gives the rolling rotation
  Vec3 Velocity{};           // (part 1 + part 2) + part 3, refreshed every frame
  Vec3 VelocityPart1{};      // the cue's push along the aim, and everything out of a collision
  Vec3 VelocityPart2{};      // draw (backward) or follow (forward) along the aim
  Vec3 VelocityPart3{};      // curve of an elevated cue struck to the side
  Vec3 RotationVector{};     // rotation per frame that turns the ball's picture
  Vec3 LastRollAxis{};       // roll kept for the cue ball's spin strokes
  std::int16_t PocketNumber = 0;  // 0 on the table; pocket index + 1 (1 to 6) once pocketed
  std::int16_t CueInfo1 = 0;      // cue ball only: vertical strike code
  std::int16_t SpinKind = 0;      // cue ball only: spin zone code 1 to 8; 0 after the side-spin kick
  std::int16_t SpinStrength = 0;  // cue ball only: side-spin code
};

class Cls_Ball {
 public:
  static constexpr int kMaxBalls = 16;

  // Class_Initialize: identity object matrix, BallCount := 16, no pocketing animated yet.
  explicit Cls_Ball(const ShotState& state);

  const ShotState& State() const { return state_; }

  // Pocketings of the current shot already animated during playback.
  std::int16_t BallRenderIndex = 0;
  // Ball-hit, cushion-hit and pocket flags of the frame being played back.
  std::int16_t BBC = 0;
  std::int16_t BTC = 0;
  std::int16_t BPC = 0;

  // Racks the balls for a new rack; AnyBallInMotion is left to the caller.
  void InitPositions();
  // One motion step of every ball, recorded into ReplayFrames(FrameNo) (motion.cpp).
  void NextFrame();

  // Guarded accessors: an index outside 0 to BallCount - 1 (and never past ball 15) does
  // nothing, and a guarded read then gives the zero vector or 0.
  Vec3 BallTabPosition(int indx) const;
  void BallTabPosition(int indx, const Vec3& position);  // sets the translation row only
  Vec2 BallPicPosition(int indx) const;                  // the centre in view pixels
  Vec3 BallVelocity(int indx) const;
  void BallVelocity(int indx, const Vec3& v);  // sets Velocity alone
  Vec3 BallVelocityDri(int indx) const;        // VelocityPart1
  Vec3 BallSpin(int indx) const;
  void BallSpin(int indx, const Vec3& axis);
  std::int16_t FellInPocketNumber(int indx) const;
  void FellInPocketNumber(int indx, std::int16_t pocketNumber);
  // Velocity after a ball-to-ball hit: the former draw and curve parts fold into part 1.
  void ballCollisionVelocity(int indx, const Vec3& v);
  // Velocity after a cushion hit: part 1 := v, parts 2 and 3 cleared, Velocity left as it was.
  void tableCollisionVelocity(int indx, const Vec3& v);

  // Unguarded (0 to 15): the whole world matrix, and -1 when the ball has been pocketed.
  const Matrix4& BallMatrix(int indx) const;
  void BallMatrix(int indx, const Matrix4& m);
  std::int16_t InTheGame(int indx) const;
  // The centre ball indx would have after the next motion step if nothing hit it (motion.cpp).
  Vec3 BallNextPosition(int indx) const;

  // -1 while a shot is moving.
  std::int16_t AnyBallInMotion() const { return anyBallInMotion_; }
  void AnyBallInMotion(std::int16_t value) { anyBallInMotion_ = value; }

  // Starts a shot with the cue ball's three velocity parts and spin axis. The shot record keeps
  // the parts as given; with a non-zero flag they are then cut to thousandths, in the caller's
  // variables too, exactly as the wire carries them. Sets GameState := 12.
  void FireCueBall(Vec3& VelVctr, Vec3& VelVctr2, Vec3& VelVctr3, const Vec3& Axis, std::int16_t flag);

  // Pocket region 0 to 5 of ball index for the drawing's pocket animation, or 6 for the cloth.
  std::int16_t IsInPocket(int index) const;

  // Kind 1 sets CueInfo1, 2 SpinKind, 3 SpinStrength of the cue ball; other kinds do nothing.
  void SetCueInfo(int kind, std::int16_t value);
  // Reads the same fields into value; other kinds leave it unchanged.
  void GetCueInfo(int kind, std::int16_t& value) const;

  // Balls in the loops: BallCount, never more than the 16 balls and never below none.
  int LoopCount() const;

  // Stops every ball at once: velocities and rotation cleared (a shot cut at the recording's end).
  void StopAllBalls();

  // The record of ball i (0 to 15), for tests and the renderer.
  const BallRecord& Ball(int i) const { return Balls[i]; }
  // The object's own world matrix (the identity from creation), for the drawing.
  const Matrix4& WorldMatrix() const { return worldMatrix_; }

 private:
  bool Guarded(int indx) const { return indx >= 0 && indx < LoopCount(); }
  // v := v / |v| when |v| > 0 (the length rounded to single first); returns |v|.
  static Single NormalizeWithLength(Vec3& v);
  void StepBall(int i, ReplayFrame* frame);

  ShotState state_;
  std::array<BallRecord, kMaxBalls> Balls{};
  Matrix4 worldMatrix_{};
  std::int16_t anyBallInMotion_ = 0;
};
