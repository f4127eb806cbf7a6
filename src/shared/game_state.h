// The shared game state of the game flow, grouped by the subsystem that owns each variable; each
// comment says what the variable holds and, where few write it, who does.
// 16-bit booleans hold -1 for true and 0 for false; a test for true is a test for non-zero.
#pragma once

#include <cstdint>
#include <string>

#include "shared/shot_record.h"
#include "shared/value_types.h"

// --- Entry procedure and main loop -------------------------------------------------------------

// The program's folder, without a trailing separator; set first of all.
extern std::string AppPath;
// 16-bit boolean: the main loop runs while it is non-zero.
extern std::int16_t Running;
// 0 nothing started (only events are pumped), 1 practice table, 2 match; written only by the
// message dispatcher.
extern std::int32_t GameMode;
// The current game state 1..18.
extern std::int32_t GameState;

// The 3D viewport record: X, Y, Width, Height, MinZ, MaxZ.
struct ViewportRecord {
  std::uint32_t X = 0, Y = 0, Width = 0, Height = 0;
  float MinZ = 0.0f, MaxZ = 1.0f;
};
extern ViewportRecord Viewport;

// --- Game-state variables ----------------------------------------------------------------------

// -1 while a rewind is pending: the handlers of states 1, 2, 3, 5 and 12 return at once and a
// new own shot does not start; 0 otherwise.
extern std::int16_t AbortGame;
// Outcome code of the last shot; 2 = shot clock ran out; 1024 = handled, nothing pending.
extern std::int32_t ShotOutcome;
// Who committed the last foul: 0 none, 1 the opponent, 2 the own player.
extern std::uint8_t FoulOwner;
// Consecutive pots of the player at the table.
extern std::uint8_t ComboCount;
// 16-bit boolean: the shot just judged potted the black alone after the shooter's group.
extern std::int16_t ShooterWon;
// Judged shots in this rack; 0 = the break comes next.
extern std::int16_t ShotsThisRack;
// Shot clock in ticks of the 50 ms session timer, 0..400 (400 = 20 s).
extern std::int16_t AimTicks;
// AimTicks at which the shot clock has run out.
inline constexpr std::int16_t ShotClockTicks = 400;
// 16-bit boolean: the aiming display may run.
extern std::int16_t AimEnabled;
// 16-bit boolean: the pointer is over the table view with no panel under it.
extern std::int16_t CustomCursor;
// 16-bit boolean: the pointer is inside the table view.
extern std::int16_t MouseOverTable;
// Table point under the pointer.
extern Vec3 MouseTablePoint;
// Where the cue ball stands while the own player has it in hand in a match, following the
// pointer; written by the table view, sampled by the session timer for the placement track.
extern Vec3 PlacePoint;
// The aim point on the table plane, z = -BallRadius.
extern Vec3 AimTarget;
// Pointer position in table-view pixels.
extern float MouseX, MouseY;
// 16-bit boolean: a press in the table view may end in a shot.
extern std::int16_t PressedOnTable;
// 16-bit boolean: the power swing runs while the button is held.
extern std::int16_t PowerCharging;
// Shot power 0..FullPowerBar.
extern std::int16_t PowerBarValue;
// Cue elevation 0..16.
extern std::int16_t CueElevation;
// Strike-point marker in power-panel pixels; centre 46 * ScaleX, 46 * ScaleY.
extern float SpinMarkerX, SpinMarkerY;
// 1: strike point and elevation may be changed and are painted.
extern std::uint8_t CueSettingsEnabled;
// 0 open table, 1 groups just assigned (panels to paint), 2 panels painted.
extern std::uint8_t GroupPanelState;
// Next recorded frame to play back.
extern std::int16_t ReplayIndex;
// Frames recorded for the current shot.
extern std::int16_t FrameNo;
// Stakes negotiation: 0 none, 1 choosing, 2 choice sent, 4 accept the opponent's offer.
extern std::uint8_t RatePhase;
// 16-bit boolean: a match game is running.
extern std::int16_t InGame;
// 16-bit boolean: the per-game reset for the next game has run.
extern std::int16_t TableResetDone;
// 1 in the offline test mode (compared with 1).
extern std::int16_t TestMode;
// 16-bit boolean: the client only watches.
extern std::int16_t SpectatorMode;

// --- Shot record, history ring and received-shot queue -----------------------------------------

// The current shot; its OpponentTurn is the live turn flag of the whole game.
extern ShotRecord ShotBlock;
// The record taken out of the ring for a rewind.
extern ShotRecord RestoreBlock;
