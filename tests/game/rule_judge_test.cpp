// The eight-ball rule judge over one table of shots: groups set, open table, two-shot rule.
#include "game/rule_judge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/shared_state.h"
#include "game/error_box.h"
#include "game/shot_outcome.h"

namespace {

// Runs the match judge over a table of shots and compares the five globals it may write: the
// outcome, both players' groups, the panel state, the winner flag and the foul owner. Each row
// holds the state before a shot and the values expected after it; Arrange copies the first half
// into the globals, JudgeMatchShot reads and updates them, and the test checks the second half.
// Separate tests cover the ball-to-group mapping, the list counters and a ball count larger than
// the list.
constexpr int kUnchanged = 99;  // start value of ShooterWon and GroupPanelState, to see writes

struct JudgeCase {
  const char* name;
  int ownGroup, oppGroup;  // before the shot
  int turn;                // 0 own shot, 1 the opponent's
  int shotNo;              // 0 = the break
  // Order matters on an open table, where the first object ball to fall decides the groups: {11,
  // 4} gives the shooter stripes, and {0, 5, 12} skips the cue ball and gives solids.
  std::vector<int> potted;  // in the order they fell
  std::vector<int> gone;    // already off the table before the shot
  // 0 stands for no contact at all, since the cue ball cannot hit itself.
  int firstHit;
  bool cushion;
  // An outcome of 2 means the shot clock ran out. It survives once groups are set, even with the
  // black potted, but open-table rules replace it. For the foul owner, 1 is the opponent, 2 the
  // own player and 0 nobody.
  int outcomeBefore, foulBefore;
  // Expected:
  int outcome, own, opp, panel, won, foul;
};

const std::vector<int> kSolids = {1, 2, 3, 4, 5, 6, 7};
const std::vector<int> kStripes = {9, 10, 11, 12, 13, 14, 15};
const std::vector<int> kSolidsButSeven = {1, 2, 3, 4, 5, 6};

constexpr int S = 2;  // solids
constexpr int T = 1;  // stripes
// As an expected value this means the judge must not write the field at all, which a plain 0 could
// not show because 0 is a real result for the winner flag.
constexpr int U = kUnchanged;

// Outcome 512 ends the rack, and the winner flag then tells how: -1 when the black falls alone
// after the shooter's group is cleared, 0 when it loses. Outcome 256 uses up a foul made by the
// other side and sets the owner back to 0; a pot or a new foul leaves the owner as it was.
const JudgeCase kCases[] = {
    // Groups set: own player solids, opponent stripes.
    {"black alone after the own group is cleared wins", S, T, 0, 5, {8}, kSolids, 8, true, 0, 0, 512, S, T, 2, -1, 0},
    {"black with the last own ball", S, T, 0, 5, {7, 8}, kSolidsButSeven, 7, true, 0, 0, 512, S, T, 2, 0, 0},
    {"black and cue ball together: black first in the rules", S, T, 0, 5, {8, 0}, kSolids, 8, true, 0, 0, 512, S, T, 2, 0, 0},
    {"black alone while own balls remain", S, T, 0, 5, {8}, {}, 3, true, 0, 0, 512, S, T, 2, 0, 0},
    {"scratch after a legal contact", S, T, 0, 5, {0}, {}, 3, true, 0, 0, 32, S, T, 2, U, 0},
    {"nothing touched", S, T, 0, 5, {}, {}, 0, true, 0, 0, 16, S, T, 2, U, 0},
    {"black touched first while own balls remain", S, T, 0, 5, {}, {}, 8, true, 0, 0, 16, S, T, 2, U, 0},
    {"black touched first once the own group is cleared", S, T, 0, 5, {}, kSolids, 8, true, 0, 0, 4, S, T, 2, U, 0},
    {"own ball first, nothing falls, no cushion", S, T, 0, 5, {}, {}, 3, false, 0, 0, 16, S, T, 2, U, 0},
    {"own and opponent's ball fall after a correct contact", S, T, 0, 5, {10, 3}, {}, 3, false, 0, 0, 1, S, T, 2, U, 0},
    {"opponent's ball first, an own ball falls", S, T, 0, 5, {3}, {}, 12, true, 0, 0, 16, S, T, 2, U, 0},
    {"legal miss with a cushion", S, T, 0, 5, {}, {}, 3, true, 0, 0, 4, S, T, 2, U, 0},
    {"shot clock already out", S, T, 0, 5, {8}, {}, 3, true, 2, 0, 2, S, T, 2, U, 0},
    {"opponent's shot: stripes are the shooter's", S, T, 1, 6, {12}, {}, 12, false, 0, 0, 1, S, T, 2, U, 0},
    {"opponent's shot: a solid first is a foul", S, T, 1, 6, {}, {}, 3, true, 0, 0, 16, S, T, 2, U, 0},
    {"opponent wins by the black", S, T, 1, 6, {8}, kStripes, 8, true, 0, 0, 512, S, T, 2, -1, 0},

    // Open table.
    {"stripe and solid, stripe first: the shooter takes stripes", 0, 0, 0, 3, {11, 4}, {}, 11, true, 0, 0, 1, T, S, 1, U, 0},
    {"opponent pots a solid: the opponent takes solids", 0, 0, 1, 3, {4}, {}, 4, true, 0, 0, 1, T, S, 1, U, 0},
    {"cue ball first, then objects: groups from the first object", 0, 0, 0, 3, {0, 5, 12}, {}, 5, true, 0, 0, 32, S, T, 1, U, 0},
    {"object, cue ball, object: groups from the first", 0, 0, 0, 3, {12, 0, 5}, {}, 12, true, 0, 0, 32, T, S, 1, U, 0},
    {"break, nothing falls, no cushion", 0, 0, 0, 0, {}, {}, 3, false, 0, 0, 8, 0, 0, U, U, 0},
    {"break, nothing falls, cushion but no contact", 0, 0, 0, 0, {}, {}, 0, true, 0, 0, 8, 0, 0, U, U, 0},
    {"break, nothing falls, contact and cushion", 0, 0, 0, 0, {}, {}, 3, true, 0, 0, 4, 0, 0, U, U, 0},
    {"after the break, nothing falls, no cushion", 0, 0, 0, 2, {}, {}, 0, false, 0, 0, 4, 0, 0, U, U, 0},
    {"cue ball alone on the break", 0, 0, 0, 0, {0}, {}, 3, true, 0, 0, 8, 0, 0, U, U, 0},
    {"cue ball alone after the break", 0, 0, 0, 4, {0}, {}, 3, true, 0, 0, 2048, 0, 0, U, U, 0},
    {"black alone on the break", 0, 0, 0, 0, {8}, {}, 8, true, 0, 0, 512, 0, 0, U, 0, 0},
    {"black among several on the open table", 0, 0, 0, 4, {3, 8, 11}, {}, 3, true, 0, 0, 512, 0, 0, U, 0, 0},
    {"open-table rules replace an expired clock", 0, 0, 0, 4, {}, {}, 3, true, 2, 0, 4, 0, 0, U, U, 0},

    // Two-shot rule.
    {"opponent fouled, own legal miss: shoot again", S, T, 0, 5, {}, {}, 3, true, 0, 1, 256, S, T, 2, U, 0},
    {"opponent fouled, own pot: the chance stays", S, T, 0, 5, {2}, {}, 3, true, 0, 1, 1, S, T, 2, U, 1},
    {"own foul, own legal miss: no chance", S, T, 0, 5, {}, {}, 3, true, 0, 2, 4, S, T, 2, U, 2},
    {"own foul, opponent's legal miss: the opponent shoots again", S, T, 1, 6, {}, {}, 12, true, 0, 2, 256, S, T, 2, U, 0},
    {"opponent fouled, opponent's legal miss: no chance", S, T, 1, 6, {}, {}, 12, true, 0, 1, 4, S, T, 2, U, 1},
    {"opponent fouled, own miss on the open table", 0, 0, 0, 3, {}, {}, 3, true, 0, 1, 256, 0, 0, U, U, 0},
    {"opponent fouled, own foul is not changed", S, T, 0, 5, {}, {}, 0, true, 0, 1, 16, S, T, 2, U, 1},
};

class RuleJudgeTest : public ::testing::TestWithParam<JudgeCase> {
 protected:
  // The judge works on globals, so they are reset on both sides of a case to keep one row from
  // leaking into the next.
  void SetUp() override { ResetSharedState(); }
  void TearDown() override { ResetSharedState(); }
};

// Puts a shot of the case into ShotBlock and the state it starts from.
void Arrange(const JudgeCase& c) {
  Players[0].Group = c.ownGroup;
  Players[1].Group = c.oppGroup;
  ShotBlock.OpponentTurn = static_cast<std::int16_t>(c.turn);
  ShotBlock.ShotNo = static_cast<std::int16_t>(c.shotNo);
  ShotBlock.PottedCount = static_cast<std::int16_t>(c.potted.size());
  for (std::size_t j = 0; j < c.potted.size(); ++j) ShotBlock.PottedList[j] = static_cast<std::int16_t>(c.potted[j]);
  std::int16_t onTable = 0;
  for (int ball = 0; ball < 16; ++ball) {
    // A ball is off if either list names it. With 8 potted and solids 1 to 7 already gone, the cue
    // ball and the seven stripes remain, so BallsOnTable becomes 8.
    const bool off = std::count(c.potted.begin(), c.potted.end(), ball) + std::count(c.gone.begin(), c.gone.end(), ball);
    ShotBlock.OnTable[static_cast<std::size_t>(ball)] = off ? 0 : 1;
    if (!off) ++onTable;
  }
  ShotBlock.BallsOnTable = onTable;
  ShotBlock.FirstBallHit = static_cast<std::int16_t>(c.firstHit);
  // Flags use -1 for true, as elsewhere in the shared state.
  ShotBlock.CushionTouched = c.cushion ? -1 : 0;
  ShotOutcome = c.outcomeBefore;
  FoulOwner = static_cast<std::uint8_t>(c.foulBefore);
  ShooterWon = kUnchanged;
  GroupPanelState = kUnchanged;
}

TEST_P(RuleJudgeTest, JudgesTheShot) {
  const JudgeCase& c = GetParam();
  Arrange(c);
  JudgeMatchShot();
  EXPECT_EQ(ShotOutcome, c.outcome);
  EXPECT_EQ(Players[0].Group, c.own);
  EXPECT_EQ(Players[1].Group, c.opp);
  EXPECT_EQ(GroupPanelState, c.panel);
  EXPECT_EQ(ShooterWon, c.won);
  EXPECT_EQ(FoulOwner, c.foul);
}

std::string CaseName(const testing::TestParamInfo<JudgeCase>& info) {
  std::string name;
  // GoogleTest accepts only letters, digits and underscores here, so "nothing touched" becomes
  // nothing_touched. The cast keeps isalnum defined for negative char values.
  for (const char* p = info.param.name; *p != 0; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Shots, RuleJudgeTest, testing::ValuesIn(kCases), CaseName);

TEST(BallGroup, MapsEveryBallAndReportsAWrongNumber) {
  std::vector<std::string> shown;
  SetErrorBoxHandler([&](const std::string& text) { shown.push_back(text); });
  // Indexed by ball number: 4 for the cue ball, 2 for solids, 8 for the black, 1 for stripes.
  const int expected[16] = {4, 2, 2, 2, 2, 2, 2, 2, 8, 1, 1, 1, 1, 1, 1, 1};
  for (std::int16_t ball = 0; ball < 16; ++ball) EXPECT_EQ(BallGroup(ball), expected[ball]) << ball;
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(BallGroup(16), 0);
  EXPECT_EQ(BallGroup(-1), 0);
  // The handler holds a reference to the local vector, so it must be removed before the test
  // returns.
  SetErrorBoxHandler({});
  EXPECT_EQ(shown, (std::vector<std::string>{"Error Ball Number!", "Error Ball Number!"}));
}

TEST(BallLists, CountOnlyTheFirstEntriesAndNeverPastSixteen) {
  BallList list{};
  std::array<std::uint8_t, 16> onTable{};
  onTable.fill(1);
  onTable[0] = 0;
  onTable[8] = 0;
  // Balls are listed in ascending order without gaps. With 0 and 8 off the table, 14 entries
  // result and ball 9 moves up to index 7.
  CollectBallsOnTable(onTable, list);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[6], 7);
  EXPECT_EQ(list[7], 9);
  EXPECT_EQ(list[13], 15);
  EXPECT_EQ(CountBallsOfGroup(14, list, 2), 7);
  EXPECT_EQ(CountBallsOfGroup(14, list, 1), 7);
  EXPECT_EQ(CountBallsOfGroup(3, list, 2), 3);
  EXPECT_EQ(CountBallsOfGroup(300, list, 1), 7);  // a count beyond the list reads the list only
  EXPECT_EQ(CountBallsOfGroup(-4, list, 1), 0);
  EXPECT_FALSE(ListHasEightBall(14, list));
  EXPECT_FALSE(ListHasCueBall(14, list));
  // Unfilled slots are 0, which is also the cue ball's number, so the count alone separates a
  // potted cue ball from an empty slot. A count of 2 stops before the real 0, and a count of 3
  // includes it.
  const BallList potted = {5, 8, 0};
  EXPECT_TRUE(ListHasEightBall(2, potted));
  EXPECT_FALSE(ListHasCueBall(2, potted));
  EXPECT_TRUE(ListHasCueBall(3, potted));
  EXPECT_EQ(CountPottedOfGroup(3, potted, 2), 1);
}

TEST(RuleJudge, ABallCountAboveSixteenDoesNotOverrunTheList) {
  ResetSharedState();
  Players[0].Group = 2;
  Players[1].Group = 1;
  ShotBlock.OnTable.fill(1);
  // Only 16 flags exist, so the judge has to bound its reads by the list and not by this number.
  ShotBlock.BallsOnTable = 250;  // a game start may announce any number of balls
  ShotBlock.FirstBallHit = 3;
  ShotBlock.CushionTouched = -1;
  JudgeMatchShot();
  // Solids are hit first, a cushion is touched and nothing falls: an ordinary legal miss despite
  // the inflated count.
  EXPECT_EQ(ShotOutcome, 4);
  ResetSharedState();
}

}  // namespace
