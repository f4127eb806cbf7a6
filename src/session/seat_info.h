// Type 20, seat information: one seated player's card.
#pragma once

#include <string>

#include "session/game_message.h"
#include "shared/players.h"

// Fills a card from the player block of a seat-information block (bytes 16..233). Every field is
// rebuilt, so a re-sent block replaces the old values; VoiceSet is left as it is.
void ParsePlayerInfo(PlayerInfoRecord& record, const GameMessage& msg);

// The avatar picture's index 0..19 for a card: from the gold (below 20000: 0, below 60000: 1,
// else 2), or from the digits of its avatar code ("w" codes are the women's, 10 on); an index
// that falls outside 0..19 is 0.
int AvatarIndex(const PlayerInfoRecord& record);

// Keeps only the characters 0-9, A-Z and a-z (the voice fields become parts of file names).
std::string KeepAlphanumeric(const std::string& text);

// Hands out the quick-phrase voices to both seats (after the third seat information).
void AssignVoices();
