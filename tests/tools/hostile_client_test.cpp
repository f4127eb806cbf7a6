// The game server against clients that do not play along, over loopback on the virtual clock:
// floods, clients that never read, descriptors run out, too many connections, idle and
// half-closed connections. Whatever they do, the server keeps serving the others.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <memory>

#include "common/virtual_clock.h"
#include "game_server.h"
#include "raw_client.h"
#include "server_fixture.h"

namespace {

using HostileClientTest = ServerOnLoopbackTest;

// How often the log holds that text. A free function: some tests call it while no descriptor is
// free, where the sanitizers' check of a member call's object cannot run.
std::size_t Count(MemoryLog& log, const std::string& part) {
  const std::string text = log.Text();
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// `count` copies of a queued block of `client`, back to back.
std::vector<std::uint8_t> Repeated(const RawClient& client, std::uint8_t type, std::uint8_t flag, std::size_t count) {
  GameMessage msg;
  msg.MsgType() = type;
  msg.SeatByte() = client.seat;
  msg.FlagByte() = flag;
  TokenRotation::Write(msg, client.lastToken);
  std::vector<std::uint8_t> bytes;
  for (std::size_t k = 0; k < count; ++k) bytes.insert(bytes.end(), msg.Bytes.begin(), msg.Bytes.end());
  return bytes;
}

// The process's descriptors held up to a low limit: every free one below it is taken, and the
// test gives them back a few at a time.
class DescriptorsUsedUp {
 public:
  explicit DescriptorsUsedUp(rlim_t limit) {
    getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit low = saved_;
    low.rlim_cur = limit;
    setrlimit(RLIMIT_NOFILE, &low);
    for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held_.push_back(fd);
  }
  ~DescriptorsUsedUp() {
    Free(held_.size());
    setrlimit(RLIMIT_NOFILE, &saved_);
  }
  void Free(std::size_t count) {
    for (; count > 0 && !held_.empty(); --count) {
      close(held_.back());
      held_.pop_back();
    }
  }
  std::size_t held() const { return held_.size(); }

 private:
  rlimit saved_{};
  std::vector<int> held_;
};

TEST_F(HostileClientTest, AFloodFromOneClientDoesNotHoldBackAnotherClientsLogin) {
  Start();
  auto flooder = LoggedIn("flood", 2);
  const std::size_t taken =
      flooder->SendWithoutWaiting(Repeated(*flooder, MsgKeepAlive, 0, 4000)) / GameMessageSize;
  // More than a few rounds' shares wait in the socket.
  ASSERT_GT(taken, 8 * GameServer::kReadBytesPerRound / GameMessageSize);

  auto player = Client();
  player->Login("player", "k");
  ASSERT_EQ(Types(player->Receive(1)), std::vector<int>{18});
  // The reply came while most of the flood was still unread ...
  EXPECT_LT(Count(*log_, " c1 in type=24 "), taken / 2);
  // ... and the flood is read all the same, block by block.
  for (int k = 0; k < 1000 && Count(*log_, " c1 in type=24 ") < taken; ++k) server_->RunOnce(10);
  EXPECT_EQ(Count(*log_, " c1 in type=24 "), taken);
  EXPECT_EQ(server_->ConnectionCount(), 2u);
}

TEST_F(HostileClientTest, AClientThatNeverReadsIsClosedOnceWhileOthersAreServed) {
  Start();
  auto sink = Client(4096);
  sink->Login("sink", "k");
  ASSERT_EQ(sink->Receive(2).size(), 2u);
  // Each ready block is answered; the answers pile up unread.
  const std::vector<std::uint8_t> ready = Repeated(*sink, MsgSeatCommand, 1, 64);
  for (int k = 0; k < 2000 && Count(*log_, "blocks wait for it") == 0; ++k) {
    sink->SendWithoutWaiting(ready);
    Pump(2);
  }
  Pump(3);
  EXPECT_EQ(Count(*log_, " c1 closed: it reads nothing and 512 blocks wait for it\n"), 1u) << log_->Text().substr(0, 2000);
  EXPECT_TRUE(sink->ClosedByServer());
  EXPECT_EQ(server_->ConnectionCount(), 0u);
  // The seat it held is free again.
  auto next = LoggedIn("next", 2);
  EXPECT_EQ(next->seat, 1);
}

TEST_F(HostileClientTest, WithNoDescriptorFreeAConnectionIsRefusedAndANewPlayerServedOnceOneIs) {
  Start();
  auto first = LoggedIn("first", 2);
  {
    DescriptorsUsedUp used(64);
    ASSERT_GT(used.held(), 0u);
    used.Free(1);  // for the client's own socket
    auto refused = Client();
    ASSERT_TRUE(refused->connected());
    Pump(2);
    // Closed at once instead of left pending, which would wake every round for nothing.
    EXPECT_TRUE(refused->ClosedByServer());
    EXPECT_EQ(Count(*log_, "closed at once: no descriptor is free"), 1u) << log_->Text();

    used.Free(2);  // one for the client, one for the server
    auto newcomer = Client();
    newcomer->Login("newcomer", "k");
    const auto reply = newcomer->Receive(1);
    ASSERT_EQ(Types(reply), std::vector<int>{18});
    EXPECT_EQ(reply[0].FlagByte(), LoginAccepted);
    // The first player was never disturbed: it hears of the newcomer.
    EXPECT_EQ(Types(first->Receive(1)), std::vector<int>{20});
    EXPECT_EQ(server_->ConnectionCount(), 2u);
  }
}

TEST_F(HostileClientTest, ConnectionsPastTheMostAllowedAreClosedAtOnce) {
  ServerConfig config;
  config.maxConnections = 2;
  Start(config);
  auto a = LoggedIn("a", 2);
  auto b = LoggedIn("b", 3);
  auto third = Client();
  EXPECT_TRUE(third->ClosedByServer());
  EXPECT_TRUE(log_->Has(" c3 closed at once: 2 connections are open\n")) << log_->Text();
  a->Close();
  Pump(2);
  auto fourth = LoggedIn("d", 3);
  EXPECT_EQ(fourth->seat, 1);
  EXPECT_EQ(server_->ConnectionCount(), 2u);
}

TEST_F(HostileClientTest, IdleConnectionsAreClosedAndAKeepAliveKeepsOneOpen) {
  const struct {
    const char* name;
    std::size_t loginBytes;   // of the login block sent: 0 none, 272 all of it
    bool keepAliveAt20s;      // one keep-alive 20 s after the login
    platform::Millis closedAt;  // after the connection was made
    const char* why;
  } cases[] = {
      {"no login", 0, false, 10'000, " c1 closed: no login within 10 s\n"},
      {"a login begun, never finished", 100, false, 10'000, " c1 closed: no login within 10 s\n"},
      {"logged in, then silent", 272, false, 30'000, " c1 closed: silent for 30 s\n"},
      {"a keep-alive, then silent", 272, true, 50'000, " c1 closed: silent for 30 s\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    auto idle = Client();
    if (c.loginBytes > 0) {
      GameMessage login;
      login.MsgType() = MsgLogin;
      WriteAsciiField(login.At(16), 16, "idle");
      idle->SendBytes(login.Bytes.data(), c.loginBytes);
      if (c.loginBytes == GameMessageSize) {
        ASSERT_EQ(idle->Receive(2).size(), 2u);
      }
    }
    platform::Millis at = 0;
    if (c.keepAliveAt20s) {
      Advance(20'000);
      at = 20'000;
      idle->SendQueued(MsgKeepAlive);
    }
    Advance(c.closedAt - at - 1);
    Pump(2);
    EXPECT_EQ(server_->ConnectionCount(), 1u);
    Advance(1);
    Pump(1);
    EXPECT_EQ(server_->ConnectionCount(), 0u);
    EXPECT_TRUE(log_->Has(c.why)) << log_->Text();
    EXPECT_TRUE(idle->ClosedByServer());
  }
}

TEST_F(HostileClientTest, AHalfClosedConnectionIsClosedAndItsSeatFreed) {
  Start();
  auto half = LoggedIn("half", 2);
  const std::vector<std::uint8_t> part(100, 7);
  half->SendWithoutWaiting(part);
  half->ShutdownWrite();
  Pump(3);
  EXPECT_TRUE(log_->Has(" c1 an incomplete block of 100 bytes was dropped\n")) << log_->Text();
  EXPECT_TRUE(log_->Has(" c1 closed by the client\n"));
  EXPECT_TRUE(half->ClosedByServer());
  auto next = LoggedIn("next", 2);
  EXPECT_EQ(next->seat, 1);
}

}  // namespace
