// The labels beside each seat's avatar (nickname, gold, level), its ready mark and avatar, as the
// results, gold changes and departures change them. Index 0 is the own seat, 1 the other.
#pragma once

#include <cstdint>
#include <string>

// Empties seat i: its ready mark hidden, its avatar and three captions emptied, the account of
// Players(i) and the card of PlayerInfo(i) emptied (the card's account, name tag and voice
// fields stay, as the voice of a returning player does).
void ClearSeat(int i);

// The gold label of seat i: the amount in plain decimal followed by the currency's name.
void ShowSeatGold(int i, std::uint64_t gold, const std::string& currency);

// The level label of seat i shows caption and comes to the front.
void ShowSeatLevel(int i, const std::string& caption);
