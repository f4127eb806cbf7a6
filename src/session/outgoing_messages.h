// Outgoing table-action and time-out blocks that the game flow sends through the send ring.
#pragma once

#include <cstdint>

// The sub-kinds of a table action (byte 8 of a type-2 block) that carry one point.
inline constexpr std::uint8_t TableActionCuePlaced = 2;  // a placement of the cue ball
inline constexpr std::uint8_t TableActionAimPoint = 4;   // the final aim point of a shot

// Reasons of a turn time-out (byte 12 of a type-5 block).
inline constexpr std::uint8_t TimeoutWhileAiming = 1;
inline constexpr std::uint8_t TimeoutWithBallInHand = 2;

// Queues a table action of kind 2 or 4 with the point (x, y), table units, at bytes 57..60.
void SendPointMessage(std::uint8_t kind, std::int16_t x, std::int16_t y);

// Queues a turn time-out with reason 1 (aiming) or 2 (ball in hand).
void SendTimeoutMessage(std::uint8_t reason);
