// The shot report and the shot check against golden 272-byte blocks.
#include "game/shot_messages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/shared_state.h"
#include "game/shot_outcome.h"

namespace {

// A golden block: hex bytes, '#' starts a comment.
GameMessage LoadGolden(const std::string& name) {
  std::ifstream in(std::string(ZK_TEST_DATA_DIR) + "/" + name);
  // A missing file only records a failure here, because an ASSERT cannot be used in a function
  // that returns a value. The loop then reads nothing and the size check fails as well.
  EXPECT_TRUE(in) << name;
  GameMessage msg;
  std::size_t n = 0;
  std::string line;
  while (std::getline(in, line)) {
    // With no '#' in the line, find returns npos and substr keeps the whole line.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string hex;
    while (words >> hex) {
      // Bytes past the end of the block are counted but not stored, so a file that is too long
      // fails the size check instead of writing outside the message.
      if (n < GameMessageSize) msg[n] = static_cast<std::uint8_t>(std::stoul(hex, nullptr, 16));
      ++n;
    }
  }
  EXPECT_EQ(n, GameMessageSize) << name;
  return msg;
}

void ExpectSameBlock(const GameMessage& built, const GameMessage& golden) {
  // The casts to int make a failure print numbers rather than characters, and EXPECT lets the loop
  // go on to list each differing byte.
  for (std::size_t k = 0; k < GameMessageSize; ++k) EXPECT_EQ(int{built[k]}, int{golden[k]}) << "byte " << k;
}

// The resting balls of every fixture: negative and half-way coordinates.
void PlaceBalls(ShotRecord& shot) {
  const float grid[16][2] = {{-200.0f, 0.0f},  {2.5f, -2.5f},     {3.5f, -3.5f},      {-387.5f, 205.5f},
                             {-0.5f, 0.49f},   {399.75f, -217.25f}, {100.5f, 101.5f},  {-100.5f, -101.5f},
                             {0.0f, 0.0f},     {12.25f, -33.75f},  {22.5f, -37.5f},    {386.0f, -206.0f},
                             {43.0f, -45.0f},  {53.25f, -48.75f},  {63.5f, -52.5f},    {150.125f, 60.875f}};
  for (std::size_t i = 0; i < 16; ++i) {
    shot.Positions[i] = Vec3{grid[i][0], grid[i][1], -12.0f};
    shot.OnTable[i] = 1;
  }
}

class ShotMessagesTest : public ::testing::Test {
 protected:
  // The shared state is global, so it is reset on both sides of a test: nothing leaks in, and
  // nothing is left for the next one.
  void SetUp() override { ResetSharedState(); }
  void TearDown() override { ResetSharedState(); }
};

TEST_F(ShotMessagesTest, ReportOfAnOwnShotOnTheLargeLayout) {
  // Seat, groups, power, elevation, spin marker and outcome come from the shared state, not from
  // the record, so both have to be set up before the report is built.
  Players[0].Seat = 2;
  Players[0].Group = 2;
  Players[1].Group = 1;
  PowerBarValue = 87;
  CueElevation = 5;
  SpinMarkerX = 46.0f;
  SpinMarkerY = 30.0f;
  ShotOutcome = OutcomePot;
  ShotRecord shot;
  shot.ShotNo = 3;
  shot.BallsOnTable = 14;
  PlaceBalls(shot);
  // PlaceBalls marks all sixteen balls as on the table, so these flags are cleared after it. They
  // agree with the count of 14 and with the potted list of 3 and 11.
  shot.OnTable[3] = 0;
  shot.OnTable[11] = 0;
  shot.SpinAxis = Vec3{0.0f, -1.0f, 1.0f};
  shot.VelocityParts = {Vec3{3.0f, -4.0f, 0.0f}, Vec3{-1.5f, 2.0f, 0.0f}, Vec3{0.0f, 0.0f, 0.0f}};
  shot.CushionTouched = -1;
  shot.FirstBallHit = 3;
  shot.PottedCount = 2;
  shot.PottedList[0] = 3;
  shot.PottedList[1] = 11;
  ExpectSameBlock(BuildShotReport(shot), LoadGolden("shot_report_large.hex"));
}

TEST_F(ShotMessagesTest, ReportOnTheSmallLayoutSendsTheStrikePointInDesignPixels) {
  // Set before the marker positions below, which are in scaled pixels: 31.640625 / 0.78125 is
  // exactly 40.5, so no rounding error creeps in.
  ScaleX = ScaleY = 0.78125f;
  Players[0].Seat = 8;
  PowerBarValue = 103;
  CueElevation = 16;
  SpinMarkerX = 31.640625f;  // 40.5 design pixels
  SpinMarkerY = 32.421875f;  // 41.5 design pixels
  ShotOutcome = OutcomeFailedBreak;
  ShotRecord shot;
  shot.BallsOnTable = 16;
  PlaceBalls(shot);
  shot.SpinAxis = Vec3{-1.0f, -1.0f, 0.0f};
  shot.VelocityParts = {Vec3{12.34f, -5.67f, 0.25f}, Vec3{-0.001f, 0.002f, 0.0f}, Vec3{7.0f, 0.0f, -3.0f}};
  ExpectSameBlock(BuildShotReport(shot), LoadGolden("shot_report_small.hex"));
}

TEST_F(ShotMessagesTest, CheckOfAShotThatClearedTheTable) {
  Players[0].Seat = 1;
  ShotOutcome = OutcomeRackOver;
  ShotRecord shot;
  shot.OpponentTurn = 1;
  // 300 does not fit in one byte (256 + 44), unlike the shot numbers in the other tests here.
  shot.ShotNo = 300;
  shot.BallsOnTable = 0;
  PlaceBalls(shot);
  // Has to follow PlaceBalls, which sets every flag to 1. The positions stay filled in.
  shot.OnTable.fill(0);
  shot.FirstBallHit = 8;
  shot.PottedCount = 16;
  shot.PottedList = {8, 0, 15, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14};
  shot.SpinAxis = Vec3{5.0f, 5.0f, 5.0f};  // the check carries no strike data
  shot.VelocityParts[0] = Vec3{9.0f, 9.0f, 9.0f};
  PowerBarValue = 50;
  ExpectSameBlock(BuildShotCheck(shot), LoadGolden("shot_check_cleared.hex"));
}

TEST(WireOutcome, MapsEveryOutcome) {
  struct Case {
    std::int32_t outcome;
    bool groupsSet;
    std::uint8_t code;
  };
  // Only 16 and 32 depend on the groups: code 2 once they are set, 3 before. The last row combines
  // 1 and 2 and gives 0, so outcomes are matched as whole values, not bit by bit.
  const Case cases[] = {{1, true, 1},    {2, false, 4},   {4, true, 3},    {8, false, 5},    {16, true, 2},
                        {16, false, 3},  {32, true, 2},   {32, false, 3},  {256, true, 6},   {512, false, 7},
                        {1024, true, 0}, {2048, false, 0}, {0, true, 0},   {3, true, 0}};
  for (const auto& c : cases) EXPECT_EQ(WireOutcomeCode(c.outcome, c.groupsSet), c.code) << c.outcome;
}

TEST_F(ShotMessagesTest, QueuesTheReportForAnOwnShotAndTheCheckOtherwise) {
  SessionToken = {0x0A, 0x0B};
  Players[0].Seat = 4;
  ShotBlock.ShotNo = 7;
  QueueShotMessage();
  // The turn flag is all that changes between the two calls, so it alone selects type 3 or type 4.
  ShotBlock.OpponentTurn = 1;
  QueueShotMessage();
  const GameMessage report = TakeQueuedBlock();
  const GameMessage check = TakeQueuedBlock();
  EXPECT_EQ(report.MsgType(), 3);
  EXPECT_EQ(check.MsgType(), 4);
  // Both kinds share these places: the seat in byte 6, the shot number from byte 10 and the
  // session token from byte 260.
  for (const GameMessage* msg : {&report, &check}) {
    EXPECT_EQ((*msg)[6], 4);
    EXPECT_EQ((*msg)[10], 7);
    EXPECT_EQ((*msg)[260], 0x0A);
    EXPECT_EQ((*msg)[261], 0x0B);
  }
}

}  // namespace
