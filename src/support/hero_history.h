// The session history file "Hero.xml": the games played since the client started.
//
// root
//   JUNUM   the number of finished games ("0" after the start)
//   JUINFO  one attribute JU_n per finished game n: "ownScore ownBestCombo n oppBestCombo oppScore"
//
// A file that cannot be written or read is reported on standard error; the game carries on.
#pragma once

#include <string>

// Creates the file anew: the root with JUNUM "0" and an empty JUINFO.
void CreateHeroHistory(const std::string& path);

// Records finished game number gameNumber (the new count) with its five-field summary.
void AddHeroGame(const std::string& path, int gameNumber, const std::string& summary);

// The summary of game gameNumber, or "" when the file holds none.
std::string GetHeroGame(const std::string& path, int gameNumber);
