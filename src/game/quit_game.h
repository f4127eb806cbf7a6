// QuitGame: the quit panel's confirmation. Leaves the table, hands control back to the lobby
// window and unloads the main window, whose unload handler ends the program.
#pragma once

void QuitGame();
