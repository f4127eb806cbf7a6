// Seat labels, ready mark and avatar of each seat.
#include "window/seat_labels.h"

#include <cstddef>

#include "platform/ui/picture.h"
#include "shared/players.h"
#include "window/main_form.h"

// Updates one seat's controls in the main window and, when the seat is emptied, its shared player
// records too. Each control is looked up with Exists first, so a seat lacking one is skipped
// quietly.
void ClearSeat(int i) {
  MainFormWindow& form = MainForm();
  if (form.OK.Exists(i)) form.OK(i).Visible = false;
  if (form.Tou.Exists(i)) form.Tou(i).Picture = platform::Picture();
  if (form.Nid.Exists(i)) form.Nid(i).Caption = "";
  if (form.Cash.Exists(i)) form.Cash(i).Caption = "";
  if (form.Level.Exists(i)) form.Level(i).Caption = "";
  const auto k = static_cast<std::size_t>(i);
  // The records have no such check: i must be a valid seat index, as a negative one would become a
  // huge k.
  Players[k].Account.clear();
  PlayerInfoRecord& card = PlayerInfo[k];
  card.Nickname.clear();
  card.AvatarCode.clear();
  card.Location.clear();
  card.LevelText.clear();
  card.Sex = 0;
  card.Points = card.Credit = 0;
  card.Gold = 0;
  card.Logins = card.Disconnects = card.Wins = card.Losses = 0;
}

void ShowSeatGold(int i, std::uint64_t gold, const std::string& currency) {
  MainFormWindow& form = MainForm();
  if (form.Cash.Exists(i)) form.Cash(i).Caption = std::to_string(gold) + currency;
}

void ShowSeatLevel(int i, const std::string& caption) {
  MainFormWindow& form = MainForm();
  if (!form.Level.Exists(i)) return;
  form.Level(i).Caption = caption;
  // Brings the label in front of controls that overlap it.
  form.Level(i).ZOrder(0);
}
