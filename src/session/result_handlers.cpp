// A game's result (type 9) and a player's gold change (type 92): the results panel, the cards'
// gold, wins, losses and levels, the session's counts and its history file.
#include "session/result_handlers.h"

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "session/seats.h"
#include "session/session_log.h"
#include "session/wire_numbers.h"
#include "session/wire_text.h"
#include "shared/players.h"
#include "shared/session_state.h"
#include "support/hero_history.h"
#include "window/results_panel.h"
#include "window/seat_labels.h"

namespace {

// Type 9: the currency byte and the two seat blocks, 50 bytes apart.
constexpr std::size_t kCurrency = 15;
constexpr std::size_t kSeatBlock = 16, kSeatBlockStride = 50;
constexpr std::size_t kSeatMask = 0, kBestCombo = 1, kAmount = 13, kLevel = 21, kResult = 22;
constexpr std::uint8_t kCurrencyGold = 1;
constexpr std::uint8_t kWon = 1, kLost = 0, kEscaped = 3;

// Type 92: sign, amount and account name.
constexpr std::size_t kGoldSign = 16, kGoldAmount = 17, kGoldAccountFirst = 25, kGoldAccountLast = 41;

constexpr const char* kGoldName = "金币";
constexpr const char* kGoldBarName = "金条";

constexpr int kLevels = 40;
const std::array<const char*, kLevels> kLevelCaptions = {
    "第一级",     "第二级",     "第三级",     "第四级",     "第五级",     "第六级",     "第七级",
    "第八级",     "第九级",     "第十级",     "第十一级",   "第十二级",   "第十三级",   "第十四级",
    "第十五级",   "第十六级",   "第十七级",   "第十八级",   "第十九级",   "第二十级",   "第二十一级",
    "第二十二级", "第二十三级", "第二十四级", "第二十五级", "第二十六级", "第二十七级", "第二十八级",
    "第二十九级", "第三十级",   "第三十一级", "第三十二级", "第三十三级", "第三十四级", "第三十五级",
    "第三十六级", "第三十七级", "第三十八级", "第三十九级", "第四十级",
};

constexpr std::uint64_t kMostGold = std::numeric_limits<std::uint64_t>::max();

// Gold after a win or a gain: at most the largest amount.
std::uint64_t AddGold(std::uint64_t gold, std::uint64_t amount) {
  return amount > kMostGold - gold ? kMostGold : gold + amount;
}

// Gold after a loss: never below 0.
std::uint64_t SubtractGold(std::uint64_t gold, std::uint64_t amount) { return amount > gold ? 0 : gold - amount; }

// The result cell's text, none for a value outside the known results.
std::optional<std::string> ResultText(std::uint8_t result) {
  switch (result) {
    case kWon: return "胜利";
    case kLost: return "失败";
    case kEscaped: return "逃跑";
    default: return std::nullopt;
  }
}

// Whether an amount as the results panel shows it is a number above 0 ("-" before a loss).
bool ShowsGain(const std::string& score) {
  if (score.empty() || score[0] == '-') return false;
  bool nonZero = false;
  for (char c : score) {
    if (c < '0' || c > '9') break;
    nonZero = nonZero || c != '0';
  }
  return nonZero;
}

// One seat block of a result: its row of the results panel and its player's card and labels.
void ApplySeatResult(const GameMessage& msg, std::size_t k, const std::string& currency) {
  const std::size_t at = kSeatBlock + kSeatBlockStride * k;
  const int r = RelativeSeat(msg[at + kSeatMask]);
  if (r == NoRelativeSeat) {
    SessionLog("game result: seat " + std::to_string(msg[at + kSeatMask]) + " names no side of this table; its row is skipped");
    return;
  }
  PlayerInfoRecord& card = PlayerInfo[static_cast<std::size_t>(r)];
  const std::uint8_t result = msg[at + kResult];
  const std::uint64_t amount = ReadUint64LE(msg.At(at + kAmount));
  std::string score;
  if (result == kWon) {
    score = std::to_string(amount);
    ++card.Wins;
    card.Gold = AddGold(card.Gold, amount);
  } else {
    score = "-" + std::to_string(amount);
    ++card.Losses;
    card.Gold = SubtractGold(card.Gold, amount);
  }
  ShowResultRow(r, card.Nickname, score, std::to_string(msg[at + kBestCombo]), ResultText(result));
  const std::uint8_t level = msg[at + kLevel];
  if (level >= 1 && level <= kLevels) ShowSeatLevel(r, kLevelCaptions[level - 1u]);
  ShowSeatGold(r, card.Gold, currency);
  SessionLog("game result: side " + std::to_string(r) + " " + score + currency + ", result " + std::to_string(result));
}

}  // namespace

void OnGameResult(const GameMessage& msg) {
  const std::string currency = msg[kCurrency] == kCurrencyGold ? kGoldName : kGoldBarName;
  for (std::size_t k = 0; k < 2; ++k) ApplySeatResult(msg, k, currency);

  ++GamesPlayed;
  const int n = GamesPlayed;
  const ResultRow& own = ResultRows[0];
  const ResultRow& other = ResultRows[1];
  AddHeroGame(HeroXmlPath, n,
              own.ScoreCell.Text + " " + own.MaxComboCell.Text + " " + std::to_string(n) + " " +
                  other.MaxComboCell.Text + " " + other.ScoreCell.Text);
  if (ShowsGain(own.ScoreCell.Text)) ++GamesWon;
  ShowHistoryTotals(GamesWon, GamesPlayed - GamesWon);
  SessionLog("game result recorded: game " + std::to_string(n) + " of the session, " + std::to_string(GamesWon) + " won");
}

void OnGoldChange(const GameMessage& msg) {
  const std::string name = DecodeGbkField(msg, kGoldAccountFirst, kGoldAccountLast, LastLeadByte::PairsWithNextByte);
  const std::uint64_t amount = ReadUint64LE(msg.At(kGoldAmount));
  const bool subtract = msg[kGoldSign] != 0;
  for (int i = 0; i < 2; ++i) {
    PlayerInfoRecord& card = PlayerInfo[static_cast<std::size_t>(i)];
    if (!name.empty() && name == card.Account) {
      card.Gold = subtract ? SubtractGold(card.Gold, amount) : AddGold(card.Gold, amount);
      ShowSeatGold(i, card.Gold, kGoldName);
      SessionLog("gold change: side " + std::to_string(i) + (subtract ? " -" : " +") + std::to_string(amount));
      return;
    }
  }
  SessionLog("gold change for an account at no seat of this table; ignored");
}
