// The game server in this process, on the virtual clock, driven by bare clients over loopback.
#include "game_server.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/temp_dir.h"
#include "common/virtual_clock.h"
#include "platform/text/gbk.h"
#include "raw_client.h"
#include "server_fixture.h"
#include "session/wire_numbers.h"
#include "session/wire_text.h"

namespace {

using GameServerTest = ServerOnLoopbackTest;

// Text of a double-byte-only field (location, level, name tag), to UTF-8.
std::string PairText(const GameMessage& msg, std::size_t first, std::size_t last) {
  std::string gbk;
  // Steps over whole pairs within first..last, both inclusive, and stops at a pair whose first
  // byte is 0: for 72..79 that is at most four characters. A zero second byte would not end the
  // text.
  for (std::size_t k = first; k + 1 <= last && msg[k] != 0; k += 2) {
    gbk += static_cast<char>(msg[k]);
    gbk += static_cast<char>(msg[k + 1]);
  }
  return platform::DecodeGbk(gbk);
}

TEST_F(GameServerTest, LoginsAreAnsweredByTheFlagsAndTheAccountList) {
  TempDir dir;
  // The key is the rest of the line, so alice's contains a blank and the case with just "secret"
  // must be refused. Bob's line has a tab between name and key.
  TempDir::Write(dir.File("accounts"), "# name key\nalice secret one\nbob\tb-key\n");
  AccountList list;
  std::string error;
  ASSERT_TRUE(list.Load(dir.File("accounts"), error)) << error;
  const struct {
    const char* name;
    LoginAnswer answer;
    bool useList;
    const char* account;
    const char* key;
    // The expected flag and seat bytes of the reply: 1 for accepted, 0 for refused, 2 for a start
    // that failed, with seat 0 unless accepted.
    int result, seat;
  } cases[] = {
      {"open table", LoginAnswer::ByAccounts, false, "alice", "anything", 1, 1},
      {"every login refused", LoginAnswer::Refuse, false, "alice", "anything", 0, 0},
      {"every start fails", LoginAnswer::StartFailed, false, "alice", "anything", 2, 0},
      {"listed, key with a blank", LoginAnswer::ByAccounts, true, "alice", "secret one", 1, 1},
      {"listed, key after a tab", LoginAnswer::ByAccounts, true, "bob", "b-key", 1, 1},
      {"wrong key", LoginAnswer::ByAccounts, true, "alice", "secret", 0, 0},
      {"unknown account", LoginAnswer::ByAccounts, true, "mallory", "secret one", 0, 0},
      {"no account name", LoginAnswer::ByAccounts, false, "", "anything", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ServerConfig config;
    config.table.loginAnswer = c.answer;
    // Without a list any key opens the table, but an empty name is still refused, as the last case
    // shows.
    config.table.accounts = c.useList ? &list : nullptr;
    Start(config);
    auto client = Client();
    client->Login(c.account, c.key);
    const auto reply = client->Receive(1);
    ASSERT_EQ(Types(reply), std::vector<int>{18});
    EXPECT_EQ(reply[0].FlagByte(), c.result);
    EXPECT_EQ(reply[0].SeatByte(), c.seat);
    // An accepted player's own card follows; a refused one gets nothing more, and the
    // connection stays open.
    EXPECT_EQ(Types(client->Drain()), c.result == 1 ? std::vector<int>{20} : std::vector<int>{});
    EXPECT_EQ(server_->ConnectionCount(), 1u);
    // The key never reaches the log, neither as text nor as the bytes of the login block.
    EXPECT_FALSE(log_->Has(c.key));
    // The block's bytes follow the token in hex: 00000012 is bytes 0 to 3, with type 18, 0x12, in
    // byte 3.
    EXPECT_TRUE(log_->Has(" c1 in type=18 seat=0 flag=0 token=0000 00000012"));
  }
}

TEST_F(GameServerTest, TheLoggedLoginBlockHidesTheKeyAndANameCannotForgeALogLine) {
  Start();
  auto client = Client();
  client->Login("alice", "AB");
  client->Receive(2);
  const std::string text = log_->Text();
  // Account "alice" in bytes 16..31, then 228 masked key bytes.
  std::string expected = "00000012" + std::string(24, '0') + "616c696365" + std::string(22, '0');
  // The whole key field is masked although the key has two characters, so the log does not give
  // away its length either.
  for (int k = 32; k < 260; ++k) expected += "**";
  // The closing 24 zeros are bytes 260 to 271, which makes 4 + 12 + 16 + 228 + 12 = 272 bytes, and
  // the newline proves that nothing follows.
  EXPECT_NE(text.find(expected + std::string(24, '0') + "\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("4142"), std::string::npos);

  auto forger = Client();
  // The newline in the name would put the rest on a line of its own that reads like a server
  // entry; the log shows a question mark in its place.
  forger->Login("x\n9.999 server", "k");
  forger->Receive(2);
  EXPECT_TRUE(log_->Has(" c2 login account=x?9.999 server accepted seat=2\n")) << log_->Text();
}

TEST_F(GameServerTest, AnAccountAlreadyAtTheTableCannotLogInAgain) {
  Start();
  auto first = LoggedIn("alice", 2);
  auto second = Client();
  second->Login("alice", "k");
  const auto reply = second->Receive(1);
  ASSERT_EQ(Types(reply), std::vector<int>{18});
  // 2 is the answer of a failed start, not the 0 of a wrong key or an unknown account.
  EXPECT_EQ(reply[0].FlagByte(), 2);
  EXPECT_TRUE(first->Drain().empty());
}

TEST_F(GameServerTest, SeatInformationNamesTheReceiversSeatAndTheDescribedSeat) {
  Start();
  struct Seen {
    // The seat byte of the header says who receives the block, byte 226 says whom the card
    // describes.
    int receiverSeat, describedSeat;
    std::string account;
    bool operator==(const Seen&) const = default;
  };
  auto seen = [](const std::vector<GameMessage>& blocks) {
    std::vector<Seen> out;
    for (const GameMessage& msg : blocks)
      if (msg.MsgType() == MsgSeatInfo) out.push_back({msg.SeatByte(), msg[226], ReadAsciiField(msg, 168, 183)});
    return out;
  };
  auto alice = Client();
  alice->Login("alice", "k");
  EXPECT_EQ(seen(alice->Receive(2)), (std::vector<Seen>{{1, 1, "alice"}}));

  auto bob = Client();
  bob->Login("bob", "k");
  // A newcomer gets its own card before that of the player already seated.
  EXPECT_EQ(seen(bob->Receive(3)), (std::vector<Seen>{{2, 2, "bob"}, {2, 1, "alice"}}));
  EXPECT_EQ(seen(alice->Receive(1)), (std::vector<Seen>{{1, 2, "bob"}}));

  // A third login watches: it learns both players, and nobody learns of it.
  auto carol = Client();
  carol->Login("carol", "k");
  const auto carolBlocks = carol->Receive(3);
  ASSERT_FALSE(carolBlocks.empty());
  EXPECT_EQ(carolBlocks[0].SeatByte(), 4);
  EXPECT_EQ(seen(carolBlocks), (std::vector<Seen>{{4, 1, "alice"}, {4, 2, "bob"}}));
  EXPECT_TRUE(alice->Drain().empty());
  EXPECT_TRUE(bob->Drain().empty());
}

TEST_F(GameServerTest, TheResidentPlayersCardFieldByField) {
  ServerConfig config;
  config.table.residentPlayer = true;
  Start(config);
  auto alice = Client();
  alice->Login("alice", "k");
  const auto blocks = alice->Receive(3);
  ASSERT_EQ(Types(blocks), (std::vector<int>{18, 20, 20}));
  EXPECT_EQ(blocks[0].SeatByte(), 1);  // the first free seat, the resident holds the second
  const GameMessage& card = blocks[2];
  EXPECT_EQ(card.SeatByte(), 1);
  EXPECT_EQ(card[226], 2);
  // This field can hold one-byte characters too, as the name "alice" below shows, so PairText
  // would not do here.
  EXPECT_EQ(DecodeGbkField(card, 16, 47, LastLeadByte::StandsAlone), "陪练小美");
  EXPECT_EQ(ReadAsciiField(card, 48, 63), "w3");
  EXPECT_EQ(card[64], 0);
  EXPECT_EQ(PairText(card, 72, 79), "上海");
  EXPECT_EQ(ReadUnsignedLE64(card.At(80)), 1200);
  EXPECT_EQ(ReadUnsignedLE64(card.At(88)), 98);
  EXPECT_EQ(ReadUnsignedLE64(card.At(96)), 65000);
  // 65000 is 0xFDE8, so the low byte E8 comes first. Checking the bytes themselves catches a byte
  // order that writer and reader both got wrong.
  EXPECT_EQ(card[96], 0xE8);
  EXPECT_EQ(card[97], 0xFD);
  EXPECT_EQ(PairText(card, 112, 127), "第十级");
  EXPECT_EQ(ReadUnsignedLE32(card.At(152)), 42);
  EXPECT_EQ(ReadUnsignedLE32(card.At(156)), 1);
  EXPECT_EQ(ReadUnsignedLE32(card.At(160)), 30);
  EXPECT_EQ(ReadUnsignedLE32(card.At(164)), 12);
  EXPECT_EQ(ReadAsciiField(card, 168, 183), "resident");
  EXPECT_EQ(PairText(card, 184, 207), "陪练");
  EXPECT_EQ(ReadAsciiField(card, 210, 217), "27");
  EXPECT_EQ(ReadAsciiField(card, 218, 225), "20");
  // Nothing outside the fields but the type and the token.
  const std::pair<std::size_t, std::size_t> fields[] = {{16, 47},   {48, 63},   {64, 64},   {72, 79},
                                                        {80, 103},  {112, 127}, {152, 167}, {168, 183},
                                                        {184, 207}, {210, 225}, {226, 226}, {260, 261}};
  // A value that spills past its field, or lands in a gap between two, can pass the reads above
  // and is caught here with its byte number.
  for (std::size_t k = 0; k < GameMessageSize; ++k) {
    bool inField = k == 3 || k == 6;
    for (auto [first, last] : fields) inField = inField || (k >= first && k <= last);
    if (!inField) {
      EXPECT_EQ(card[k], 0) << "byte " << k;
    }
  }
  // The own card: the account's name, the newcomer's defaults.
  EXPECT_EQ(blocks[1][226], 1);
  EXPECT_EQ(DecodeGbkField(blocks[1], 16, 47, LastLeadByte::StandsAlone), "alice");
  EXPECT_EQ(ReadUnsignedLE64(blocks[1].At(96)), 10000);
}

TEST_F(GameServerTest, ReadyMarksGoToEveryoneAtTheTableAndTwoReadyPlayersStartAGame) {
  Start();
  auto alice = LoggedIn("alice", 2);
  auto bob = LoggedIn("bob", 3);
  // Bob's card is waiting for alice; left there, it would be taken for the ready mark below.
  alice->Drain();
  auto carol = LoggedIn("carol", 3);

  alice->SendQueued(MsgSeatCommand, 1);
  for (RawClient* c : {alice.get(), bob.get(), carol.get()}) {
    const auto got = c->Receive(1);
    ASSERT_EQ(Types(got), std::vector<int>{23});
    EXPECT_EQ(got[0].SeatByte(), 1);
    EXPECT_EQ(got[0].FlagByte(), 1);
    EXPECT_EQ(ReadAsciiField(got[0], 16, 31), "alice");
  }
  carol->SendQueued(MsgSeatCommand, 1);  // a watcher's ready counts for nothing
  // Alice is ready already, so if carol's command counted as a second ready, the game would start
  // here.
  EXPECT_TRUE(alice->Drain().empty());

  bob->SendQueued(MsgSeatCommand, 1);
  for (RawClient* c : {alice.get(), bob.get(), carol.get()}) {
    const auto got = c->Receive(2);
    // The second ready mark is sent before the start block, so a client sees both players ready
    // first.
    ASSERT_EQ(Types(got), (std::vector<int>{23, 1}));
    EXPECT_EQ(got[0].SeatByte(), 2);
    const GameMessage& start = got[1];
    EXPECT_EQ(start.SeatByte(), 1);  // the breaker
    EXPECT_EQ(start[12], 16);        // balls
    EXPECT_EQ(start[14], 2);         // the stake proposer
    EXPECT_EQ(start.FlagByte(), 10);  // countdown seconds
  }
  EXPECT_TRUE(server_->table().InGame());
  alice->SendQueued(MsgSeatCommand, 1);  // no ready marks while the game runs
  alice->SendQueued(MsgKeepAliveInGame);
  // During a game a ready command and an in-game keep-alive both leave the other player
  // undisturbed.
  EXPECT_TRUE(bob->Drain().empty());
}

TEST_F(GameServerTest, TokensRotateAndQueuedBlocksThatDoNotEchoThemAreLogged) {
  Start();
  auto alice = Client();
  alice->Login("alice", "k");
  auto bob = LoggedIn("bob", 3);
  const auto blocks = alice->Receive(3);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_NE(TokenRotation::Read(blocks[0]), 0);
  EXPECT_NE(TokenRotation::Read(blocks[0]), TokenRotation::Read(blocks[1]));
  EXPECT_NE(TokenRotation::Read(blocks[1]), TokenRotation::Read(blocks[2]));

  alice->SendQueued(MsgKeepAlive);  // the last token received
  bob->SendQueued(MsgKeepAlive);
  EXPECT_FALSE(log_->Has("mismatch"));

  const std::uint16_t latest = alice->lastToken;
  alice->lastToken = 0;
  alice->SendQueued(MsgKeepAlive);
  char line[80];
  std::snprintf(line, sizeof line, "c1 token mismatch type=24 got=0000 latest=%04x", latest);
  EXPECT_TRUE(log_->Has(line)) << log_->Text();
  alice->lastToken = TokenRotation::Read(blocks[1]);  // older than the echo already seen
  alice->SendQueued(MsgKeepAlive);
  std::snprintf(line, sizeof line, "got=%04x", alice->lastToken);
  EXPECT_TRUE(log_->Has(line));
  // A seat byte that is not the sender's own seat is logged too; the leave command carries no
  // token and is not checked.
  alice->lastToken = latest;
  alice->seat = 2;
  alice->SendQueued(MsgKeepAlive);
  EXPECT_TRUE(log_->Has("c1 seat byte 2 is not the sender's seat 1"));
  // The log already holds mismatches from above, so the search starts at its present end.
  const std::size_t before = log_->Text().size();
  // The leave has the type of the ready command but leaves the flag at 0. Its token is 0 too,
  // which in a queued block was logged as a mismatch above.
  GameMessage leave;
  leave.MsgType() = MsgSeatCommand;
  leave.SeatByte() = 1;
  alice->Send(leave);
  EXPECT_EQ(log_->Text().find("mismatch", before), std::string::npos);
}

TEST_F(GameServerTest, ClientBlocksArriveWholeFromPiecesAndFromOneWriteOfSeveral) {
  Start();
  auto alice = Client();
  GameMessage login;
  login.MsgType() = MsgLogin;
  WriteAsciiField(login.At(16), 16, "alice");
  alice->SendBytes(login.At(0), 100);
  alice->SendBytes(login.At(100), 1);
  // 101 of 272 bytes have been sent; a block is not handled, or logged, before its last byte is
  // in.
  EXPECT_FALSE(log_->Has("type=18"));
  alice->SendBytes(login.At(101), 171);
  // Receiving also updates lastToken, so this has to come before the two blocks below are stamped
  // with it.
  ASSERT_EQ(Types(alice->Receive(2)), (std::vector<int>{18, 20}));
  GameMessage ready, keepAlive;
  for (GameMessage* m : {&ready, &keepAlive}) {
    m->SeatByte() = 1;
    TokenRotation::Write(*m, alice->lastToken);
  }
  ready.MsgType() = MsgSeatCommand;
  ready.FlagByte() = 1;
  keepAlive.MsgType() = MsgKeepAlive;
  std::vector<std::uint8_t> both(ready.Bytes.begin(), ready.Bytes.end());
  both.insert(both.end(), keepAlive.Bytes.begin(), keepAlive.Bytes.end());
  alice->SendBytes(both.data(), both.size());
  // The ready brings one answer, the mark; the keep-alive brings none, so its arrival shows in the
  // log.
  EXPECT_EQ(Types(alice->Receive(1)), std::vector<int>{23});
  EXPECT_TRUE(log_->Has("c1 in type=24"));
  EXPECT_FALSE(log_->Has("mismatch"));
}

TEST_F(GameServerTest, SplitDeliverySendsEachBlockInPiecesWithPausesBetween) {
  ServerConfig config;
  config.delivery.splitPieces = 4;
  config.delivery.splitGapMs = 50;
  Start(config);
  auto alice = Client();
  alice->Login("alice", "k");
  // Login reply (4 pieces), then the own card (4 pieces), one piece every 50 ms.
  std::vector<int> types;
  // The first piece leaves at once and the clock moves 50 ms by the end of each pass, so pass n
  // sees piece n.
  for (int piece = 1; piece <= 8; ++piece) {
    for (const GameMessage& msg : alice->Drain()) types.push_back(msg.MsgType());
    // An unfinished block stays with the client: 68, 136, 204 bytes, then 0 when the fourth piece
    // completes it, and the same for the second block.
    EXPECT_EQ(alice->HeldBytes(), static_cast<std::size_t>(piece % 4 * 68)) << "piece " << piece;
    Advance(49);
    EXPECT_TRUE(alice->Drain().empty());
    Advance(1);
  }
  EXPECT_EQ(types, (std::vector<int>{18, 20}));
  // Reads of 68 bytes each show that no two pieces were joined on the way.
  for (std::size_t size : alice->reads()) EXPECT_EQ(size, 68u);
}

TEST_F(GameServerTest, BurstDeliveryPutsSeveralBlocksInOneWriteAndLetsALoneBlockGoLater) {
  ServerConfig config;
  // The resident's card makes a third block, which fills the burst, so the login is answered
  // without any wait.
  config.table.residentPlayer = true;
  config.delivery.burstBlocks = 3;
  config.delivery.burstWaitMs = 200;
  Start(config);
  auto alice = Client();
  alice->Login("alice", "k");
  EXPECT_EQ(Types(alice->Receive(3)), (std::vector<int>{18, 20, 20}));
  ASSERT_FALSE(alice->reads().empty());
  EXPECT_EQ(alice->reads()[0], 3 * GameMessageSize);
  alice->SendQueued(MsgSeatCommand, 1);  // the ready mark is the only block: it waits
  EXPECT_TRUE(alice->Drain().empty());
  Advance(199);
  EXPECT_TRUE(alice->Drain().empty());
  Advance(1);
  EXPECT_EQ(Types(alice->Receive(1)), (std::vector<int>{23}));
}

TEST_F(GameServerTest, AStallSilencesAConnectionAfterItsFirstBlocks) {
  ServerConfig config;
  config.delivery.stallAfterBlocks = 1;
  config.delivery.stallMs = 3000;
  Start(config);
  auto alice = Client();
  alice->Login("alice", "k");
  EXPECT_EQ(Types(alice->Receive(1)), (std::vector<int>{18}));
  EXPECT_TRUE(alice->Drain().empty());
  Advance(2999);
  EXPECT_TRUE(alice->Drain().empty());
  Advance(1);
  EXPECT_EQ(Types(alice->Receive(1)), (std::vector<int>{20}));
}

TEST_F(GameServerTest, ASeatLostInAGameIsHeldForTheReconnectWindow) {
  const struct {
    const char* name;
    bool inGame;
    // Time from the loss of the connection to the attempt to reconnect; the window is 90 s, and at
    // exactly 90'000 it is over.
    platform::Millis wait;
    const char* key;
    bool closeOld;
    int accepted;
    bool gameGoesOn;
  } cases[] = {
      {"back in time", true, 89'999, "Ka7Q", true, 1, true},
      {"window over", true, 90'000, "Ka7Q", true, 0, false},
      {"wrong key", true, 0, "Kb8W", true, 0, true},  // the seat stays held
      {"lost outside a game", false, 0, "Ka7Q", true, 0, false},
      {"old connection not yet closed", true, 0, "Ka7Q", false, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    auto alice = LoggedIn("alice", 2, "Ka7Q");
    auto bob = LoggedIn("bob", 3, "Kb8W");
    alice->Drain();
    if (c.inGame) {
      alice->SendQueued(MsgSeatCommand, 1);
      bob->SendQueued(MsgSeatCommand, 1);
      // Two ready marks and the start block; taking them here makes lastToken the newest one the
      // reconnect can carry.
      alice->Receive(3);
      bob->Receive(3);
    }
    const std::uint16_t token = alice->lastToken;
    if (c.closeOld) alice->Close();
    // The server has to notice the close before the clock moves, or the window would start late.
    Pump();
    Advance(c.wait);
    auto again = Client();
    // The reconnect names the account, its key and the last token received. The wrong key is the
    // one bob logged in with, and it does not open alice's seat.
    again->Login("alice", c.key, MsgReconnect, token);
    const auto reply = again->Receive(1);
    ASSERT_EQ(Types(reply), std::vector<int>{29});
    EXPECT_EQ(reply[0].FlagByte(), c.accepted);
    if (c.accepted == 1) {
      if (!c.closeOld) {
        // The new connection takes the seat over and the server drops the old one.
        EXPECT_TRUE(alice->ClosedByServer());
      }
      // The seat and its token rotation carry on.
      again->seat = 1;
      // The token is the one from before the loss: accepting it shows that the server did not
      // begin a new rotation for the new connection.
      again->lastToken = token;
      again->SendQueued(MsgKeepAliveInGame);
      EXPECT_FALSE(log_->Has("mismatch")) << log_->Text();
    }
    // A refused reconnect does not end the game; in the case with the window over, the lost seat
    // had ended it before.
    EXPECT_EQ(server_->table().InGame(), c.gameGoesOn);
    EXPECT_FALSE(log_->Has("Ka7Q"));
    EXPECT_FALSE(log_->Has("Kb8W"));
  }
}

TEST_F(GameServerTest, TheFaultModesNeverAnswerOrCloseAtOnce) {
  ServerConfig config;
  config.mode = ServerMode::NeverAnswer;
  Start(config);
  auto alice = Client();
  alice->Login("alice", "k");
  EXPECT_TRUE(alice->Drain().empty());
  EXPECT_TRUE(log_->Has("c1 in type=18"));
  EXPECT_FALSE(log_->Has(" out "));

  // The new server numbers its connections from c1 again.
  config.mode = ServerMode::CloseAtOnce;
  Start(config);
  auto bob = Client();
  EXPECT_TRUE(bob->ClosedByServer());
  EXPECT_TRUE(log_->Has("c1 closed at once"));
}

}  // namespace
