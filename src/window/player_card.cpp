// Filling and placing the player card.
#include "window/player_card.h"

#include <cstdio>
#include <string>

#include "shared/players.h"
#include "window/main_form.h"

namespace {

// The card's value rows, top to bottom.
enum CardRow { kNickname, kSex, kLocation, kPoints, kCredit, kLogins, kDisconnects, kWins, kLosses };

}  // namespace

std::string CardNumberText(double value) {
  if (value == 0) return "0";  // no "-0"
  char text[40];
  // At most a sign, 15 digits, a point and a five-character exponent, so 40 bytes suffice. 1234.0
  // gives "1234", 0.00001 gives "1E-05".
  std::snprintf(text, sizeof text, "%.15G", value);
  return text;
}

void Tou_MouseMove(int Index, int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/) {
  // Checked before the cast below, where a negative index would become a huge one.
  if (Index != 0 && Index != 1) return;
  const PlayerInfoRecord& card = PlayerInfo[static_cast<std::size_t>(Index)];
  MainFormWindow& form = MainForm();
  platform::PictureBox& panel = form.PicInformation;
  // An empty nickname marks a player not yet known.
  if (card.Nickname.empty() || panel.Visible) return;

  const platform::ImageBox& avatar = form.Tou(Index);
  panel.Top = avatar.Top + avatar.Height;
  // Own avatar at 700, 60 wide, with a 200 wide card: 700 + 60 - 200 = 560, so both end at 760.
  panel.Left = Index == 1 ? 0.0f : avatar.Left + avatar.Width - panel.Width;

  form.Inf(kNickname).Caption = card.Nickname;
  form.Inf(kSex).Caption = card.Sex == 0 ? "女" : "男";
  form.Inf(kLocation).Caption = card.Location;
  form.Inf(kPoints).Caption = CardNumberText(card.Points);
  form.Inf(kCredit).Caption = CardNumberText(card.Credit);
  form.Inf(kLogins).Caption = std::to_string(card.Logins);
  form.Inf(kDisconnects).Caption = std::to_string(card.Disconnects);
  form.Inf(kWins).Caption = std::to_string(card.Wins);
  form.Inf(kLosses).Caption = std::to_string(card.Losses);
  // Set last, once every row is filled; further moves then return early until the card is hidden.
  panel.Visible = true;
}

void BindPlayerCardHandlers(MainFormWindow& form) { form.Tou.MouseMove = Tou_MouseMove; }
