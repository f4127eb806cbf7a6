// The random choice of the background track, and the random numbers it draws.
#pragma once

#include <functional>

// Reseeds the random numbers from the time of day.
void Randomize();
// The next random number, uniform in [0, 1).
float Rnd();
// Where Rnd takes its numbers: the program's generator, or (tests) a source of their own; an
// empty function returns to the generator.
void SetRandomSource(std::function<float()> source);

// Draws r1; track 1 when r1 <= 0.5. Otherwise draws r2: track 2 when r1 <= 0.8 and r2 >= 0.5,
// else 3 when r1 >= 0.8, else 1. So 1, 2 and 3 come with odds 0.65, 0.15 and 0.20. The draws
// are single-precision numbers compared with the decimal bounds.
int ChooseBackgroundTrack();
