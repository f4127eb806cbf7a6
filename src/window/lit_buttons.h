// The hover-out of the window's picture buttons, shared by the window background and the table
// view: moving onto either puts every lit button back.
#pragma once

// Gives every lit button of the button bar and each lit quick-phrase tab its normal picture and
// clears its lit flag.
void RestoreLitButtons();
