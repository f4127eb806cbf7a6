// Storage and start values of the shared game state.
#include "shared/game_state.h"

// Defines the one copy of each variable that the game flow shares, with start values that describe
// a program in which nothing has begun.
std::string AppPath;
std::int16_t Running = 0;
std::int32_t GameMode = 0;
// Zero lies outside the states 1..18, so no state is current at start.
std::int32_t GameState = 0;
ViewportRecord Viewport;

std::int16_t AbortGame = 0;
std::int32_t ShotOutcome = 0;
std::uint8_t FoulOwner = 0;
std::uint8_t ComboCount = 0;
std::int16_t ShooterWon = 0;
std::int16_t ShotsThisRack = 0;
std::int16_t AimTicks = 0;
std::int16_t AimEnabled = 0;
std::int16_t CustomCursor = 0;
std::int16_t MouseOverTable = 0;
Vec3 MouseTablePoint{};
Vec3 PlacePoint{};
Vec3 AimTarget{};
float MouseX = 0.0f, MouseY = 0.0f;
std::int16_t PressedOnTable = 0;
std::int16_t PowerCharging = 0;
std::int16_t PowerBarValue = 0;
std::int16_t CueElevation = 0;
float SpinMarkerX = 0.0f, SpinMarkerY = 0.0f;
std::uint8_t CueSettingsEnabled = 0;
std::uint8_t GroupPanelState = 0;
// Playback counts as running while ReplayIndex < FrameNo; equal start values mean none is.
std::int16_t ReplayIndex = 0;
std::int16_t FrameNo = 0;
std::uint8_t RatePhase = 0;
std::int16_t InGame = 0;
std::int16_t TableResetDone = 0;
std::int16_t TestMode = 0;
std::int16_t SpectatorMode = 0;

ShotRecord ShotBlock;
ShotRecord RestoreBlock;
