// The simulation's state bound to the client's shared globals.
#pragma once

#include "engine/shot_state.h"

// The ShotState of the client's ball set and collision pass: references to the shared game
// state, the table constants, the screen scale and the shot-scope variables.
ShotState ClientShotState();
