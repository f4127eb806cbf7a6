// The results panel's rows and the history panel's totals.
#include "window/results_panel.h"

#include <cstddef>

#include "engine/scene_sprites.h"

// Writes ready-made texts into the shared result and history cells; r indexes ResultRows
// unchecked, so the caller must pass an existing row.
void ShowResultRow(int r, const std::string& name, const std::string& score, const std::string& maxCombo,
                   const std::optional<std::string>& result) {
  ResultRow& row = ResultRows[static_cast<std::size_t>(r)];
  row.NameCell.Text = name;
  row.ScoreCell.Text = score;
  row.MaxComboCell.Text = maxCombo;
  // An absent result differs from an empty one, which blanks the cell.
  if (result) row.ResultCell.Text = *result;
}

void ShowHistoryTotals(int won, int notWon) {
  HistoryTotals[0].Text = std::to_string(won);
  HistoryTotals[1].Text = std::to_string(notWon);
}
