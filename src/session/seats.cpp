// The relative seat and the seat counters' reset.
#include "session/seats.h"

#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/session_state.h"
#include "support/general_helpers.h"

int RelativeSeat(std::uint8_t mask) {
  const int index = SeatIndexFromMask(static_cast<std::int16_t>(mask & 15));
  const int own = SeatIndexFromMask(Players[0].Seat);
  const int relative = (index + 2 - own) % 2;  // the sign of the dividend, as the rule has it
  if (relative < 0 || relative > 1) return NoRelativeSeat;
  // A watcher's seat (4 or 8) beside a player's own seat 1 or 2 is no player of this table.
  if (relative == 0 && index != own && own < 2) return NoRelativeSeat;
  return relative;
}

void ResetSeats() {
  SeatedCount = 0;
  InGame = 0;
}
