// Seats: the server names a player by a seat bit mask 1, 2, 4 or 8 (only the low four bits of a
// seat byte count); the client shows its own player at relative seat 0 and the other at 1.
#pragma once

#include <cstdint>

// A relative seat that names neither side: the block that carries it is ignored.
inline constexpr int NoRelativeSeat = -1;

// Where the seat mask m is shown: (index(m AND 15) + 2 - index(own seat)) mod 2, 0 for the own
// side. A mask for which that is not 0 or 1 (own index 3 with the other 0), or another player's
// seat that would land on the own side of a player's own seat (1 or 2), gives NoRelativeSeat.
int RelativeSeat(std::uint8_t mask);

// SeatedCount := 0 and InGame := false; the seats and cards stay as they are.
void ResetSeats();
