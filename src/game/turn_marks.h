// The turn marks beside the players' cards: imgBox0 for the own player, imgBox1 for the opponent.
#pragma once

// Shows the own player's mark (imgBox0) or the opponent's (imgBox1) and hides the other. The
// mark's picture goes through a temporary file; when it cannot be written both marks stay as
// they were.
void ShowOwnTurnMark();
void ShowOpponentTurnMark();

// Hides both marks.
void HideTurnMarks();
