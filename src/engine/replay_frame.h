// ReplayFrame: one recorded frame of a shot, and the recording of a whole shot.
//
// The layout is fixed (1064 bytes, little-endian): playback and the rewind read the frames back
// exactly as the simulation wrote them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "shared/value_types.h"

struct ReplayFrame {
  std::array<Matrix4, 16> BallMatrices;      // each ball's world matrix after the frame's motion step
  std::array<std::int16_t, 16> BallInPocket;  // -1 if the ball was already pocketed at this frame, else 0
  std::int16_t BallHitFlag;                   // -1 if a ball struck a ball in this frame
  std::int16_t CushionHitFlag;                // -1 if a ball struck a cushion in this frame
  std::int16_t PocketFlag;                    // -1 if a ball dropped into a pocket in this frame
  std::int16_t Reserved;                      // zero
};

static_assert(sizeof(ReplayFrame) == 1064);
static_assert(offsetof(ReplayFrame, BallInPocket) == 1024);
static_assert(offsetof(ReplayFrame, BallHitFlag) == 1056);
static_assert(offsetof(ReplayFrame, CushionHitFlag) == 1058);
static_assert(offsetof(ReplayFrame, PocketFlag) == 1060);
static_assert(offsetof(ReplayFrame, Reserved) == 1062);

// A shot records at most this many frames, indices 0 to 500.
inline constexpr int kReplayFrameCount = 501;

// ReplayFrames(0 To 500): the frames of one shot.
using ReplayRecording = std::array<ReplayFrame, kReplayFrameCount>;
