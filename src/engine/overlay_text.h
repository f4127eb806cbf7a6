// OverlayText: a text drawn over the table view with the view's font, into a rectangle of view
// pixels; the result and history rows are fixed groups of them. The Parts that own a text write
// its fields directly; the renderer draws it.
#pragma once

#include <cstdint>
#include <string>

#include "shared/value_types.h"

struct OverlayText {
  std::int16_t Visible = 0;  // non-zero: shown where the renderer consults it
  ::Rect Rect{};             // the text's rectangle in view pixels
  std::uint32_t Color = 0;   // ARGB
  std::int32_t Format = 0;   // text-drawing flags; 0: left and top aligned, clipped
  std::string Text;
};

// One player's row of the results panel.
struct ResultRow {
  OverlayText NameCell, ScoreCell, MaxComboCell, ResultCell;
};

// One game's row of the history panel.
struct HistoryRow {
  OverlayText LeftComboCell, RightComboCell, LeftScoreCell, RightScoreCell, GameNoCell;
};
