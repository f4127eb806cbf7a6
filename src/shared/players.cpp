// Storage of the two players' records and cards.
#include "shared/players.h"

std::array<PlayerRecord, 2> Players;
std::array<PlayerInfoRecord, 2> PlayerInfo;

bool GroupsAreSet() { return Players[0].Group != GroupOpen && Players[1].Group != GroupOpen; }
