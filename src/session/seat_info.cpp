// Type 20: seat information, the player block, the avatar and the voice assignment.
#include "session/seat_info.h"

#include <chrono>
#include <random>

#include "engine/scene_sprites.h"
#include "game/game_reset.h"
#include "platform/ui/picture.h"
#include "session/dispatcher.h"
#include "session/seats.h"
#include "session/session_log.h"
#include "session/wire_numbers.h"
#include "session/wire_text.h"
#include "session/wire_text_fields.h"
#include "shared/game_state.h"
#include "shared/screen_scale.h"
#include "shared/session_state.h"
#include "shared/window_state.h"
#include "support/general_helpers.h"
#include "support/picture_from_resources.h"
#include "support/resource_pictures.h"
#include "window/main_form.h"

namespace {

// Takes a seat-information block from the wire to the screen: the mask at byte 226 picks relative
// seat 0 or 1, the player block is parsed into that seat's card, and the card fills the avatar and
// the name, gold and level labels. SeatedCount counts each block on arrival, PlayersSeated only
// those that pass the seat and duplicate checks; together with TableResetDone they decide when the
// table is reset and when the voices are handed out. The own seat has to be known before a mask
// can be turned into a side.
constexpr std::size_t kSeatMaskOffset = 226;
constexpr int kAvatarCount = 20;

// A one-character digit's value; anything else counts 0.
int DigitValue(char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }

std::mt19937& VoiceRandom() {
  static std::mt19937 random;
  return random;
}

// The avatar resource into the seat's image, decoded in memory; a missing one leaves the image.
void ShowAvatar(platform::ImageBox& image, int index) {
  LoadResourcePicture(image.Picture, "GIF", AvatarImageIds[static_cast<std::size_t>(index)]);
}

// A loaded label with an empty caption, as ResetSession leaves it, counts as not shown.
bool CaptionShown(platform::ControlArray<platform::Label>& labels, int i) {
  return labels.Exists(i) && !labels(i).Caption.get().empty();
}

}  // namespace

std::string KeepAlphanumeric(const std::string& text) {
  std::string out;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out += c;
  }
  return out;
}

void ParsePlayerInfo(PlayerInfoRecord& record, const GameMessage& msg) {
  record.Nickname = DecodeGbkField(msg, 16, 47, LastLeadByte::StandsAlone);
  record.AvatarCode = ReadByteText(msg, 48, 63);
  // The default has two characters, so AvatarIndex reads its digit and gives 0. The gold decides
  // only for a code whose length is neither 2 nor 3.
  if (record.AvatarCode.empty()) record.AvatarCode = "m1";
  record.Sex = msg[64];
  record.Location = ReadDoubleByteText(msg, 72, 79);
  record.Points = ReadUnsignedLE64(msg.At(80));
  record.Credit = ReadUnsignedLE64(msg.At(88));
  record.Gold = ReadUint64LE(msg.At(96));
  record.LevelText = ReadDoubleByteText(msg, 112, 127);
  record.Logins = ReadUint32LE(msg.At(152));
  record.Disconnects = ReadUint32LE(msg.At(156));
  record.Wins = ReadUint32LE(msg.At(160));
  record.Losses = ReadUint32LE(msg.At(164));
  record.Account = ReadByteText(msg, 168, 183);
  record.NameTag = ReadDoubleByteText(msg, 184, 207);
  record.VoiceCode = KeepAlphanumeric(ReadByteText(msg, 210, 217));
  record.VoiceTag = KeepAlphanumeric(ReadByteText(msg, 218, 225));
}

int AvatarIndex(const PlayerInfoRecord& record) {
  int a = record.Gold < 20000 ? 0 : record.Gold < 60000 ? 1 : 2;
  const std::string& code = record.AvatarCode;
  if (code.size() == 2) a = DigitValue(code[1]) - 1;
  if (code.size() == 3) a = DigitValue(code[1]) * 10 + DigitValue(code[2]) - 1;
  // The base must be below 10 before the women's offset is added: "w05" gives 4 and then 14, while
  // "w12" gives 11, falls back to 0 and ends at 10.
  if (a >= 10) a = 0;
  if (!code.empty() && code[0] == 'w') a += 10;
  return (a < 0 || a >= kAvatarCount) ? 0 : a;
}

void AssignVoices() {
  SeatedCount = 4;
  WomanVoiceUsed[0] = WomanVoiceUsed[1] = 0;
  ManVoiceUsed[0] = ManVoiceUsed[1] = 0;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // The remainder by 86400000, the milliseconds in a day, fits the 32-bit seed.
  VoiceRandom().seed(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 86400000));
  static const char* const kTags[4] = {"10", "20", "30", "40"};
  for (PlayerInfoRecord& card : PlayerInfo) {
    if (card.Sex == 0 || card.Sex == 1) {
      std::array<std::int16_t, 4>& used = card.Sex == 0 ? WomanVoiceUsed : ManVoiceUsed;
      std::uniform_int_distribution<int> pick(0, 3);
      int v = pick(VoiceRandom());
      if (used[static_cast<std::size_t>(v)] != 0) {
        // A voice already taken is replaced by the lowest free one: drawing 1 when only 1 is taken
        // gives 0, tag "10". The bound stops v at 3, so it stays a valid index for used and kTags.
        for (v = 0; v < 3 && used[static_cast<std::size_t>(v)] != 0; ++v) {
        }
      }
      used[static_cast<std::size_t>(v)] = -1;
      card.VoiceCode = "27";
      card.VoiceTag = kTags[v];
    }
    // Set for both cards, also for one whose Sex is neither 0 nor 1; such a card keeps the
    // VoiceCode and VoiceTag it was parsed with.
    card.VoiceSet = card.Sex == 0 ? 2 : 3;
  }
}

void OnSeatInfo(const GameMessage& msg) {
  MainFormWindow& form = MainForm();
  const std::string name = ReadByteText(msg, 168, 183);
  // Counted before the early returns, so ignored and repeated blocks count too.
  ++SeatedCount;
  // Taken from the header byte only while the own seat is still 0. This must come before
  // RelativeSeat, which measures the mask against Players[0].Seat.
  if (Players[0].Seat == 0) Players[0].Seat = static_cast<std::uint8_t>(msg.SeatByte() & 15);
  const int r = RelativeSeat(msg[kSeatMaskOffset]);
  if (r == NoRelativeSeat) {
    SessionLog("seat information for seat " + std::to_string(msg[kSeatMaskOffset]) + " names no side of this table; ignored");
    return;
  }
  if (r == 0) ButtonPressed[2] = 0;
  for (int i = 0; i < 2; ++i) {
    // An account already on show ends the handling here, before PlayersSeated is raised a second
    // time for the same player.
    if (Players[static_cast<std::size_t>(i)].Account == name && CaptionShown(form.Nid, i)) return;
  }

  ++PlayersSeated;
  if (PlayersSeated == 2) {
    form.WindowState = platform::vbNormal;
    MinimizeLobbyWindow();
  }
  PlayerRecord& player = Players[static_cast<std::size_t>(r)];
  PlayerInfoRecord& card = PlayerInfo[static_cast<std::size_t>(r)];
  player.Account = name;
  if (r != 0) player.Seat = static_cast<std::uint8_t>(msg[kSeatMaskOffset] & 15);
  ParsePlayerInfo(card, msg);
  // ResetSeats sets SeatedCount back to 0, so this block cannot trigger AssignVoices below, and
  // TableResetDone at -1 keeps the second reset from running as well.
  if (form.OK.Exists(1) && form.OK(1).Visible) {
    ResetGameState();
    ResetSeats();
    TableResetDone = -1;
  }
  ShowAvatar(form.Tou.Load(r), AvatarIndex(card));

  platform::Label& nid = form.Nid.Load(r);
  platform::Label& cash = form.Cash.Load(r);
  platform::Label& level = form.Level.Load(r);
  const float fontSize = ScaleX < 1.0f ? 8.0f : 10.0f;
  cash.FontSize = fontSize;
  level.FontSize = fontSize;
  nid.Top = 10.0f * ScaleY;
  nid.FontSize = fontSize;
  nid.Caption = "[" + card.NameTag + "] " + card.Nickname;
  cash.Caption = std::to_string(card.Gold) + "金币";
  level.Caption = card.LevelText;
  nid.ZOrder(0);
  cash.ZOrder(0);
  level.ZOrder(0);

  // Runs once when the second player sits down; ReturnToLobby sets TableResetDone to 0 for the
  // next table. The count towards the voices starts again from 0 here.
  if (PlayersSeated == 2 && TableResetDone == 0) {
    ResetGameState();
    ResetSeats();
    TableResetDone = -1;
    form.Sysmsg(0).Clear();
    form.Sysmsg(0).AddItem("游戏将在15秒内开始");
  }
  if (SeatedCount == 3) AssignVoices();
  HistoryTitles[0].Text = PlayerInfo[0].Nickname;
  HistoryTitles[1].Text = PlayerInfo[1].Nickname;
}
