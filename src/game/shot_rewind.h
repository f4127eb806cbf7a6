// The rewind (state 14): after the server found the two clients' results of a shot different
// (or after a reconnection), both go back to the last confirmed shot. The dispatcher has stepped
// the history cursor back and put that slot into RestoreBlock.
#pragma once

#include <cstdint>

// The turn flag the current rack started with: kept by NewRackInit, so that a rewind before any
// confirmed shot of the rack can start the rack again with the same breaker.
extern std::int16_t RackStartTurn;

// The handler of state 14. The restored shot's balls, record, outcome, foul owner and combo count
// return, and its outcome is handled as if the shot had just ended. When the slot holds no
// confirmed shot of the current rack (the rewind came before any confirmed shot of it, or the
// cursor went back past them), the rack starts again with the breaker it started with. Either
// way every ball stops first, so a shot started before the rewind leaves nothing moving.
void RestorePreviousShot();
