// Storage of the two players' records.
#include "shared/players.h"

std::array<PlayerRecord, 2> Players;

bool GroupsAreSet() { return Players[0].Group != GroupOpen && Players[1].Group != GroupOpen; }
