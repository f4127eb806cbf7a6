// The outcome handling (state 5): the shot just played back, or a shot restored by a rewind,
// becomes what the players see and what comes next — a banner and the combo picture, the foul
// owner, whose turn it is, ball in hand, a new rack, or the end of the game with the results
// panel and the continue clock. Both clients run it on the same outcome and reach matching states.
#pragma once

// The handler of state 5, also called once by the rewind. Each banner and combo picture takes a
// second while events run; a rewind requested meanwhile (AbortGame -1, state 14) ends the handler
// at once after that picture, so that nothing it would still write replaces the rewind.
void ProcessShotResult();
