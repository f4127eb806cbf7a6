// Connecting: the direct login with its notices, the time limit of every wait, one attempt at a
// time, and the SOCKS5 handshake byte by byte against a scripted proxy.
#include "session/connection.h"

#include "common/session_fixture.h"
#include "session/command_line.h"
#include "session/login_message.h"
#include "session/message_types.h"
#include "session/recv_ring.h"
#include "session/session_reset.h"
#include "session/socks5_proxy.h"
#include "shared/game_state.h"
#include "shared/game_states.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class ConnectionTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    FreshSession();
  }
  // The session at its start values, with the command line's account and server.
  void FreshSession() {
    ResetSessionState();
    ReleaseMainForm();
    AccountName = "player1";
    LoginKey = "key";
    ServerHost = "10.0.0.5";
    ServerPort = 8000;
    BuildLoginMsg();
  }
  void TearDown() override {
    if (acceptor_ != 0) platform::RemoveEventSource(acceptor_);
    SessionTest::TearDown();
  }
  // The far side accepts every connection as soon as it is asked (as a listening server does).
  void AcceptConnections() {
    if (acceptor_ != 0) return;
    acceptor_ = platform::AddEventSource(platform::EventSourceKind::Input, [this] {
      if (net_.Count() > 0 && !net_.Last().shutdown) net_.Last().Accept();
    });
  }
  void UseProxy(const std::string& user = "", const std::string& password = "") {
    ProxyType = 5;
    ProxyHost = "127.0.0.1";
    ProxyPort = 1080;
    ProxyUser = user;
    ProxyPassword = password;
  }
  // Runs the session until the client is back at the lobby or `limit` ms have passed; the time
  // it took, or -1.
  platform::Millis TimeToLobby(platform::Millis limit) {
    const platform::Millis start = platform::NowMs();
    while (platform::NowMs() - start < limit) {
      if (!lobby_.commands.empty()) return platform::NowMs() - start;
      RunFor(10);
    }
    return lobby_.commands.empty() ? -1 : platform::NowMs() - start;
  }
  // Delivers the bytes as one arrival and lets the socket's event run.
  void Reply(const Bytes& bytes) {
    net_.Last().Deliver(bytes);
    Pump();
  }
  Bytes Written() { return net_.Last().TakeWritten(); }

  platform::EventSourceId acceptor_ = 0;
};

TEST_F(ConnectionTest, ADirectLoginPosts22ThenConnectsPosts771AndSendsTheLoginFirst) {
  AcceptConnections();
  StartConnection();
  EXPECT_TRUE(MainForm().TimerBong.Enabled());
  EXPECT_EQ(Winsock1().RemoteHost, "10.0.0.5");
  EXPECT_EQ(Winsock1().RemotePort, 8000);
  RunFor(300);
  EXPECT_EQ(lobby_.notices, (std::vector<std::int32_t>{22, 771}));
  const Bytes login = Written();
  ASSERT_EQ(login.size(), 272u);
  EXPECT_TRUE(std::equal(login.begin(), login.end(), LoginMsg.Bytes.begin()));
  EXPECT_EQ(LoginPending, 0);
  EXPECT_NE(WatchConnection, 0);

  GameMessage reply = ServerBlock(MsgLoginReply, 0, 1);
  Reply(Bytes(reply.Bytes.begin(), reply.Bytes.end()));
  RunFor(200);
  EXPECT_EQ(GameMode, GameModePractice);
  EXPECT_EQ(GameState, StateNewRack);
  EXPECT_EQ(ConnectDeadline, 0);
  RunFor(20'000);  // the answered attempt has no time limit any more
  EXPECT_TRUE(lobby_.commands.empty());
  EXPECT_EQ(Winsock1().State(), platform::sckConnected);
}

TEST_F(ConnectionTest, EveryWaitForAConnectionEndsWithinTheLimitAndReturnsToTheLobby) {
  struct Case {
    const char* name;
    bool proxy;
    const char* server;  // what the far side does: "silent" (never connects), "refuses",
                         // "mute" (accepts, never answers), "closes" (accepts and closes)
    platform::Millis atLeast, atMost;
  };
  const Case cases[] = {
      {"direct, never connects", false, "silent", 10'000, 10'200},
      {"direct, refused", false, "refuses", 0, 500},
      {"direct, accepts and never answers", false, "mute", 10'000, 10'200},
      {"direct, accepts and closes at once", false, "closes", 0, 500},
      {"proxy, never connects", true, "silent", 10'000, 10'200},
      {"proxy, accepts and never answers", true, "mute", 10'000, 10'200},
      {"proxy, accepts and closes at once", true, "closes", 0, 500},
  };
  for (const Case& c : cases) {
    FreshSession();
    lobby_.commands.clear();
    if (c.proxy) UseProxy();
    const std::string server = c.server;
    const platform::EventSourceId far = platform::AddEventSource(platform::EventSourceKind::Input, [&] {
      if (net_.Count() == 0 || net_.Last().shutdown) return;
      FakeConnection& f = net_.Last();
      if (server == "refuses") f.Refuse();
      if (server == "mute") f.Accept();
      if (server == "closes" && f.progress == platform::ConnectProgress::Pending) {
        f.Accept();
      } else if (server == "closes") {
        f.peerClosed = true;
      }
    });
    const platform::Millis start = platform::NowMs();
    StartConnection();  // the proxy's wait runs inside
    const platform::Millis took = (platform::NowMs() - start) + TimeToLobby(15'000);
    platform::RemoveEventSource(far);
    EXPECT_FALSE(lobby_.commands.empty()) << c.name;
    EXPECT_GE(took, c.atLeast) << c.name;
    EXPECT_LE(took, c.atMost) << c.name;
    EXPECT_EQ(Winsock1().State(), platform::sckClosed) << c.name;
    EXPECT_EQ(ConnectDeadline, 0) << c.name;
  }
}

TEST_F(ConnectionTest, WithoutALobbyWindowALostAttemptEndsTheProgram) {
  lobby_.present = false;
  StartConnection();
  EXPECT_THROW(RunFor(11'000), platform::ProgramEnded);
}

TEST_F(ConnectionTest, AReconnectRequestDuringAnAttemptInProgressDoesNotStartAnother) {
  InGame = -1;
  SendReconnectRequest(LoginMsg);
  EXPECT_EQ(net_.Count(), 1);
  EXPECT_EQ(LoginMsg.MsgType(), MsgReconnect);
  SendReconnectRequest(LoginMsg);  // still connecting
  EXPECT_EQ(net_.Count(), 1);
  EXPECT_TRUE(Logged("still in progress"));
  net_.Last().Accept();
  Pump();
  EXPECT_EQ(Winsock1().State(), platform::sckConnected);

  // Through the proxy: a request while the proxy's connection is awaited starts nothing either.
  FreshSession();
  UseProxy();
  InGame = -1;
  int nested = 0;
  const platform::EventSourceId again = platform::AddEventSource(platform::EventSourceKind::Input, [&] {
    if (nested++ == 0) SendReconnectRequest(LoginMsg);
    if (nested == 3) net_.Last().Accept();
  });
  SendReconnectRequest(LoginMsg);
  platform::RemoveEventSource(again);
  EXPECT_EQ(net_.Count(), 2);  // one before the reset, one now
  EXPECT_EQ(ProxyStep, 2);
  EXPECT_EQ(Written(), (Bytes{5, 2, 0, 2}));
}

class Socks5Test : public ConnectionTest {
 protected:
  // The proxy's connection stands and its greeting has been read.
  void Greeted(const std::string& user = "", const std::string& password = "") {
    UseProxy(user, password);
    AcceptConnections();
    StartConnection();
    ASSERT_EQ(Winsock1().State(), platform::sckConnected);
    EXPECT_EQ(net_.Last().host, "127.0.0.1");
    EXPECT_EQ(net_.Last().port, 1080);
    ASSERT_EQ(Written(), (Bytes{5, 2, 0, 2}));
    EXPECT_EQ(ProxyDone, 0);
    EXPECT_FALSE(MainForm().TimerBong.Enabled());
  }
  const Bytes kConnectRequest = {5, 1, 0, 1, 0x0A, 0x00, 0x00, 0x05, 0x1F, 0x40};
  const Bytes kConnectReply = {5, 0, 0, 1, 127, 0, 0, 1, 0x04, 0x38};
};

TEST_F(Socks5Test, WithoutAuthenticationTheConnectRequestFollowsTheGreetingsReply) {
  Greeted();
  Reply({5, 0});
  EXPECT_EQ(Written(), kConnectRequest);
  Reply(kConnectReply);
  EXPECT_NE(ProxyDone, 0);
  EXPECT_EQ(lobby_.notices, (std::vector<std::int32_t>{771}));
  EXPECT_EQ(Sysmsg(0), "连接代理服务器成功！");
  const Bytes login = Written();
  ASSERT_EQ(login.size(), 272u);
  EXPECT_EQ(login[3], MsgLogin);
  EXPECT_TRUE(MainForm().TimerBong.Enabled());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Socks5Test, WithUserAndPasswordTheRecordFollowsTheProxysChoice) {
  Greeted("us", "pwd");
  Reply({5, 2});
  EXPECT_EQ(Written(), (Bytes{1, 2, 'u', 's', 3, 'p', 'w', 'd'}));
  Reply({1, 0});
  EXPECT_EQ(Written(), kConnectRequest);
  Reply(kConnectReply);
  EXPECT_NE(ProxyDone, 0);
}

TEST_F(Socks5Test, RepliesInPiecesAreReadUntilCompleteAndTheGameStreamAfterThemIsKept) {
  Greeted();
  Reply({5});
  EXPECT_TRUE(Written().empty());
  Reply({0});
  EXPECT_EQ(Written(), kConnectRequest);
  // A name-type reply, byte by byte; the last piece carries the start of the game stream.
  const Bytes reply = {5, 0, 0, 3, 4, 'h', 'o', 's', 't', 0x1F, 0x40};
  for (std::size_t k = 0; k + 1 < reply.size(); ++k) {
    Reply({reply[k]});
    EXPECT_EQ(ProxyDone, 0) << k;
  }
  GameMessage first = ServerBlock(MsgLoginReply, 0, 1);
  Bytes last = {reply.back()};
  last.insert(last.end(), first.Bytes.begin(), first.Bytes.begin() + 100);
  Reply(last);
  ASSERT_NE(ProxyDone, 0);
  ASSERT_EQ(RingBytesHeld(RecvRingRead, RecvRingWrite), 100);
  EXPECT_TRUE(std::equal(first.Bytes.begin(), first.Bytes.begin() + 100, RecvRing.begin()));
  // The rest of the block arrives as game data and completes it.
  Reply(Bytes(first.Bytes.begin() + 100, first.Bytes.end()));
  RunFor(200);
  EXPECT_EQ(GameMode, GameModePractice);

  // An IPv6 reply is 22 bytes long.
  FreshSession();
  Greeted();
  Reply({5, 0});
  Written();
  Bytes v6 = {5, 0, 0, 4};
  v6.resize(21, 0);
  Reply(v6);
  EXPECT_EQ(ProxyDone, 0);
  Reply({0});
  EXPECT_NE(ProxyDone, 0);
}

TEST_F(Socks5Test, ARefusalAtAnyStepShowsItsMessageAndClosesTheSocket) {
  struct Case {
    std::vector<Bytes> replies;
    const char* text;
  };
  const Case cases[] = {
      {{{5, 0xFF}}, "请求代理失败！"},
      {{{4, 0}}, "请求代理失败！"},
      {{{5, 2}, {1, 1}}, "代理服务器用户验证失败！"},
      {{{5, 2}, {2, 0}}, "代理服务器用户验证失败！"},
      {{{5, 0}, {5, 1}}, "通过代理连接主站失败！"},
      {{{5, 0}, {5, 0, 0, 7}}, "通过代理连接主站失败！"},
      {{{5, 0}, Bytes(1500, 5)}, "通过代理连接主站失败！"},  // a flood is a failed handshake
      {{Bytes(1024, 5)}, "请求代理失败！"},
  };
  for (const Case& c : cases) {
    FreshSession();
    boxes_.clear();
    lobby_.notices.clear();
    Greeted("u", "p");
    for (const Bytes& r : c.replies) Reply(r);
    EXPECT_EQ(boxes_, (std::vector<std::string>{c.text}));
    EXPECT_EQ(Winsock1().State(), platform::sckClosed);
    EXPECT_EQ(ProxyDone, 0);
    EXPECT_TRUE(lobby_.notices.empty());
    EXPECT_EQ(ConnectDeadline, 0);
    RunFor(11'000);  // a refused handshake leaves the client idle, with no time limit running
    EXPECT_TRUE(lobby_.commands.empty());
  }
}

TEST_F(Socks5Test, FieldsTheHandshakeCannotCarryAreRefusedWithTheStepsMessage) {
  // A user name longer than 255 bytes.
  Greeted(std::string(256, 'u'), "p");
  Reply({5, 2});
  EXPECT_TRUE(Written().empty());
  EXPECT_EQ(boxes_, (std::vector<std::string>{"代理服务器用户验证失败！"}));

  // A server address that is not IPv4, and a server port that is no port.
  for (auto [host, port] : {std::pair<std::string, int>{"game.example", 8000}, {"::1", 8000}, {"10.0.0.5", NotANumber},
                            {"10.0.0.5", 70000}, {"10.0.0.256", 8000}}) {
    FreshSession();
    boxes_.clear();
    Greeted();
    ServerHost = host;
    ServerPort = port;
    Reply({5, 0});
    EXPECT_TRUE(Written().empty()) << host;
    EXPECT_EQ(boxes_, (std::vector<std::string>{"通过代理连接主站失败！"})) << host;
  }

  // A proxy port that is no port: nothing connects.
  FreshSession();
  boxes_.clear();
  UseProxy();
  ProxyPort = NotANumber;
  const int before = net_.Count();
  StartConnection();
  EXPECT_EQ(net_.Count(), before);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"请求代理失败！"}));
}

}  // namespace
