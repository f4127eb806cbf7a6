// The texts of the results panel and the session totals of the history panel. The outcome
// handling shows the results panel; the button bar and the panels show the history.
#pragma once

#include <optional>
#include <string>

// Row r of the results panel (0 the own player, 1 the other): the name, the amount as shown
// ("-" before a loss), the best combo; the result cell only when a result is given, else it
// keeps its text.
void ShowResultRow(int r, const std::string& name, const std::string& score, const std::string& maxCombo,
                   const std::optional<std::string>& result);

// The history panel's counts of the session's won and not-won games.
void ShowHistoryTotals(int won, int notWon);
