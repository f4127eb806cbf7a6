// The blocks the client sends. All are built in fresh all-zero blocks with the type in byte 3
// and the own seat in byte 6; every byte not named stays 0. They go through the send ring
// (QueueMessage adds the session token), except the login and reconnect blocks and the leave
// command, which are sent directly on the socket.
#pragma once

#include <array>
#include <cstdint>

#include "session/game_message.h"

// The sub-kinds of a table action (byte 8 of a type-2 block).
inline constexpr std::uint8_t TableActionPlaceTrack = 1;  // ten cue-ball placement points
inline constexpr std::uint8_t TableActionCuePlaced = 2;   // a placement of the cue ball
inline constexpr std::uint8_t TableActionAimTrack = 3;    // ten aim points
inline constexpr std::uint8_t TableActionAimPoint = 4;    // the final aim point of a shot
inline constexpr std::uint8_t TableActionRateOffer = 5;   // a stake offer

// Steps of a stake offer (byte 14 of a rate offer); 3 (agreed) comes only from the server.
inline constexpr std::uint8_t RateAccept = 1;
inline constexpr std::uint8_t RatePropose = 2;
inline constexpr std::uint8_t RateAgreed = 3;

// Reasons of a turn time-out (byte 12 of a type-5 block).
inline constexpr std::uint8_t TimeoutWhileAiming = 1;
inline constexpr std::uint8_t TimeoutWithBallInHand = 2;

// Byte 15 of a seat command.
inline constexpr std::uint8_t SeatLeave = 0;
inline constexpr std::uint8_t SeatReady = 1;

// Queues a track of kind 1 or 3: ten points, point i at bytes 16 + 4i (x) and 18 + 4i (y).
void SendTrackMessage(std::uint8_t kind, const std::array<std::int16_t, 10>& x, const std::array<std::int16_t, 10>& y);
// Queues a table action of kind 2 or 4 with the point (x, y), table units, at bytes 57..60.
void SendPointMessage(std::uint8_t kind, std::int16_t x, std::int16_t y);
// Queues a stake offer: option `choice` 1..5 at byte 12 and `step` at byte 14. Proposing the
// very option the other player proposed is an acceptance: step is then set to 1 first, in the
// caller's variable too.
void SendRateMessage(std::uint8_t& step, std::uint8_t& choice);
// Queues a turn time-out with reason 1 (aiming) or 2 (ball in hand).
void SendTimeoutMessage(std::uint8_t reason);

// A seat command: ready (byte 15 = 1, queued) or leave (byte 15 = 0, sent at once by SendLeaveGame).
GameMessage SeatCommandBlock(std::uint8_t flag);
// A chat block to the player of the seat bit `toSeat` (0: to everyone); QueueMessage writes
// the pending text into it.
GameMessage ChatBlock(std::uint8_t toSeat);
// A keep-alive block: type 26 during a match, else 24.
GameMessage KeepAliveBlock(bool inGame);
// The blank block of the Start button during a game: all zero, byte 6 included.
GameMessage BlankBlock();

// Queues the ready command.
void SendReadyMessage();

// The player leaves the table: the leave command goes out at once (when connected), the other
// seat's indicators are hidden and its account cleared, every session gate and both session
// timers are stopped, and the client waits a moment (0.8 s after a reconnection, else 0.4 s),
// pumping events, for the command to leave.
void SendLeaveGame();
