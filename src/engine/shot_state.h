// ShotState: the shared game state that the simulation reads and writes.
//
// The simulation objects (the ball set, the collision pass, the cue strike model) reach nothing
// global. Each is given a ShotState when it is created: a set of references to the variables it
// works on. The client binds them to its shared globals (game/physics_binding.h); a test, the
// benchmark or a second, independent simulation binds them to a ShotStateStorage of its own, so
// that a shooter and a receiver can simulate side by side in one process.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/replay_frame.h"
#include "shared/shot_record.h"
#include "shared/value_types.h"

// PocketedList(0 To 16): element 0 is the count, elements 1 onward the ball numbers in the order
// in which they dropped.
using PocketedListArray = std::array<std::int16_t, 17>;

struct ShotState {
  std::int16_t& BallCount;      // balls in play; loops never go past the 16 balls whatever it says
  std::int16_t& PowerBarValue;  // shot power 0..FullPowerBar
  std::int16_t& CueElevation;   // cue elevation 0..16
  float& SpinMarkerX;           // strike-point marker's top-left corner, power-panel pixels
  float& SpinMarkerY;
  const float& ScaleX;          // screen scale: 1 (large layout) or 0.78125 (small layout)
  const float& ScaleY;
  Vec3& AimTarget;              // the aim point on the table, z = -BallRadius
  const std::int16_t& AbortGame;  // -1 while a rewind is pending: no own shot starts
  std::int32_t& GameState;        // set to 12 when a shot starts
  std::int16_t& FrameNo;          // index of the frame being simulated
  std::int16_t& ReplayIndex;      // next recorded frame to play back
  ReplayRecording& ReplayFrames;  // the recording of the current shot
  ShotRecord& ShotBlock;          // the current shot record
  PocketedListArray& PocketedList;     // balls pocketed in the shot, in order
  std::int16_t& CushionTouchedInShot;  // 16-bit boolean: a ball struck a cushion in the shot
  std::int16_t& FirstBallHit;          // first object ball the cue ball struck; 0 = none
  // Shows a received shot's power on the power bar; may be null (no window).
  void (*RedrawPowerBar)(std::int16_t power) = nullptr;

  // The entry of ReplayFrames(FrameNo), or null when FrameNo lies outside the recording.
  ReplayFrame* CurrentFrame() const {
    return FrameNo >= 0 && FrameNo < kReplayFrameCount ? &ReplayFrames[FrameNo] : nullptr;
  }
};

// Storage for one independent simulation's state, with the values the game starts from.
struct ShotStateStorage {
  std::int16_t BallCount = 16;
  std::int16_t PowerBarValue = FullPowerBar;
  std::int16_t CueElevation = 0;
  float SpinMarkerX = 46.0f;
  float SpinMarkerY = 46.0f;
  float ScaleX = 1.0f;
  float ScaleY = 1.0f;
  Vec3 AimTarget{};
  std::int16_t AbortGame = 0;
  std::int32_t GameState = 0;
  std::int16_t FrameNo = 0;
  std::int16_t ReplayIndex = 0;
  std::unique_ptr<ReplayRecording> ReplayFrames = std::make_unique<ReplayRecording>();
  ShotRecord ShotBlock{};
  PocketedListArray PocketedList{};
  std::int16_t CushionTouchedInShot = 0;
  std::int16_t FirstBallHit = 0;

  ShotStateStorage() = default;
  ShotStateStorage(const ShotStateStorage&) = delete;  // the binding refers to these members
  ShotStateStorage& operator=(const ShotStateStorage&) = delete;

  ShotState Bind() {
    return ShotState{BallCount,    PowerBarValue, CueElevation, SpinMarkerX,   SpinMarkerY,
                     ScaleX,       ScaleY,        AimTarget,    AbortGame,     GameState,
                     FrameNo,      ReplayIndex,   *ReplayFrames, ShotBlock,    PocketedList,
                     CushionTouchedInShot,        FirstBallHit};
  }
};

// A shot starts with an empty recording: ReplayIndex := 0, FrameNo := 0, every frame cleared.
void ClearRecording(const ShotState& state);
