// A server that accepts and never answers, and one that closes at once, directly and through
// dante-server: the client ends its wait within the limit and returns to the lobby. zekal8-server
// runs as its own process; the session runs here on the virtual clock over real sockets, each
// pump followed by a millisecond of real waiting so that the server's doings arrive in order.
#include <poll.h>

#include "common/dante_proxy.h"
#include "common/session_fixture.h"
#include "session/command_line.h"
#include "session/connection.h"
#include "session/login_message.h"
#include "tools/child_process.h"

namespace {

class FaultServerTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    platform::SetSocketTransportFactory({});  // real TCP
  }
  // Starts the server with its fault; its port, or "" when it did not start.
  std::string StartServer(const char* fault) {
    if (!server_.Start(ZK_SERVER_PROGRAM, {"--port", "0", fault})) return "";
    const auto port = server_.ReadLine();
    return port ? *port : "";
  }
  // Connects as the start-up does and runs the session until the client is back at the lobby;
  // the virtual time that took, or -1 after 30 virtual seconds.
  platform::Millis TimeToLobby(const std::string& port, int proxyPort) {
    AccountName = "player1";
    LoginKey = "key";
    ServerHost = "127.0.0.1";
    ServerPort = std::stoi(port);
    if (proxyPort != 0) {
      ProxyType = 5;
      ProxyHost = "127.0.0.1";
      ProxyPort = proxyPort;
    }
    BuildLoginMsg();
    // Real waiting inside the session's own waits too (the proxy's connection is awaited inside
    // StartConnection).
    const platform::EventSourceId breathe =
        platform::AddEventSource(platform::EventSourceKind::Input, [] { poll(nullptr, 0, 1); });
    const platform::Millis start = platform::NowMs();
    StartConnection();
    platform::Millis took = -1;
    while (platform::NowMs() - start < 30'000) {
      if (!lobby_.commands.empty()) {
        took = platform::NowMs() - start;
        break;
      }
      Advance(10);
      Pump();
    }
    platform::RemoveEventSource(breathe);
    return took;
  }

  ChildProcess server_;
};

TEST_F(FaultServerTest, AServerThatNeverAnswersIsGivenUpAfterTenSeconds) {
  const std::string port = StartServer("--never-answer");
  ASSERT_FALSE(port.empty());
  const platform::Millis took = TimeToLobby(port, 0);
  EXPECT_GE(took, ConnectTimeLimitMs);
  EXPECT_LE(took, ConnectTimeLimitMs + 500);
  EXPECT_EQ(lobby_.notices, (std::vector<std::int32_t>{22, 771}));
  EXPECT_EQ(lobby_.commands, (std::vector<std::int32_t>{platform::kScRestore}));
  EXPECT_EQ(Winsock1().State(), platform::sckClosed);
}

TEST_F(FaultServerTest, AServerThatClosesAtOnceSendsTheClientBackAtOnce) {
  const std::string port = StartServer("--close-at-once");
  ASSERT_FALSE(port.empty());
  const platform::Millis took = TimeToLobby(port, 0);
  EXPECT_GE(took, 0);
  EXPECT_LT(took, 2000);
  EXPECT_EQ(lobby_.commands, (std::vector<std::int32_t>{platform::kScRestore}));
}

TEST_F(FaultServerTest, ThroughDanteBothFaultsEndTheWaitWithinTheLimit) {
  DanteProxy proxy("none");
  if (!proxy.running()) GTEST_SKIP() << "dante-server (danted) could not be started here";
  for (const char* fault : {"--never-answer", "--close-at-once"}) {
    ResetSessionState();
    ReleaseMainForm();
    lobby_.commands.clear();
    ChildProcess server;
    ASSERT_TRUE(server.Start(ZK_SERVER_PROGRAM, {"--port", "0", fault}));
    const auto port = server.ReadLine();
    ASSERT_TRUE(port);
    const platform::Millis took = TimeToLobby(*port, proxy.port());
    EXPECT_GE(took, 0) << fault;
    EXPECT_LE(took, ConnectTimeLimitMs + 500) << fault;
    EXPECT_EQ(lobby_.commands, (std::vector<std::int32_t>{platform::kScRestore})) << fault;
  }
}

}  // namespace
