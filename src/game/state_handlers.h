// The handlers of the game states that lead a player through a shot and a rack: aiming, ball in
// hand, playback, the tidy-up after a shot, the turns and the start of a rack. The main loop
// calls the handler of the current state once per pass; none takes arguments. Each comment
// begins with the game state the handler runs in (shared/game_states.h).
#pragma once

#include "engine/replay_frame.h"

// 17: the opponent's turn starts: the opponent's turn mark, then state 15.
void OpponentTurnInit();
// 2: the own turn starts: pointer and frame, then aiming (3) with the own turn mark.
void PlayersTakingAimInit();
// 3: the own player aims: cue, guide line and ghost ball follow the pointer; the shot clock ends
// the turn at 400 ticks.
void PlayersTakingAim();
// 4: a shot is over or the turn is lost: the cue settings return, the guides go, the group panels
// are brought up to date; then the outcome (5).
void ShotFinishedInit();
// 6: ball in hand starts: the cue goes, the placement pointer shows; then state 7.
void FreeBallInit();
// 7: the own player places the cue ball (the table view does the placing); the shot clock puts
// the ball at (-200, 0) and ends the turn at 400 ticks.
void FreeBall();
// 11: a new rack: counters, groups, panels and the queues start again, the balls are racked, and
// the rack begins with the stakes (18), the opponent's turn (17) or ball in hand (6).
void NewRackInit();
// 13: the playback is over: state 4.
void ShotReplayDone();
// 18: the new rack waits until the stakes are settled.
void WaitForRackStart();
// 1: plays back the recorded shot, one frame per presented frame, pumping events between frames.
void ReplayShot();

// Shows one recorded frame on the ball set: the balls' world matrices and the frame's sound flags.
void ApplyReplayFrame(const ReplayFrame& frame);
