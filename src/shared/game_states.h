// The game states run by the main loop and the game modes in which it runs them.
#pragma once

#include <cstdint>

inline constexpr std::int32_t StateReplayShot = 1;         // play back the recorded shot
inline constexpr std::int32_t StateAimInit = 2;            // own turn starts: aiming set-up
inline constexpr std::int32_t StateAiming = 3;             // own player aims
inline constexpr std::int32_t StateShotFinished = 4;       // shot over or turn lost: tidy up
inline constexpr std::int32_t StateShotResult = 5;         // act on the shot's outcome
inline constexpr std::int32_t StateFreeBallInit = 6;       // ball in hand set-up
inline constexpr std::int32_t StateFreeBall = 7;           // own player places the cue ball
inline constexpr std::int32_t StateNewRack = 11;           // new rack
inline constexpr std::int32_t StateResolveShot = 12;       // simulate the shot to rest
inline constexpr std::int32_t StateReplayDone = 13;        // playback finished
inline constexpr std::int32_t StateRestoreShot = 14;       // rewind to the last verified shot
inline constexpr std::int32_t StateOpponentTurn = 15;      // wait for the opponent's shot
inline constexpr std::int32_t StatePlacementSent = 16;     // own placement sent, wait for its echo
inline constexpr std::int32_t StateOpponentTurnInit = 17;  // opponent's turn starts
inline constexpr std::int32_t StateWaitRackStart = 18;     // new rack waits until the stakes are agreed

// GameMode: the loop runs state handlers only in practice and in a match.
inline constexpr std::int32_t GameModeNone = 0;
inline constexpr std::int32_t GameModePractice = 1;
inline constexpr std::int32_t GameModeMatch = 2;
