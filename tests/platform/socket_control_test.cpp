// The socket control's contract: events only from the pump and never nested in its own
// handlers, whole sends over short writes, the connection time limit, and a real loopback
// connection with a name lookup.
#include "platform/net/winsock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/fake_socket.h"
#include "common/loopback_port.h"
#include "common/virtual_clock.h"
#include "platform/events/event_pump.h"
#include "platform/events/timer.h"

namespace {

using platform::Winsock;

// Joins the control to a fake network and a virtual clock, so that a test decides when bytes
// arrive and time passes, then pumps and compares the events. The handlers set in SetUp write each
// event to events_ as text, which lets one comparison check both order and content. net_ is
// declared before socket_ and so outlives it on destruction.
class SocketControlTest : public VirtualClockTest {
 protected:
  // A control connected to a fresh fake connection, with its events recorded.
  FakeConnection& Connected() {
    // The pump after Accept is what completes the connection, so "connect" is already in events_
    // when this returns. Each call leads to a new connection in net_.Last().
    socket_.RemoteHost = "10.0.0.5";
    socket_.RemotePort = 8000;
    socket_.Connect();
    net_.Last().Accept();
    platform::DoEvents();
    return net_.Last();
  }
  void SetUp() override {
    VirtualClockTest::SetUp();
    socket_.ConnectEvent = [this] { events_.push_back("connect"); };
    socket_.DataArrival = [this](long n) { events_.push_back("data " + std::to_string(n)); };
    socket_.CloseEvent = [this] { events_.push_back("close"); };
    socket_.Error = [this](const std::string&) { events_.push_back("error"); };
  }

  FakeNetwork net_;
  Winsock socket_;
  std::vector<std::string> events_;
};

TEST_F(SocketControlTest, ConnectsInTheBackgroundAndRaisesEventsOnlyFromThePump) {
  socket_.RemoteHost = "10.0.0.5";
  socket_.RemotePort = 8000;
  socket_.Connect();
  EXPECT_EQ(socket_.State(), platform::sckConnecting);
  EXPECT_EQ(net_.Last().host, "10.0.0.5");
  EXPECT_EQ(net_.Last().port, 8000);
  net_.Last().Accept();
  EXPECT_EQ(socket_.State(), platform::sckConnecting);  // nothing happens outside the pump
  platform::DoEvents();
  EXPECT_EQ(socket_.State(), platform::sckConnected);

  net_.Last().Deliver({1, 2, 3});
  // The one event is still "connect": the three bytes raise nothing until the next pump.
  EXPECT_TRUE(events_.size() == 1u);
  platform::DoEvents();
  // The first three bytes have not been taken yet, so the next event reports all that is waiting,
  // 3 + 1 = 4, not just the new byte.
  net_.Last().Deliver({4});
  platform::DoEvents();
  ASSERT_EQ(events_, (std::vector<std::string>{"connect", "data 3", "data 4"}));
  // GetData takes everything and leaves nothing behind, which is why the later arrival counts as
  // "data 1".
  EXPECT_EQ(socket_.GetData(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(socket_.BytesReceived(), 0u);

  // The peer's last bytes come before its close; the control reports closing until closed.
  net_.Last().Deliver({9});
  // Bytes and close are both pending before a single pump, so that pump has to raise the data
  // event first.
  net_.Last().peerClosed = true;
  platform::DoEvents();
  EXPECT_EQ(events_.back(), "close");
  EXPECT_EQ(events_[events_.size() - 2], "data 1");
  EXPECT_EQ(socket_.State(), platform::sckClosing);
  socket_.Close();
  EXPECT_EQ(socket_.State(), platform::sckClosed);
  EXPECT_TRUE(net_.Last().shutdown);
}

TEST_F(SocketControlTest, AHandlerThatPumpsGetsNoNestedEventButItsBytesAreKept) {
  FakeConnection& c = Connected();
  int depth = 0, maxDepth = 0;
  bool first = true;
  // Replaces the recording handler from SetUp; depth rises above 1 only if an arrival is raised
  // while another is still being handled.
  socket_.DataArrival = [&](long) {
    maxDepth = std::max(maxDepth, ++depth);
    if (first) {
      first = false;
      c.Deliver({7, 8});
      platform::DoEvents();  // a wait inside the handler
    }
    --depth;
  };
  c.Deliver({5});
  platform::DoEvents();
  EXPECT_EQ(maxDepth, 1);
  // The nested pump read 7 and 8 without raising an event: 1 + 2 = 3 bytes wait.
  EXPECT_EQ(socket_.BytesReceived(), 3u);
  platform::DoEvents();  // the arrival gathered meanwhile is reported now
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(socket_.GetData(), (std::vector<std::uint8_t>{5, 7, 8}));
}

TEST_F(SocketControlTest, SendsEveryBufferWholeAndInOrderOverShortWrites) {
  FakeConnection& c = Connected();
  // Room for 100 bytes takes the start of a and leaves 172; b queues whole behind it, so 172 + 272
  // = 444 are pending.
  c.writeRoom = 100;
  std::vector<std::uint8_t> a(272, 0xAA), b(272, 0xBB);
  EXPECT_TRUE(socket_.SendData(a));
  EXPECT_TRUE(socket_.SendData(b));
  EXPECT_EQ(c.written.size(), 100u);
  EXPECT_EQ(socket_.BytesPending(), 444u);
  // The next 300 bytes are the remaining 172 of a and 128 of b. The last 144 go out once -1 lifts
  // the limit.
  c.writeRoom = 300;
  platform::DoEvents();
  c.writeRoom = -1;
  platform::DoEvents();
  ASSERT_EQ(c.written.size(), 544u);
  EXPECT_TRUE(std::equal(a.begin(), a.end(), c.written.begin()));
  EXPECT_TRUE(std::equal(b.begin(), b.end(), c.written.begin() + 272));
  EXPECT_EQ(socket_.BytesPending(), 0u);

  // Without a connection nothing is sent, and nothing waits for a later one.
  socket_.Close();
  EXPECT_FALSE(socket_.SendData(a));
  Connected();
  EXPECT_TRUE(net_.Last().written.empty());
}

TEST_F(SocketControlTest, AnAttemptThatNeitherConnectsNorFailsEndsAtTheTimeLimit) {
  socket_.RemoteHost = "10.0.0.5";
  socket_.RemotePort = 8000;
  socket_.Connect();
  // One millisecond short of the limit the attempt must still be open; the next one ends it, with
  // a single error event and the connection shut down.
  Advance(socket_.ConnectTimeoutMs - 1);
  platform::DoEvents();
  EXPECT_EQ(socket_.State(), platform::sckConnecting);
  Advance(1);
  platform::DoEvents();
  EXPECT_EQ(socket_.State(), platform::sckError);
  EXPECT_EQ(events_, (std::vector<std::string>{"error"}));
  EXPECT_TRUE(net_.Last().shutdown);
}

TEST_F(SocketControlTest, ARefusedAttemptOrABadPortEndsInError) {
  // 8000 is a valid port that the fake refuses; 0, 65536 and -1 lie outside 1 to 65535 and fail
  // without any refusal. The same control is used again straight from the error state, with no
  // Close between rounds.
  for (long port : {8000L, 0L, 65536L, -1L}) {
    events_.clear();
    socket_.RemoteHost = "10.0.0.5";
    socket_.RemotePort = port;
    socket_.Connect();
    if (port == 8000) net_.Last().Refuse();
    platform::DoEvents();
    EXPECT_EQ(socket_.State(), platform::sckError) << port;
    EXPECT_EQ(events_, (std::vector<std::string>{"error"})) << port;
  }
}

// A listening socket on a free loopback port, accepted and driven by the test itself.
class LoopbackListener {
 public:
  LoopbackListener() {
    fd_ = BindLoopback(SOCK_STREAM, port_);
    // Listening from construction on lets the system complete a connection before Accept is
    // called, so a test can first pump until connected and accept afterwards.
    listen(fd_, 4);
  }
  ~LoopbackListener() {
    if (peer_ >= 0) close(peer_);
    close(fd_);
  }
  int port() const { return port_; }
  int Accept() {
    pollfd p{fd_, POLLIN, 0};
    // Waits at most two seconds; if nobody connects, the result is -1. The listener keeps
    // ownership of the descriptor it returns.
    if (poll(&p, 1, 2000) == 1) peer_ = accept(fd_, nullptr, nullptr);
    return peer_;
  }
  void ClosePeer() {
    close(peer_);
    // Marks the peer as gone, so the destructor does not close the same descriptor number twice.
    peer_ = -1;
  }

 private:
  int fd_ = -1;
  int peer_ = -1;
  int port_ = 0;
};

// Pumps until the condition holds, waiting on the sockets between pumps (bounded).
template <class Condition>
bool PumpUntil(Condition done) {
  // The condition runs up to twice a round and once more at the end, so it must have no side
  // effects. Polling no descriptors is a plain 1 ms sleep, which bounds the wait at roughly two
  // seconds plus the pumps.
  for (int i = 0; i < 2000 && !done(); ++i) {
    platform::DoEvents();
    if (!done()) poll(nullptr, 0, 1);
  }
  return done();
}

TEST(SocketControlLoopbackTest, ConnectsByNameSendsReceivesAndSeesThePeerClose) {
  LoopbackListener listener;
  Winsock socket;
  std::vector<std::uint8_t> got;
  bool closed = false;
  socket.DataArrival = [&](long) {
    // Bytes may come in several arrivals, so each one is appended.
    auto bytes = socket.GetData();
    got.insert(got.end(), bytes.begin(), bytes.end());
  };
  socket.CloseEvent = [&] { closed = true; };
  socket.RemoteHost = "localhost";
  socket.RemotePort = listener.port();
  socket.Connect();
  ASSERT_TRUE(PumpUntil([&] { return socket.State() == platform::sckConnected; }));
  const int peer = listener.Accept();
  ASSERT_GE(peer, 0);

  std::vector<std::uint8_t> block(272);
  // Values wrap after 255, so byte 256 is 0 again and the last is 15; lost or shifted bytes show
  // up in the comparison.
  for (std::size_t k = 0; k < block.size(); ++k) block[k] = static_cast<std::uint8_t>(k);
  ASSERT_TRUE(socket.SendData(block));
  std::vector<std::uint8_t> in(272);
  std::size_t have = 0;
  // A stream may hand over the block in pieces. A read of 0 means the other side closed, and the
  // assertion then stops the loop.
  while (have < in.size()) {
    pollfd p{peer, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 2000), 1);
    const ssize_t n = read(peer, in.data() + have, in.size() - have);
    ASSERT_GT(n, 0);
    have += static_cast<std::size_t>(n);
  }
  EXPECT_EQ(in, block);

  ASSERT_EQ(write(peer, "abc", 3), 3);
  // Closed right behind the write: the three bytes must have been delivered by the time the close
  // event comes.
  listener.ClosePeer();
  ASSERT_TRUE(PumpUntil([&] { return closed; }));
  EXPECT_EQ(got, (std::vector<std::uint8_t>{'a', 'b', 'c'}));
  EXPECT_EQ(socket.State(), platform::sckClosing);
}

TEST(SocketControlLoopbackTest, AnIdleWaitWakesWhenTheSocketHasData) {
  LoopbackListener listener;
  Winsock socket;
  socket.RemoteHost = "127.0.0.1";
  socket.RemotePort = listener.port();
  socket.Connect();
  ASSERT_TRUE(PumpUntil([&] { return socket.State() == platform::sckConnected; }));
  const int peer = listener.Accept();
  ASSERT_GE(peer, 0);
  platform::Timer far(60'000);  // the next deadline lies far ahead
  far.SetEnabled(true);
  ASSERT_EQ(write(peer, "x", 1), 1);
  // Real time, as this test has no virtual clock. Five seconds is far below both the 30 s wait and
  // the 60 s timer, so neither running out can pass for a wake-up.
  const auto start = std::chrono::steady_clock::now();
  platform::IdleWait(30'000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  platform::DoEvents();
  EXPECT_EQ(socket.BytesReceived(), 1u);
}

TEST(SocketControlLoopbackTest, ARefusedConnectionEndsInError) {
  int port = 0;
  {
    // The end of this block closes the listener, and only the port number is kept.
    LoopbackListener listener;  // a port that was free a moment ago and now has no listener
    port = listener.port();
  }
  Winsock socket;
  socket.RemoteHost = "127.0.0.1";
  socket.RemotePort = port;
  socket.Connect();
  EXPECT_TRUE(PumpUntil([&] { return socket.State() == platform::sckError; }));
}

}  // namespace
