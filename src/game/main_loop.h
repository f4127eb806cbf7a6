// The main loop over the game state.
//
// There is no frame timer: every pass calls at most one state handler, and only while GameMode
// is 1 (practice) or 2 (match), then pumps the event queue once. Handlers draw their own frames;
// presenting a frame waits for the display, which paces the loop.
#pragma once

#include <array>
#include <cstdint>

using StateHandler = void (*)();

// Handler of each game state 1..18; index 0 and the states that are never stored (8, 9, 10)
// hold nothing.
extern std::array<StateHandler, 19> GameStateHandlers;

// The handler the loop calls in this game state, or nullptr when it calls none.
StateHandler StateHandlerFor(std::int32_t state);

// One pass: the current state's handler (practice and match only), then one event pump.
void MainLoopPass();
// Passes made since the program started.
std::uint64_t MainLoopPassCount();

// Passes while Running is non-zero.
void RunMainLoop();

// States 15 and 16, run by the loop itself: the opponent's turn, or the wait for the server's
// echo of the own cue-ball placement. The cue settings may change, the table view shows the
// default pointer, and a frame is drawn; the session timer and the dispatcher move the state on.
void WaitInMainLoop();
