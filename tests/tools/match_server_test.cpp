// The match through the server's sockets: a seat dropped after a verdict gets the verdict
// before the close, and a server started again on the same port with the state file takes the
// players back.
#include <gtest/gtest.h>

#include <memory>

#include "common/shared_state.h"
#include "common/temp_dir.h"
#include "common/virtual_clock.h"
#include "game/shot_messages.h"
#include "game_server.h"
#include "raw_client.h"
#include "session/outgoing_messages.h"

namespace {

class MatchServerTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    ResetSharedState();
  }
  void Start(const ServerConfig& config) {
    server_.reset();
    log_ = std::make_unique<MemoryLog>();
    server_ = std::make_unique<GameServer>(config, log_->log());
    std::string error;
    ASSERT_TRUE(server_->Listen(error)) << error;
  }
  // Two players logged in and ready; the game start is read.
  void SeatTwo() {
    alice_ = std::make_unique<RawClient>(*server_);
    alice_->Login("alice", "k");
    alice_->Receive(2);
    bob_ = std::make_unique<RawClient>(*server_);
    bob_->Login("bob", "k");
    bob_->Receive(3);
    alice_->Receive(1);
    alice_->SendQueued(MsgSeatCommand, SeatReady);
    bob_->SendQueued(MsgSeatCommand, SeatReady);
    ASSERT_EQ(Types(alice_->Receive(3)), (std::vector<int>{23, 23, 1}));
    ASSERT_EQ(Types(bob_->Receive(3)), (std::vector<int>{23, 23, 1}));
  }
  // Alice shoots, Bob checks the same result.
  void OneShot(std::int16_t shotNo) {
    ShotRecord shot;
    shot.ShotNo = shotNo;
    shot.FirstBallHit = 4;
    shot.BallsOnTable = 16;
    shot.OnTable.fill(1);
    ShotOutcome = 4;
    Players[0].Seat = 1;
    alice_->Send(BuildShotReport(shot));
    ASSERT_EQ(Types(bob_->Receive(1)), std::vector<int>{3});
    Players[0].Seat = 2;
    bob_->Send(BuildShotCheck(shot));
  }

  std::unique_ptr<MemoryLog> log_;
  std::unique_ptr<GameServer> server_;
  std::unique_ptr<RawClient> alice_, bob_;
};

TEST_F(MatchServerTest, ADroppedSeatReadsItsVerdictBeforeTheClose) {
  ServerConfig config;
  config.table.match.dropSeat = 2;
  config.table.match.dropAfterShot = 1;
  Start(config);
  SeatTwo();
  OneShot(0);
  const auto got = bob_->Receive(1);
  ASSERT_EQ(Types(got), std::vector<int>{4});
  EXPECT_EQ(got[0][11], 1);
  EXPECT_TRUE(bob_->ClosedByServer());
  EXPECT_EQ(alice_->Receive(1)[0][11], 1);
  EXPECT_TRUE(log_->Has("seat 2 held for a reconnection")) << log_->Text();
}

TEST_F(MatchServerTest, AServerStartedAgainOnThePortTakesThePlayersBack) {
  TempDir dir;
  ServerConfig config;
  config.table.match.stateFile = dir.File("state");
  Start(config);
  SeatTwo();
  OneShot(0);
  alice_->Receive(1);
  bob_->Receive(1);
  const std::uint16_t aliceToken = alice_->lastToken, bobToken = bob_->lastToken;

  // Killed: the sockets go with it. Started again on the same port.
  config.port = server_->Port();
  server_.reset();
  alice_->Close();
  bob_->Close();
  Start(config);
  ASSERT_EQ(server_->Port(), config.port);
  auto alice = std::make_unique<RawClient>(*server_);
  alice->Login("alice", "k", MsgReconnect, aliceToken);
  const auto reply = alice->Receive(1);
  ASSERT_EQ(Types(reply), std::vector<int>{29});
  EXPECT_EQ(reply[0].FlagByte(), 1);
  auto bob = std::make_unique<RawClient>(*server_);
  bob->Login("bob", "k", MsgReconnect, bobToken);
  const auto bobGot = bob->Receive(2);
  ASSERT_EQ(Types(bobGot), (std::vector<int>{29, 4}));
  EXPECT_EQ(bobGot[1][11], 4);
  EXPECT_EQ(alice->Receive(1)[0][11], 4);
}

}  // namespace
