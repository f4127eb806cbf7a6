// The history panel: eight games a page from the session history file, paged by its next and
// previous areas once there are nine games or more.
#include <array>
#include <string>

#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "shared/session_state.h"
#include "shared/window_state.h"
#include "support/xml_helpers.h"
#include "window/panel_hit.h"
#include "window/sprite_panels.h"

std::int16_t HistoryFirstGame = 1;

namespace {

constexpr int kGamesPerPage = 8;
// Paging needs a second page.
constexpr int kGamesToPage = kGamesPerPage + 1;

// The first five fields of a game's summary, split at single blanks; missing fields are "".
std::array<std::string, 5> SummaryFields(const std::string& summary) {
  std::array<std::string, 5> fields;
  std::size_t field = 0, start = 0;
  while (field < fields.size()) {
    const std::size_t blank = summary.find(' ', start);
    fields[field++] = summary.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return fields;
}

// Own amount, own combo count, game number, other combo count, other amount, as the result
// handler stores them.
void ShowGame(HistoryRow& row, int game) {
  const std::array<std::string, 5> f =
      SummaryFields(GetXmlValue(HeroXmlPath, "JUINFO", "JU_" + std::to_string(game)));
  row.LeftScoreCell.Text = f[0];
  row.LeftComboCell.Text = f[1];
  row.GameNoCell.Text = f[2];
  row.RightComboCell.Text = f[3];
  row.RightScoreCell.Text = f[4];
}

void ClearRow(HistoryRow& row) {
  for (OverlayText* cell : {&row.LeftScoreCell, &row.LeftComboCell, &row.GameNoCell, &row.RightComboCell,
                            &row.RightScoreCell}) {
    cell->Text.clear();
  }
}

}  // namespace

void ShowHistoryPage(int firstGame) {
  HistoryFirstGame = static_cast<std::int16_t>(firstGame);
  for (int k = 0; k < kGamesPerPage; ++k) {
    HistoryRow& row = HistoryRows[static_cast<std::size_t>(k)];
    if (firstGame + k <= GamesPlayed) {
      ShowGame(row, firstGame + k);
    } else {
      ClearRow(row);
    }
  }
}

void HistoryPanelPress(float X, float Y) {
  if (!HistoryPanel.Visible()) return;
  if (GamesPlayed >= kGamesToPage) {
    const int pages = (GamesPlayed + kGamesPerPage - 1) / kGamesPerPage;
    const int first = HistoryFirstGame;
    const int page = first / kGamesPerPage + 1;
    // Next: a page that is not the last shows eight games, the last one what is left.
    if (StrictlyInside(HistoryNextRect, X, Y) && page + 1 <= pages) ShowHistoryPage(first + kGamesPerPage);
    // Previous.
    if (StrictlyInside(HistoryPrevRect, X, Y) && page != 1 && first > kGamesPerPage) {
      ShowHistoryPage(first - kGamesPerPage);
    }
  }
  // Close.
  if (StrictlyInside(HistoryCloseRect, X, Y)) HistoryPanel.Visible(false);
}
