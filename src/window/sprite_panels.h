// The sprite panels over the table view (quit, results, history, settings, stakes) have no
// controls of their own: the table view hands them its presses and pointer movements, in view
// pixels, and they test the pointer against their click areas.
//
// Click areas are offsets from the panel's place T. The results and history areas and the stake
// options count a press strictly inside them; the settings areas count their edges, and the
// sprite buttons (quit, settings marks, stake buttons) their whole box, edges included. A
// button is tested by its place whether its sprite is shown or not: the hover looks hide it
// while the pointer is over it.
#pragma once

#include <cstddef>
#include <cstdint>

// --- Entry points of the table view ------------------------------------------------------------

// The quit confirmation alone: confirm leaves the table, cancel hides the panel and its two
// buttons; nothing while the panel is hidden. The only panel that answers while aiming is off.
void QuitPanelPress(float X, float Y);
// A press with aiming on: the panels' click areas, in the order history, quit, settings,
// results, stakes, each only while its panel is visible (the stake buttons also while the
// opponent's offer waits, RatePhase 4). With aiming off it is the quit confirmation alone.
void SpritePanelsPress(float X, float Y);
// A pointer movement with aiming on: the hover looks of the panels' items (settings, quit,
// stakes). Also closes the stake panel once the negotiation is over.
void SpritePanelsHover(float X, float Y);

// --- Each panel ----------------------------------------------------------------------------

// Each quit button sprite hidden while the pointer is over it, shown otherwise.
void QuitPanelHover(float X, float Y);

// The close area hides ResultsPanel.
void ResultsPanelPress(float X, float Y);

// Next and previous page (with nine games or more) and close.
void HistoryPanelPress(float X, float Y);

// The seven choice areas move their dots; cancel hides the panel and its marks; apply sets the
// sounds, the music and the cloth from the dots, draws a frame and hides the panel.
void SettingsPanelPress(float X, float Y);
// Each of the record, play, apply and cancel sprites hidden while the pointer is over it.
void SettingsPanelHover(float X, float Y);

// Choosing (RatePhase 1, panel visible): an option, then confirm sends the choice. An offer to
// answer (RatePhase 4): agree or refuse.
void RatePanelPress(float X, float Y);
// The looks of the confirm and refuse buttons by RatePhase; outside phases 1, 2 and 4 the panel
// and all its items are hidden.
void RatePanelHover(float X, float Y);

// --- The stake panel from the server's side ------------------------------------------------

// The game start opens the stake panel over what it shows: when this client chooses, the confirm
// button and the lit option labels with the prompt to choose; otherwise the disabled confirm
// button and the grey labels with the prompt that the other player chooses. The dot and the
// disabled refuse button show in both. Nothing is hidden.
void OpenRatePanel(bool choosing);
// The other player proposes `option`: the dot moves to it (an option outside 1..5 leaves the dot
// where it is), the grey labels show, the lit ones go, and the prompt to agree or refuse takes
// the place of the waiting prompt when that one shows. RatePhase is left to the caller.
void ShowOpponentRateOffer(std::uint8_t option);
// The panel with its buttons, option labels and prompts hidden (the stakes are settled).
void CloseRatePanel();
// The countdown text shows RateCountdownStart again.
void RestartRateCountdown();
// RateChoice := the option whose place the dot occupies; unchanged when it stands at none.
void TakeRateChoiceFromDot();
// Prompt `shown` (0 choose, 1 the other chooses, 2 agree or refuse) visible, the other two hidden.
void ShowRatePrompt(std::size_t shown);

// --- The history page ----------------------------------------------------------------------

// The first game of the page the history panel shows (1, 9, 17 ...). Kept here, not read back
// from a cell, so that paging reaches every game.
extern std::int16_t HistoryFirstGame;
// Shows the page of eight games from game `firstGame` on: row k holds game firstGame + k from
// the session history file, and rows past the last finished game are blank. A summary with
// fewer than five fields shows the missing ones blank.
void ShowHistoryPage(int firstGame);
