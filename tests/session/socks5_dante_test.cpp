// The SOCKS5 handshake through a real proxy, Debian's dante-server, to a small game server of
// the test's own, without and with user and password. Real sockets and the real clock: each
// run takes a fraction of a second.
#include <fcntl.h>

#include <gtest/gtest.h>

#include "common/dante_proxy.h"
#include "common/loopback_port.h"
#include "common/session_reset_state.h"
#include "common/ui_driver.h"
#include "platform/events/clock.h"
#include "platform/events/event_pump.h"
#include "platform/events/program_end.h"
#include "platform/os/message_box.h"
#include "session/command_line.h"
#include "session/connection.h"
#include "session/login_message.h"
#include "session/message_types.h"
#include "session/session_log.h"
#include "shared/game_state.h"
#include "shared/game_states.h"

namespace {

// Accepts one client, reads its first block and answers it with an accepted login.
class LoginServer {
 public:
  // Binding sets port_, which the test then hands to the client. The event source's callback holds
  // this object's address, so the server has to stay where it was built until its destructor runs.
  LoginServer() {
    fd_ = BindLoopback(SOCK_STREAM | SOCK_NONBLOCK, port_);
    listen(fd_, 4);
    source_ = platform::AddEventSource(platform::EventSourceKind::Input, [this] { Serve(); });
  }
  ~LoginServer() {
    // The source goes first, so that no later event can call Serve on closed descriptors or a
    // destroyed object.
    platform::RemoveEventSource(source_);
    if (peer_ >= 0) close(peer_);
    close(fd_);
  }
  int port() const { return port_; }
  const std::vector<std::uint8_t>& received() const { return in_; }

 private:
  // Runs inside the DoEvents calls of LoginThrough, on the same thread as the client, so it must
  // not block: with no client or no bytes yet it returns and carries on at a later event.
  void Serve() {
    if (peer_ < 0) peer_ = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK);
    if (peer_ < 0) return;
    std::uint8_t buffer[512];
    const ssize_t n = read(peer_, buffer, sizeof buffer);
    if (n > 0) in_.insert(in_.end(), buffer, buffer + n);
    // The stream may deliver the 272-byte block in pieces, say 200 and 72 bytes, so the pieces add
    // up in in_ first; answered_ keeps later bytes from bringing a second reply.
    if (!answered_ && in_.size() >= 272) {
      answered_ = true;
      GameMessage reply;
      reply.MsgType() = MsgLoginReply;
      reply.FlagByte() = 1;
      [[maybe_unused]] const ssize_t w = write(peer_, reply.Bytes.data(), reply.Bytes.size());
    }
  }
  int fd_ = -1;
  int peer_ = -1;
  int port_ = 0;
  bool answered_ = false;
  std::vector<std::uint8_t> in_;
  platform::EventSourceId source_ = 0;
};

class DanteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::StartOffscreen();
    platform::ThrowOnEndProgram();
    ResetSessionState();
    ReleaseMainForm();
    LoadSeatControls();
    // Each message box is recorded and answered with OK instead of waiting for a user;
    // LoginThrough also reads boxes_ as its sign of failure.
    platform::SetMessageBoxHook([this](const std::string& prompt, const std::string&) {
      boxes_.push_back(prompt);
      return platform::vbOK;
    });
    SetSessionLogSink([](const std::string&) {});
  }
  void TearDown() override {
    SetSessionLogSink({});
    // The hook points into this fixture, so it is taken out before the fixture is destroyed.
    platform::SetMessageBoxHook({});
    ReleaseMainForm();
    ResetSessionState();
    platform::SetEndProgramHandler({});
  }
  // Logs in through the proxy; true once the practice table stands (at most 5 s).
  bool LoginThrough(const DanteProxy& proxy, const LoginServer& server, const std::string& user,
                    const std::string& password) {
    AccountName = "player1";
    LoginKey = "key-1";
    ServerHost = "127.0.0.1";
    ServerPort = server.port();
    ProxyType = 5;
    ProxyHost = "127.0.0.1";
    ProxyPort = proxy.port();
    ProxyUser = user;
    ProxyPassword = password;
    BuildLoginMsg();
    StartConnection();
    const platform::Millis start = platform::NowMs();
    // DoEvents drives both ends of the login. A success, a message box or five seconds end the
    // wait. GameMode and boxes_ are not cleared here: left in practice mode by an earlier login,
    // the loop would end at once and report success.
    while (GameMode != GameModePractice && boxes_.empty() && platform::NowMs() - start < 5000) {
      platform::DoEvents();
      platform::IdleWait(5);
    }
    return GameMode == GameModePractice;
  }

  FakeLobby lobby_;
  std::vector<std::string> boxes_;
};

TEST_F(DanteTest, LogsInThroughTheProxyWithoutAuthentication) {
  DanteProxy proxy("none");
  if (!proxy.running()) GTEST_SKIP() << "dante-server (danted) could not be started here";
  LoginServer server;
  ASSERT_TRUE(LoginThrough(proxy, server, "", "")) << proxy.Log();
  EXPECT_EQ(lobby_.notices, (std::vector<std::int32_t>{771, 771}));
  // The three-iterator std::equal below reads as many bytes as LoginMsg holds, so the length is
  // settled first. Equality from byte 0 also shows that no handshake bytes reached the game
  // server.
  ASSERT_GE(server.received().size(), 272u);
  EXPECT_TRUE(std::equal(LoginMsg.Bytes.begin(), LoginMsg.Bytes.end(), server.received().begin()));
  EXPECT_EQ(GameState, StateNewRack);
}

TEST_F(DanteTest, LogsInThroughTheProxyWithUserAndPasswordAndIsRefusedAWrongPassword) {
  SystemUser user;
  if (!user.ok()) GTEST_SKIP() << "dante's username method checks system users; making one needs root";
  DanteProxy proxy("username");
  if (!proxy.running()) GTEST_SKIP() << "dante-server (danted) could not be started here";
  {
    LoginServer server;
    ASSERT_TRUE(LoginThrough(proxy, server, user.name(), user.password())) << proxy.Log();
    EXPECT_EQ(lobby_.notices, (std::vector<std::int32_t>{771, 771}));
  }
  // The first login left practice mode on and two notices recorded; both would spoil the checks of
  // the refused login.
  ResetSessionState();
  ReleaseMainForm();
  lobby_.notices.clear();
  LoginServer server;
  EXPECT_FALSE(LoginThrough(proxy, server, user.name(), "wrong"));
  // boxes_ was not emptied between the logins, so this also shows that the accepted one raised no
  // box.
  EXPECT_EQ(boxes_, (std::vector<std::string>{"代理服务器用户验证失败！"}));
  EXPECT_TRUE(lobby_.notices.empty());
}

}  // namespace
