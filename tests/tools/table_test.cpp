// The table as a unit on the virtual clock: the match's relay rules, verdicts, results,
// departures, the repair after a reconnection and the state file. The clients' blocks are made
// by the client's own builders, so a layout the server reads wrongly shows here.
#include "table.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "common/shared_state.h"
#include "common/temp_dir.h"
#include "common/virtual_clock.h"
#include "game/shot_messages.h"
#include "platform/text/gbk.h"
#include "quick_phrase_book.h"
#include "server_messages.h"
#include "session/message_types.h"
#include "session/outgoing_messages.h"
#include "session/queue_message.h"
#include "session/wire_numbers.h"
#include "session/wire_text.h"
#include "shot_check.h"

namespace {

constexpr ConnectionId kAlice = 1, kBob = 2;

// The server around the table: what it delivers, drops and logs.
class FakeLink : public TableLink {
 public:
  void Deliver(ConnectionId conn, const GameMessage& msg) override {
    got[conn].push_back(msg);
    if (msg.MsgType() != MsgReconnectReply) lastToken[conn] = TokenRotation::Read(msg);
  }
  void Drop(ConnectionId conn) override { dropped.push_back(conn); }
  void Note(ConnectionId conn, const std::string& text) override { log += "c" + std::to_string(conn) + " " + text + "\n"; }

  std::vector<GameMessage> Take(ConnectionId conn) {
    std::vector<GameMessage> blocks = std::move(got[conn]);
    got[conn].clear();
    return blocks;
  }

  std::map<ConnectionId, std::vector<GameMessage>> got;
  std::map<ConnectionId, std::uint16_t> lastToken;
  std::vector<ConnectionId> dropped;
  std::string log;
};

std::vector<int> Types(const std::vector<GameMessage>& blocks) {
  std::vector<int> types;
  for (const GameMessage& msg : blocks) types.push_back(msg.MsgType());
  return types;
}

// The verdict codes among the blocks, in order.
std::vector<int> Verdicts(const std::vector<GameMessage>& blocks) {
  std::vector<int> codes;
  for (const GameMessage& msg : blocks)
    if (msg.MsgType() == MsgShotVerdict) codes.push_back(msg[11]);
  return codes;
}

// A shot: the balls at spread-out points, the pocketed ones off the table.
ShotRecord Shot(std::int16_t shotNo, std::vector<std::int16_t> potted, std::int16_t firstBall = 3) {
  ShotRecord shot;
  shot.ShotNo = shotNo;
  shot.FirstBallHit = firstBall;
  shot.CushionTouched = -1;
  shot.PottedCount = static_cast<std::int16_t>(potted.size());
  shot.BallsOnTable = 16;
  for (std::size_t i = 0; i < 16; ++i) {
    shot.Positions[i] = {-300.0f + 37.0f * static_cast<float>(i), 120.0f - 15.0f * static_cast<float>(i), 0.0f};
    shot.OnTable[i] = 1;
  }
  for (std::size_t j = 0; j < potted.size(); ++j) {
    shot.PottedList[j] = potted[j];
    shot.OnTable[static_cast<std::size_t>(potted[j])] = 0;
    --shot.BallsOnTable;
  }
  return shot;
}

class TableTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    ResetSharedState();
  }

  void Make(const TableRules& rules = {}) {
    table_.reset();
    link_ = FakeLink{};
    table_ = std::make_unique<Table>(rules, link_);
  }
  void LogIn(ConnectionId conn, const std::string& account, std::uint8_t type = MsgLogin, std::uint16_t token = 0) {
    GameMessage msg;
    msg.MsgType() = type;
    WriteAsciiField(msg.At(16), 16, account);
    WriteAsciiField(msg.At(32), 228, "key-" + account);
    TokenRotation::Write(msg, token);
    table_->OnBlock(conn, msg);
  }
  // A queued client block: the token of the last block the client received.
  void From(ConnectionId conn, GameMessage msg) {
    TokenRotation::Write(msg, link_.lastToken[conn]);
    table_->OnBlock(conn, msg);
  }
  // The client of a seat builds its blocks: its own seat in the shared state.
  static void As(std::uint8_t seat) { Players[0].Seat = seat; }
  static GameMessage Queued() { return TakeQueuedBlock(); }

  // Both players logged in and ready: the first game has started.
  void StartMatch(const TableRules& rules = {}) {
    Make(rules);
    LogIn(kAlice, "alice");
    LogIn(kBob, "bob");
    As(1);
    From(kAlice, SeatCommandBlock(SeatReady));
    As(2);
    From(kBob, SeatCommandBlock(SeatReady));
    link_.Take(kAlice);
    link_.Take(kBob);
  }
  GameMessage Report(std::uint8_t seat, const ShotRecord& shot, std::int32_t outcome) {
    As(seat);
    ShotOutcome = outcome;
    return BuildShotReport(shot);
  }
  GameMessage Check(std::uint8_t seat, const ShotRecord& shot, std::int32_t outcome) {
    As(seat);
    ShotOutcome = outcome;
    return BuildShotCheck(shot);
  }
  // One shot of `shooter`, reported and checked by the other seat with the same result.
  void PlayShot(std::uint8_t shooter, const ShotRecord& shot, std::int32_t outcome) {
    const ConnectionId from = shooter == 1 ? kAlice : kBob, checker = shooter == 1 ? kBob : kAlice;
    From(from, Report(shooter, shot, outcome));
    From(checker, Check(OtherSeat(shooter), shot, outcome));
  }
  GameMessage Stake(std::uint8_t seat, std::uint8_t step, std::uint8_t option) {
    As(seat);
    OpponentRateChoice = 0;
    SendRateMessage(step, option);
    return Queued();
  }

  FakeLink link_;
  std::unique_ptr<Table> table_;
};

TEST(ShotCheckTest, TheCheckIsComparedWithItsReportFieldByField) {
  ResetSharedState();
  const ShotRecord shot = Shot(4, {3, 11}, 3);
  Players[0].Seat = 1;
  ShotOutcome = 1;
  const GameMessage report = BuildShotReport(shot);
  Players[0].Seat = 2;
  const GameMessage check = BuildShotCheck(shot);
  // The same shot agrees although the two blocks hold the balls at different places.
  EXPECT_NE(std::vector<std::uint8_t>(report.At(16), report.At(120)), std::vector<std::uint8_t>(check.At(16), check.At(120)));
  EXPECT_EQ(ShotCheckDifference(report, check), "");

  const struct {
    std::size_t offset;  // in the check
    const char* field;
  } cases[] = {
      {8, "balls on the table"},
      {16, "ball 0 position"},
      {19, "ball 0 position"},
      {16 + 6 * 15 + 2, "ball 15 position"},
      {20 + 6 * 7, "ball 7 on the table"},
      {164, "outcome"},
      {165, "cushion"},
      {166, "first ball hit"},
      {167, "potted count"},
      {170, "potted list"},
      {199, "potted list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    GameMessage changed = check;
    changed[c.offset] ^= 0x01;
    EXPECT_EQ(ShotCheckDifference(report, changed), c.field);
  }
  // Bytes outside the compared fields (the shot number, the spin and velocity parts only the
  // report carries) do not count.
  GameMessage changed = check;
  changed[10] ^= 1;
  changed[200] = 9;
  EXPECT_EQ(ShotCheckDifference(report, changed), "");
}

TEST_F(TableTest, EachGameStartsOnceBothAreReadyAndTheBreakAlternates) {
  TableRules rules;
  rules.match.stakeSeconds = 7;
  rules.match.systemChat = "比赛开始";
  Make(rules);
  LogIn(kAlice, "alice");
  LogIn(kBob, "bob");
  for (int game = 1; game <= 2; ++game) {
    link_.Take(kAlice);
    link_.Take(kBob);
    As(1);
    From(kAlice, SeatCommandBlock(SeatReady));
    EXPECT_EQ(Types(link_.Take(kBob)), std::vector<int>{23});
    As(2);
    From(kBob, SeatCommandBlock(SeatReady));
    const auto blocks = link_.Take(kAlice);
    ASSERT_EQ(Types(blocks), (std::vector<int>{23, 23, 1, 19})) << game;
    const GameMessage& start = blocks[2];
    EXPECT_EQ(start.SeatByte(), game == 1 ? 1 : 2);  // the breaker
    EXPECT_EQ(start[12], 16);
    EXPECT_EQ(start[14], game == 1 ? 2 : 1);  // the stake proposer
    EXPECT_EQ(start[15], 7);
    EXPECT_EQ(blocks[3].SeatByte(), 0);
    EXPECT_EQ(DecodeGbkField(blocks[3], 16, 215, LastLeadByte::PairsWithNextByte), "比赛开始");
    link_.Take(kBob);
    // A ready during the game starts nothing.
    From(kAlice, SeatCommandBlock(SeatReady));
    EXPECT_TRUE(link_.Take(kBob).empty());
    // The first game ends by a shot that clears the rack.
    PlayShot(game == 1 ? 1 : 2, Shot(0, {8}, 8), 512);
    EXPECT_FALSE(table_->InGame());
  }
}

TEST_F(TableTest, TableActionsTimeOutsAndChatGoWhereTheClientsExpectThem) {
  StartMatch();
  As(1);
  const std::array<std::int16_t, 10> xs{-345, 1, 2, 3, 4, 5, 6, 7, 8, 9}, ys{165, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const struct {
    const char* name;
    std::function<void()> queue;
    bool toOther, echoed;
  } cases[] = {
      {"placement track", [&] { SendTrackMessage(TableActionPlaceTrack, xs, ys); }, true, false},
      {"cue ball placed", [&] { SendPointMessage(TableActionCuePlaced, -200, 0); }, true, true},
      {"aim track", [&] { SendTrackMessage(TableActionAimTrack, xs, ys); }, true, false},
      {"aim point", [&] { SendPointMessage(TableActionAimPoint, 120, -45); }, true, false},
      {"time-out", [&] { SendTimeoutMessage(TimeoutWithBallInHand); }, true, false},
      {"unknown sub-kind", [&] { SendPointMessage(9, 1, 1); }, false, false},
      {"blank", [&] { GameMessage b = BlankBlock(); QueueMessage(b); }, false, false},
      {"keep-alive", [&] { GameMessage k = KeepAliveBlock(true); QueueMessage(k); }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    As(1);
    c.queue();
    const GameMessage sent = Queued();
    From(kAlice, sent);
    const auto toBob = link_.Take(kBob);
    const auto toAlice = link_.Take(kAlice);
    ASSERT_EQ(toBob.size(), c.toOther ? 1u : 0u);
    ASSERT_EQ(toAlice.size(), c.echoed ? 1u : 0u);
    // Unchanged but for the server's token.
    for (const GameMessage& got : toBob) EXPECT_TRUE(std::equal(got.At(0), got.At(260), sent.At(0)));
    for (const GameMessage& got : toAlice) EXPECT_TRUE(std::equal(got.At(0), got.At(260), sent.At(0)));
  }

  // Chat reaches both with the sender's seat and the addressed seat as sent.
  As(2);
  PendingChatText = "bob对alice说道： 好球";
  GameMessage chat = ChatBlock(1);
  QueueMessage(chat);
  From(kBob, Queued());
  for (const ConnectionId conn : {kAlice, kBob}) {
    const auto got = link_.Take(conn);
    ASSERT_EQ(Types(got), std::vector<int>{19});
    EXPECT_EQ(got[0].SeatByte(), 2);
    EXPECT_EQ(got[0][11], 1);
    EXPECT_EQ(got[0][9], 0);
  }
}

TEST_F(TableTest, StakesAreRelayedCounteredAndAgreed) {
  const struct {
    const char* name;
    int maxRounds;
    std::vector<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>> offers;  // seat, step, option
    std::vector<int> relayedTo;  // the seat each offer reached; 0: none
    int agreed;                  // option of the step 3 that ends it; 0: none
  } cases[] = {
      {"accepted at once", 3, {{2, RatePropose, 3}, {1, RateAccept, 3}}, {1, 0}, 3},
      {"a counter-offer goes back", 3, {{2, RatePropose, 2}, {1, RatePropose, 4}, {2, RateAccept, 4}}, {1, 2, 0}, 4},
      {"the server agrees after the rounds", 3, {{2, RatePropose, 1}, {1, RatePropose, 5}, {2, RatePropose, 2}}, {1, 2, 0}, 2},
      {"one round", 1, {{2, RatePropose, 5}}, {0}, 5},
      {"an option outside 1..5", 3, {{2, RatePropose, 6}}, {0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableRules rules;
    rules.match.maxStakeRounds = c.maxRounds;
    StartMatch(rules);
    std::vector<GameMessage> agreedSeen;
    for (std::size_t k = 0; k < c.offers.size(); ++k) {
      const auto [seat, step, option] = c.offers[k];
      From(seat == 1 ? kAlice : kBob, Stake(seat, step, option));
      const auto toAlice = link_.Take(kAlice), toBob = link_.Take(kBob);
      const auto isOffer = [](const std::vector<GameMessage>& b) { return b.size() == 1 && b[0][14] == RatePropose; };
      EXPECT_EQ(isOffer(toAlice) ? 1 : isOffer(toBob) ? 2 : 0, c.relayedTo[k]) << k;
      if (!toAlice.empty() && toAlice[0][14] == RateAgreed) {
        ASSERT_EQ(toBob.size(), 1u);
        EXPECT_EQ(toBob[0][14], RateAgreed);
        agreedSeen.push_back(toAlice[0]);
      }
    }
    ASSERT_EQ(agreedSeen.size(), c.agreed != 0 ? 1u : 0u);
    if (c.agreed != 0) {
      EXPECT_EQ(agreedSeen[0][8], TableActionRateOffer);
      EXPECT_EQ(agreedSeen[0][12], c.agreed);
      EXPECT_EQ(table_->match().AgreedOption(), c.agreed);
    }
  }
}

TEST_F(TableTest, EachCheckGetsOneVerdictToBothInShotOrder) {
  StartMatch();
  // Two shots of the shooter wait; the checks come in order.
  const ShotRecord first = Shot(0, {}, 5), second = Shot(1, {3}, 3);
  From(kAlice, Report(1, first, 4));
  EXPECT_EQ(Types(link_.Take(kBob)), std::vector<int>{3});
  From(kAlice, Report(1, second, 1));
  link_.Take(kBob);
  From(kBob, Check(2, first, 4));
  ShotRecord diverged = second;
  diverged.Positions[6] = {111.0f, 5.0f, 0.0f};
  From(kBob, Check(2, diverged, 1));
  EXPECT_EQ(Verdicts(link_.Take(kAlice)), (std::vector<int>{1, 2}));
  EXPECT_EQ(Verdicts(link_.Take(kBob)), (std::vector<int>{1, 2}));
  EXPECT_NE(link_.log.find("verdict shot=2 code=2 (mismatch: ball 6 position)"), std::string::npos) << link_.log;

  // A check with no report waiting, and the shooter's own check, get no verdict.
  From(kBob, Check(2, first, 4));
  From(kAlice, Report(1, first, 4));
  From(kAlice, Check(1, first, 4));
  EXPECT_TRUE(Verdicts(link_.Take(kAlice)).empty());
  EXPECT_TRUE(Verdicts(link_.Take(kBob)).empty());
}

TEST_F(TableTest, TheCheckOfAShotARewindMadeVoidIsNotJudgedAgainstTheReplayedShot) {
  StartMatch();
  const ShotRecord first = Shot(0, {3}, 3), second = Shot(1, {}, 5), replayed = Shot(1, {4}, 4);
  From(kAlice, Report(1, first, 1));
  From(kAlice, Report(1, second, 4));  // shot before the verdict of the first came
  ShotRecord diverged = first;
  diverged.FirstBallHit = 2;
  From(kBob, Check(2, diverged, 1));  // mismatch: both go back before the first shot
  // Alice replays her first shot, which now counts as shot 0 again, and then shot 1 anew;
  // Bob's check of the void shot 1 comes in between.
  From(kAlice, Report(1, first, 1));
  From(kBob, Check(2, second, 4));
  From(kBob, Check(2, first, 1));
  From(kAlice, Report(1, replayed, 1));
  From(kBob, Check(2, replayed, 1));
  EXPECT_EQ(Verdicts(link_.Take(kAlice)), (std::vector<int>{2, 1, 1}));
  EXPECT_NE(link_.log.find("ignored (the check of a shot a rewind made void)"), std::string::npos) << link_.log;
}

TEST_F(TableTest, ForcedVerdictsReplaceTheComparisonForTheirShot) {
  for (const int code : {2, 4, 3, 0}) {
    SCOPED_TRACE(code);
    TableRules rules;
    rules.match.forcedVerdicts[2] = static_cast<std::uint8_t>(code);
    StartMatch(rules);
    for (std::int16_t n = 0; n < 3; ++n) PlayShot(1, Shot(n, {}, 5), 4);
    EXPECT_EQ(Verdicts(link_.Take(kAlice)), (std::vector<int>{1, code, 1}));
    EXPECT_EQ(Verdicts(link_.Take(kBob)), (std::vector<int>{1, code, 1}));
  }
}

TEST_F(TableTest, TheRulesNameTheWinnerOfARackEndingShot) {
  const struct {
    const char* name;
    ShotRecord groupShot;      // seat 1 pots ball 3 on the open table: solids for seat 1
    bool clearSolids;          // all solids of seat 1 are off the table before the black
    std::uint8_t blackShooter;
    std::vector<std::int16_t> blackShot;
    std::uint8_t forcedWinner;
    int winner;
  } cases[] = {
      {"black on the open table loses", Shot(0, {}, 5), false, 1, {8}, 0, 2},
      {"black with the group cleared wins", Shot(0, {3}, 3), true, 1, {8}, 0, 1},
      {"black before the group is cleared loses", Shot(0, {3}, 3), false, 1, {8}, 0, 2},
      {"black with the cue ball loses", Shot(0, {3}, 3), true, 1, {8, 0}, 0, 2},
      {"the other player's legal black", Shot(0, {11}, 11), true, 2, {8}, 0, 2},
      {"a forced winner", Shot(0, {3}, 3), true, 1, {8}, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableRules rules;
    rules.match.stakeBase = 150;
    rules.match.winner = c.forcedWinner;
    rules.match.goldChanges = {{2, -40}};
    StartMatch(rules);
    From(kBob, Stake(2, RatePropose, 3));
    From(kAlice, Stake(1, RateAccept, 3));
    PlayShot(1, c.groupShot, c.groupShot.PottedCount > 0 ? 1 : 4);
    ShotRecord black = Shot(1, c.blackShot, c.blackShot[0]);
    if (c.clearSolids)
      for (std::size_t ball = 1; ball <= 7; ++ball) black.OnTable[ball] = 0;
    PlayShot(c.blackShooter, black, 512);
    const auto blocks = link_.Take(kAlice);
    ASSERT_EQ(Types(std::vector<GameMessage>(blocks.end() - 3, blocks.end())), (std::vector<int>{4, 9, 92}));
    const GameMessage& result = blocks[blocks.size() - 2];
    EXPECT_EQ(result[16], c.winner);
    EXPECT_EQ(result[38], 1);
    EXPECT_EQ(result[66], OtherSeat(static_cast<std::uint8_t>(c.winner)));
    EXPECT_EQ(result[88], 0);
    EXPECT_EQ(ReadUnsignedLE64(result.At(29)), 450);
    EXPECT_EQ(ReadUnsignedBE32(result.At(8)), 1u);
    const GameMessage& gold = blocks.back();
    EXPECT_EQ(gold[16], 1);
    EXPECT_EQ(ReadUnsignedLE64(gold.At(17)), 40);
    EXPECT_EQ(ReadAsciiField(gold, 25, 41), "bob");
    EXPECT_FALSE(table_->InGame());
  }
}

TEST_F(TableTest, DeparturesInAndOutOfAGame) {
  const struct {
    const char* name;
    LeaveAnswer answer;
    bool inGame, byLeave;  // the leave command, else the connection's end (window run out)
    int type, seat, reason;
  } cases[] = {
      {"leave in a game", LeaveAnswer::PlayerLeft, true, true, 16, 2, 1},
      {"window ends in a game", LeaveAnswer::PlayerLeft, true, false, 16, 2, 1},
      {"leave outside a game", LeaveAnswer::PlayerLeft, false, true, 21, 0, 0},
      {"closed outside a game", LeaveAnswer::PlayerLeft, false, false, 21, 0, 0},
      {"answered as a user who left", LeaveAnswer::UserLeft, true, true, 21, 0, 0},
      {"answered by closing the table", LeaveAnswer::TableClosed, true, true, 22, 0, 0},
      {"answered as gold too low", LeaveAnswer::GoldTooLow, true, true, 16, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableRules rules;
    rules.match.onLeave = c.answer;
    rules.reconnectWindowMs = 5'000;
    if (c.inGame) {
      StartMatch(rules);
    } else {
      Make(rules);
      LogIn(kAlice, "alice");
      LogIn(kBob, "bob");
      link_.Take(kAlice);
      link_.Take(kBob);
    }
    if (c.byLeave) {
      As(1);
      table_->OnBlock(kAlice, SeatCommandBlock(SeatLeave));  // sent without the queue
      EXPECT_TRUE(link_.Take(kAlice).empty());              // no answer to the leave
    }
    table_->OnClosed(kAlice);
    if (c.inGame && !c.byLeave) {
      EXPECT_TRUE(link_.Take(kBob).empty());  // held for a reconnection
      Advance(5'000);
      table_->OnTime(platform::NowMs());
    }
    const auto told = link_.Take(kBob);
    ASSERT_EQ(Types(told), std::vector<int>{c.type});
    EXPECT_EQ(told[0].SeatByte(), c.seat);
    if (c.type == 16) {
      EXPECT_EQ(told[0].FlagByte(), c.reason);
    }
    if (c.type == 21) {
      EXPECT_EQ(ReadAsciiField(told[0], 16, 31), "alice");
    }
    EXPECT_FALSE(table_->InGame());
  }
}

TEST_F(TableTest, AReconnectedClientGetsTheVerdictItMissedAndThenBothReplay) {
  const struct {
    const char* name;
    bool dispatchedVerdict;  // the client handled the verdict before its connection went
  } cases[] = {{"the verdict was lost", false}, {"the verdict was handled", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartMatch();
    PlayShot(1, Shot(0, {}, 5), 4);
    const std::uint16_t beforeVerdict = link_.lastToken[kBob];
    PlayShot(2, Shot(1, {}, 5), 4);
    // Alice shoots again; Bob's connection goes before it sees the verdict or Alice's report.
    const std::uint16_t echoed = c.dispatchedVerdict ? link_.lastToken[kBob] : beforeVerdict;
    From(kAlice, Report(1, Shot(2, {}, 5), 4));
    link_.Take(kAlice);
    link_.Take(kBob);
    table_->OnClosed(kBob);
    // A verdict while Bob is away is kept for him.
    LogIn(3, "bob", MsgReconnect, echoed);
    const auto bob = link_.Take(3);
    ASSERT_GE(bob.size(), 1u);
    EXPECT_EQ(bob[0].MsgType(), MsgReconnectReply);
    EXPECT_EQ(bob[0].FlagByte(), 1);
    EXPECT_EQ(Verdicts(bob), c.dispatchedVerdict ? (std::vector<int>{4}) : (std::vector<int>{1, 4}));
    EXPECT_EQ(Verdicts(link_.Take(kAlice)), std::vector<int>{4});
    // The report in flight is void: Bob's check of it gets no verdict.
    From(3, Check(2, Shot(2, {}, 5), 4));
    EXPECT_TRUE(Verdicts(link_.Take(kAlice)).empty());
  }
}

TEST_F(TableTest, ADroppedSeatIsHeldAndTheVerdictsWhileAwayFollowTheReconnection) {
  TableRules rules;
  rules.match.dropSeat = 2;
  rules.match.dropAfterShot = 1;
  StartMatch(rules);
  PlayShot(1, Shot(0, {}, 5), 4);
  link_.Take(kAlice);
  EXPECT_EQ(link_.dropped, std::vector<ConnectionId>{kBob});
  EXPECT_EQ(Verdicts(link_.Take(kBob)), std::vector<int>{1});  // written before the close
  const std::uint16_t echoed = link_.lastToken[kBob];
  // Alice's shot is checked by nobody; a shot checked before the drop still comes in.
  From(kAlice, Report(1, Shot(1, {}, 5), 4));
  EXPECT_TRUE(table_->InGame());
  LogIn(3, "bob", MsgReconnect, echoed);
  EXPECT_EQ(Types(link_.Take(3)), (std::vector<int>{29, 4}));
  EXPECT_EQ(Verdicts(link_.Take(kAlice)), std::vector<int>{4});
  EXPECT_EQ(table_->match().PendingReports(), 0u);
}

TEST_F(TableTest, ARestartedServerHoldsTheSeatsOfTheGameFromTheStateFile) {
  TempDir dir;
  TableRules rules;
  rules.match.stateFile = dir.File("state");
  rules.reconnectWindowMs = 10'000;
  StartMatch(rules);
  From(kBob, Stake(2, RatePropose, 2));
  From(kAlice, Stake(1, RateAccept, 2));
  PlayShot(1, Shot(0, {3}, 3), 1);  // solids for seat 1
  const std::uint16_t aliceEcho = link_.lastToken[kAlice];
  PlayShot(1, Shot(1, {}, 5), 4);  // Alice missed this verdict
  const std::uint16_t bobEcho = link_.lastToken[kBob];
  const std::string saved = TempDir::Read(dir.File("state"));
  EXPECT_EQ(saved.find("key-"), std::string::npos);
  EXPECT_EQ(saved.find("616c696365"), saved.find("seat 1 ") + 7) << saved;

  // The server is killed and started again on the same file.
  table_.reset();
  link_ = FakeLink{};
  table_ = std::make_unique<Table>(rules, link_);
  EXPECT_TRUE(table_->InGame());
  EXPECT_EQ(table_->GamesStarted(), 1);
  EXPECT_EQ(table_->match().JudgedShots(), 2);
  EXPECT_EQ(table_->match().GroupOf(1), 2);
  LogIn(11, "alice", MsgReconnect, aliceEcho);
  EXPECT_EQ(Types(link_.Take(11)), (std::vector<int>{29, 4}));  // the verdict Alice missed
  LogIn(12, "mallory", MsgReconnect, 5);
  EXPECT_EQ(link_.Take(12)[0].FlagByte(), 0);
  LogIn(13, "bob", MsgReconnect, bobEcho);
  EXPECT_EQ(Verdicts(link_.Take(13)), std::vector<int>{4});
  EXPECT_EQ(Verdicts(link_.Take(11)), std::vector<int>{4});

  // The game goes on: the stake and the groups came back too.
  ShotRecord black = Shot(2, {8}, 8);
  for (std::size_t ball = 1; ball <= 7; ++ball) black.OnTable[ball] = 0;
  From(11, Report(1, black, 512));
  From(13, Check(2, black, 512));
  const auto blocks = link_.Take(11);
  ASSERT_EQ(Types(blocks).back(), 9);
  EXPECT_EQ(blocks.back()[16], 1);
  EXPECT_EQ(ReadUnsignedLE64(blocks.back().At(29)), 200);

  // Seats not taken up again are given up when their window ends.
  table_.reset();
  link_ = FakeLink{};
  table_ = std::make_unique<Table>(rules, link_);
  Advance(10'000);
  table_->OnTime(platform::NowMs());
  EXPECT_EQ(TempDir::Read(dir.File("state")).find("seat "), std::string::npos);
}

TEST_F(TableTest, AQuickPhraseLineCarriesItsVoice) {
  TempDir dir;
  TempDir::Write(dir.File("chat.ini"), platform::EncodeGbk("[chat]\nnum=2\n1=你好\n2=快点吧\n[chat1]\nnum=1\n1=好球！\n"));
  QuickPhraseBook book;
  std::string error;
  ASSERT_TRUE(book.Load(dir.File("chat.ini"), error)) << error;
  TableRules rules;
  rules.match.phrases = &book;
  StartMatch(rules);
  const struct {
    const char* text;
    std::uint8_t to;
    int flag;
    char letter;
    int number;
  } cases[] = {
      {"bob说道： 快点吧", 0, 1, 'a', 2},
      {"好球！", 1, 1, 'b', 1},
      {"bob说道： 好球！再来", 0, 0, 0, 0},
      {"快点吧", 0, 0, 0, 0},  // a line to everyone says who speaks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    As(2);
    PendingChatText = c.text;
    GameMessage chat = ChatBlock(c.to);
    QueueMessage(chat);
    From(kBob, Queued());
    link_.Take(kBob);
    const auto got = link_.Take(kAlice);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0][9], c.flag);
    EXPECT_EQ(got[0][13], static_cast<std::uint8_t>(c.letter));
    EXPECT_EQ(got[0][15], c.number);
  }
}

TEST(TableStateTest, ADamagedStateFileIsRefusedWithTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "not a state file"},
      {"zekal8-server-state 1\n", "no game line"},
      {"zekal8-server-state 1\ngame 1 1 0 0 0 0\nseat 3 61 1 0 0\n", "line 3"},
      {"zekal8-server-state 1\ngame 1 1 0 0 0 0\nseat 1 6 1 0 0\n", "line 3"},
      {"zekal8-server-state 1\ngame 1 1 0 0 0 0\nverdict 1 0 1 1\n", "line 3"},
      {"zekal8-server-state 1\ngame 1 1 0 9 0 0\n", "line 2"},
      {"zekal8-server-state 1\ngame 1 1 0 0 0 0 7\n", "line 2"},
  };
  for (const auto& [text, why] : cases) {
    SCOPED_TRACE(text);
    TableState state;
    std::string error;
    EXPECT_FALSE(ParseTableState(text, state, error));
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
  TableState state;
  state.inGame = true;
  state.gamesStarted = 3;
  state.seats.push_back({2, "a b\n", 77, 9, 4, {{5, 1, 2}, {0, 4, 0}}});
  TableState back;
  std::string error;
  ASSERT_TRUE(ParseTableState(FormatTableState(state), back, error)) << error;
  EXPECT_EQ(FormatTableState(back), FormatTableState(state));
  EXPECT_EQ(back.seats[0].account, "a b\n");
}

}  // namespace
