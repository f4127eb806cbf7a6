// The result handler: each seat's row, card and labels; the session's counts and history file;
// a seat of no side; and the gold change by account. Amounts are exact to the last unit of 64 bits.
#include "session/result_handlers.h"

#include <limits>

#include "common/session_fixture.h"
#include "engine/table_constants.h"
#include "session/dispatcher.h"
#include "session/message_types.h"
#include "support/hero_history.h"
#include "support/xml_helpers.h"

namespace {

constexpr std::uint8_t kOwnSeat = 1, kOtherSeat = 2;
// This is 18446744073709551615, the ceiling where gold must stop; one more unit in plain unsigned
// arithmetic would wrap to 0.
constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

// Members are in the order the brace lists below use: seat mask, combo, amount, level, result. In
// the cases here a result of 1 is a win, 0 a loss and 3 an escape.
struct SeatResult {
  std::uint8_t mask, combo;
  std::uint64_t amount;
  std::uint8_t level, result;
};

// Writes the amount low byte first into the eight bytes from `at`. 300 is 0x012C, so it goes in as
// 2C 01 followed by six zeros.
void PutAmount(GameMessage& m, std::size_t at, std::uint64_t amount) {
  for (int k = 0; k < 8; ++k) m[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(amount >> (8 * k));
}

// Lays the two seat blocks 50 bytes apart, at 16 and 66, in argument order and not in seat order.
// Inside a block the amount takes offsets 13 to 20, so the level at 21 follows it directly.
GameMessage ResultBlock(std::uint8_t currency, const SeatResult& a, const SeatResult& b) {
  GameMessage m = ServerBlock(MsgGameResult, kOwnSeat);
  m[11] = 7;  // the game number is not used
  m[15] = currency;
  std::size_t at = 16;
  for (const SeatResult& s : {a, b}) {
    m[at] = s.mask;
    m[at + 1] = s.combo;
    PutAmount(m, at + 13, s.amount);
    m[at + 21] = s.level;
    m[at + 22] = s.result;
    at += 50;
  }
  return m;
}

// The sign is at byte 16, the amount fills 17 to 24 and the account text starts at 25. A sign of 0
// adds; the cases expect other values to subtract.
GameMessage GoldBlock(std::uint8_t sign, std::uint64_t amount, const std::string& account) {
  GameMessage m = ServerBlock(MsgGoldChange, kOwnSeat);
  m[16] = sign;
  PutAmount(m, 17, amount);
  PutText(m, 25, account);
  return m;
}

// The own player is index 0 and the other index 1, in the player arrays and in the rows and labels
// alike. Every test starts with a newly created history, so game numbers in it begin at 1.
class GameResultTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    HeroXmlPath = AppPath + "/Hero.xml";
    CreateHeroHistory(HeroXmlPath);
    Players[0].Seat = kOwnSeat;
    Players[1].Seat = kOtherSeat;
    PlayerInfo[0].Nickname = "Ann";
    PlayerInfo[1].Nickname = "Bob";
    PlayerInfo[0].Account = "ann";
    PlayerInfo[1].Account = "bob";
  }
  static std::string Caption(platform::ControlArray<platform::Label>& labels, int i) { return labels(i).Caption.get(); }
};

TEST_F(GameResultTest, EachSeatBlockFillsItsRowCardAndLabelsAndGoldStaysBetweenZeroAndTheLargestAmount) {
  // "old" in resultCell or level0 means the handler must leave that text alone. Levels 1 to 40
  // have a caption; 0 and 41 are just outside and keep the old one.
  struct Case {
    const char* what;
    std::uint64_t goldBefore, amount;
    std::uint8_t result, level, currency;
    std::string score, resultCell, level0, cash;
    std::uint64_t goldAfter;
    bool won;
  };
  // Gold is clamped but the score is not: losing 300 out of 200 shows "-300" and leaves 0. Near
  // the top, kMost - 1 plus 5 would wrap to 3, so kMost is expected. 9007199254740993 is 2^53 + 1,
  // which a double would round to ...992. Currency 1 reads 金币, while 2 and 0 both read 金条.
  const Case cases[] = {
      {"a win", 500, 300, 1, 11, 1, "300", "胜利", "第十一级", "800金币", 800, true},
      {"a loss", 500, 300, 0, 0, 2, "-300", "失败", "old", "200金条", 200, false},
      {"a loss larger than the gold", 200, 300, 0, 41, 1, "-300", "失败", "old", "0金币", 0, false},
      {"an escape", 10, 5, 3, 40, 1, "-5", "逃跑", "第四十级", "5金币", 5, false},
      {"an unknown result counts as a loss", 10, 1, 7, 1, 0, "-1", "old", "第一级", "9金条", 9, false},
      {"a win past the largest amount", kMost - 1, 5, 1, 0, 1, "5", "胜利", "old", "18446744073709551615金币", kMost, true},
      {"an amount beyond double precision", 0, 9007199254740993ULL, 1, 0, 1, "9007199254740993", "胜利", "old",
       "9007199254740993金币", 9007199254740993ULL, true},
      {"the largest loss", kMost, kMost, 0, 0, 1, "-18446744073709551615", "失败", "old", "0金币", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cell, the label and the players outlive a case, so each is set again here; otherwise
    // text from the case before could pass for a fresh result.
    ResultRows[0].ResultCell.Text = "old";
    MainForm().Level(0).Caption = "old";
    PlayerInfo[0].Gold = c.goldBefore;
    PlayerInfo[0].Wins = 4;
    PlayerInfo[0].Losses = 6;
    PlayerInfo[1].Gold = 1000;
    log_.clear();
    // The second block is the same in each case, a loss of 70 at level 2, so the other player goes
    // from 1000 to 930 whatever happens to the own one.
    OnGameResult(ResultBlock(c.currency, {kOwnSeat, 3, c.amount, c.level, c.result}, {kOtherSeat, 9, 70, 2, 0}));
    const ResultRow& own = ResultRows[0];
    EXPECT_EQ(own.NameCell.Text, "Ann");
    EXPECT_EQ(own.ScoreCell.Text, c.score);
    EXPECT_EQ(own.MaxComboCell.Text, "3");
    EXPECT_EQ(own.ResultCell.Text, c.resultCell);
    EXPECT_EQ(PlayerInfo[0].Gold, c.goldAfter);
    // Only result 1 raises the wins, from 4 to 5. Loss, escape and unknown result all raise the
    // losses, from 6 to 7.
    EXPECT_EQ(PlayerInfo[0].Wins, c.won ? 5u : 4u);
    EXPECT_EQ(PlayerInfo[0].Losses, c.won ? 6u : 7u);
    EXPECT_EQ(Caption(MainForm().Level, 0), c.level0);
    EXPECT_EQ(Caption(MainForm().Cash, 0), c.cash);
    // The other row, by the other seat's block.
    EXPECT_EQ(ResultRows[1].NameCell.Text, "Bob");
    EXPECT_EQ(ResultRows[1].ScoreCell.Text, "-70");
    EXPECT_EQ(ResultRows[1].MaxComboCell.Text, "9");
    EXPECT_EQ(ResultRows[1].ResultCell.Text, "失败");
    EXPECT_EQ(PlayerInfo[1].Gold, 930u);
    EXPECT_EQ(Caption(MainForm().Level, 1), "第二级");
    EXPECT_EQ(LoggedCount("game result"), 3);
  }
}

TEST_F(GameResultTest, EveryResultCountsTheGameWritesItsHistoryEntryAndOnlyAGainCountsAsWon) {
  struct Game {
    SeatResult own, other;
    // Running totals after this game, not the change it makes: nothing is reset between the games,
    // so their order matters.
    int won, notWon;
  };
  const Game games[] = {
      {{kOwnSeat, 4, 100, 0, 1}, {kOtherSeat, 2, 100, 0, 0}, 1, 0},
      {{kOwnSeat, 0, 0, 0, 1}, {kOtherSeat, 1, 0, 0, 0}, 1, 1},  // a win of 0 is no gain
      {{kOwnSeat, 5, 50, 0, 0}, {kOtherSeat, 12, 50, 0, 1}, 1, 2},
  };
  for (const Game& g : games) {
    // Taken before the dispatch, since the handler raises GamesPlayed. The same number must then
    // appear as JUNUM in the history file.
    const int n = GamesPlayed + 1;
    // The other seat's block may come first: rows follow the seats, not the order.
    DispatchServerMessage(ResultBlock(1, g.other, g.own));
    EXPECT_EQ(GamesPlayed, n);
    EXPECT_EQ(GamesWon, g.won);
    EXPECT_EQ(HistoryTotals[0].Text, std::to_string(g.won));
    EXPECT_EQ(HistoryTotals[1].Text, std::to_string(g.notWon));
    EXPECT_EQ(GetXmlValue(HeroXmlPath, "JUNUM", ""), std::to_string(n));
  }
  // An entry reads own score, own combo, game number, other combo, other score. The own values
  // come first although the other seat's block was sent first.
  EXPECT_EQ(GetHeroGame(HeroXmlPath, 1), "100 4 1 2 -100");
  // The loser's minus sign is put before the amount even when that is 0, hence "-0". The winner's
  // plain 0 is no gain, so GamesWon stays at 1 after this game.
  EXPECT_EQ(GetHeroGame(HeroXmlPath, 2), "0 0 2 1 -0");
  EXPECT_EQ(GetHeroGame(HeroXmlPath, 3), "-50 5 3 12 50");
}

TEST_F(GameResultTest, ASeatOfNoSideSkipsItsRowAndTheHistoryIsWrittenFromTheRowsAsTheyStand) {
  Players[0].Seat = 8;  // own index 3: a seat of index 0 lands on no side
  // Values as an earlier result would have left them. They differ from those in the block below,
  // so a row written by mistake would show.
  ResultRows[1].ScoreCell.Text = "-20";
  ResultRows[1].MaxComboCell.Text = "6";
  ResultRows[1].NameCell.Text = "Bob";
  PlayerInfo[1].Gold = 40;
  // Seats are single bits: 8 is index 3 and 1 is index 0. Had the second block been applied, the
  // gold would drop from 40 to 10 and a loss would be counted.
  OnGameResult(ResultBlock(1, {8, 2, 30, 0, 1}, {1, 7, 30, 0, 0}));
  EXPECT_EQ(ResultRows[0].ScoreCell.Text, "30");
  EXPECT_EQ(ResultRows[1].ScoreCell.Text, "-20");
  EXPECT_EQ(PlayerInfo[1].Gold, 40u);
  EXPECT_EQ(PlayerInfo[1].Losses, 0u);
  EXPECT_EQ(GamesPlayed, 1);
  EXPECT_EQ(GamesWon, 1);
  // The own half, 30 and 2, is from this block; the other half, 6 and -20, is the preset row and
  // not the 7 and -30 that were sent.
  EXPECT_EQ(GetHeroGame(HeroXmlPath, 1), "30 2 1 6 -20");
  EXPECT_TRUE(Logged("its row is skipped"));
}

TEST_F(GameResultTest, AGoldChangeFindsItsPlayerByAccountAndStaysBetweenZeroAndTheLargestAmount) {
  struct Case {
    const char* what;
    std::uint8_t sign;
    std::uint64_t amount;
    std::string account;
    std::uint64_t gold0, gold1;
    std::string cash0, cash1;  // "-" for a caption left as it was
  };
  // Both players start each case with 100. Adding kMost to that would wrap to 99, so the ceiling
  // is expected instead. Accounts must match exactly: "Ann" does not find "ann".
  const Case cases[] = {
      {"own gain", 0, 50, "ann", 150, 100, "150金币", "-"},
      {"own loss", 1, 50, "ann", 50, 100, "50金币", "-"},
      {"any other sign subtracts", 9, 50, "ann", 50, 100, "50金币", "-"},
      {"a loss larger than the gold", 1, 130, "ann", 0, 100, "0金币", "-"},
      {"a gain past the largest amount", 0, kMost, "ann", kMost, 100, "18446744073709551615金币", "-"},
      {"the other player", 0, 1, "bob", 100, 101, "-", "101金币"},
      {"an account at no seat", 0, 1, "carl", 100, 100, "-", "-"},
      {"an account that differs in case", 0, 1, "Ann", 100, 100, "-", "-"},
      {"no account", 0, 1, "", 100, 100, "-", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerInfo[0].Gold = PlayerInfo[1].Gold = 100;
    MainForm().Cash(0).Caption = "-";
    MainForm().Cash(1).Caption = "-";
    log_.clear();
    DispatchServerMessage(GoldBlock(c.sign, c.amount, c.account));
    EXPECT_EQ(PlayerInfo[0].Gold, c.gold0);
    EXPECT_EQ(PlayerInfo[1].Gold, c.gold1);
    EXPECT_EQ(Caption(MainForm().Cash, 0), c.cash0);
    EXPECT_EQ(Caption(MainForm().Cash, 1), c.cash1);
    // The change is logged once even when the account matches no player and nothing else happens.
    EXPECT_EQ(LoggedCount("gold change"), 1);
  }
  // An empty account on both sides names nobody either.
  PlayerInfo[1].Account.clear();
  // The last case left this gold at 100. Comparing the two empty accounts as equal would make it
  // 105.
  OnGoldChange(GoldBlock(0, 5, ""));
  EXPECT_EQ(PlayerInfo[1].Gold, 100u);
}

}  // namespace
