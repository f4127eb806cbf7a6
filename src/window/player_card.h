// The player card: a pop-up under an avatar with that player's profile (nickname, sex, location,
// points, credit and four counters), shown while the pointer rests on the avatar. The hover-outs
// of the window background and the table view hide it.
#pragma once

#include <string>

class MainFormWindow;

// A double as the card shows it: plain decimal text, no thousands separators, a whole value
// without a decimal point; 15 significant digits, beyond which the exponent form "1.5E+20".
std::string CardNumberText(double value);

// The pointer over avatar Index (0 own, 1 other): once the player is known and the card is not
// already shown, the card is filled with that player's profile and hung under the avatar, its
// right edge under the own avatar's right edge, or at the left edge of the game area for the
// other player. A card already shown is not refilled.
void Tou_MouseMove(int Index, int Button, int Shift, float X, float Y);

// Connects the avatars' mouse moves.
void BindPlayerCardHandlers(MainFormWindow& form);
