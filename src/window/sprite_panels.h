// The sprite panels over the table view: quit confirmation, results, history, settings and
// stakes. They have no controls of their own: the table view's mouse handlers hand them every
// press and every pointer movement, in view pixels.
//
// Click areas are offsets from the panel's place T. The results and history areas and the stake
// options count a press strictly inside them; the settings areas count their edges, and the
// sprite buttons (quit, settings marks, stake buttons) their whole box, edges included. A
// button is tested by its place whether its sprite is shown or not: the hover looks hide it
// while the pointer is over it.
#pragma once

#include <cstdint>

// --- Entry points of the table view ------------------------------------------------------------

// A press on the table view, from PicTable_MouseDown, in any game state. While AimEnabled is
// false only the quit confirmation answers; otherwise the panels are tested in the order history,
// quit, settings, results, stakes, each only while it is visible (the stake buttons also while
// the opponent's offer waits, RatePhase 4).
void SpritePanels_MouseDown(float X, float Y);
// A pointer movement over the table view with aiming enabled, from PicTable_MouseMove after it
// has chosen the pointer: the hover looks of the settings, quit and stake panels. Also closes the
// stake panel once the negotiation is over.
void SpritePanels_MouseMove(float X, float Y);

// --- Each panel ----------------------------------------------------------------------------

// Confirm (QuitButtons(0)) calls QuitGame; cancel (QuitButtons(1)) hides the panel and both
// buttons. Only while QuitPanel is visible.
void QuitPanel_MouseDown(float X, float Y);
// Each quit button sprite hidden while the pointer is over it, shown otherwise.
void QuitPanel_MouseMove(float X, float Y);

// The close area hides ResultsPanel.
void ResultsPanel_MouseDown(float X, float Y);

// Next and previous page (with nine games or more) and close.
void HistoryPanel_MouseDown(float X, float Y);

// The seven choice areas move their dots; cancel hides the panel and its marks; apply sets the
// sounds, the music and the cloth from the dots, draws a frame and hides the panel.
void SettingsPanel_MouseDown(float X, float Y);
// Each of the record, play, apply and cancel sprites hidden while the pointer is over it.
void SettingsPanel_MouseMove(float X, float Y);

// Choosing (RatePhase 1, panel visible): an option, then confirm sends the choice. An offer to
// answer (RatePhase 4): agree or refuse.
void RatePanel_MouseDown(float X, float Y);
// The looks of the confirm and refuse buttons by RatePhase; outside phases 1, 2 and 4 the panel
// and all its items are hidden.
void RatePanel_MouseMove(float X, float Y);

// --- The history page ----------------------------------------------------------------------

// The first game of the page the history panel shows (1, 9, 17 ...). Kept here, not read back
// from a cell, so that paging reaches every game.
extern std::int16_t HistoryFirstGame;
// Shows the page of eight games from game `firstGame` on: row k holds game firstGame + k from
// the session history file, and rows past the last finished game are blank. A summary with
// fewer than five fields shows the missing ones blank.
void ShowHistoryPage(int firstGame);
