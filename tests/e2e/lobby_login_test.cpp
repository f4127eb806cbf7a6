// A client started by zekal8-lobby logs in to zekal8-server, directly and through dante-server,
// and reaches its practice table with both players' cards filled; the lobby window receives the
// notices 22, 771, 771 for the direct login and 771, 771 through the proxy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/dante_proxy.h"
#include "tools/child_process.h"

namespace {

class LobbyLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (scripts/test runs Xvfb)";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(server_.Start(ZK_SERVER_PROGRAM, {"--port", "0", "--seat-robot"}));
    const auto port = server_.ReadLine();
    ASSERT_TRUE(port);
    serverPort_ = *port;
  }

  // Starts the lobby with the client and the options; the lines it printed once the client
  // ended (notices, the client's own report, "client ended ...").
  std::vector<std::string> RunLobby(std::vector<std::string> options) {
    options.insert(options.begin(), {"--client", ZK_SESSION_CLIENT, "--account", "player1", "--key", "Key-4t2w",
                                     "--host", "127.0.0.1", "--port", serverPort_, "--location", "北京"});
    ChildProcess lobby;
    EXPECT_TRUE(lobby.Start(ZK_LOBBY_PROGRAM, options));
    std::vector<std::string> lines;
    while (auto line = lobby.ReadLine(20000)) {
      lines.push_back(*line);
      if (line->rfind("client ended", 0) == 0) break;
    }
    output_ = lobby.Output() + lobby.Errors();
    return lines;
  }
  static std::vector<std::string> Notices(const std::vector<std::string>& lines) {
    std::vector<std::string> notices;
    for (const std::string& l : lines) {
      if (l.rfind("notice ", 0) == 0) notices.push_back(l);
    }
    return notices;
  }
  static std::string Report(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& l : lines) {
      if (l.rfind(prefix, 0) == 0) return l;
    }
    return "";
  }
  void ExpectPracticeTable(const std::vector<std::string>& lines) {
    const std::string table = Report(lines, "practice table: ");
    ASSERT_FALSE(table.empty()) << output_;
    EXPECT_EQ(table.substr(0, 41), "practice table: mode 1 state 11; cards: [") << table;
    const std::size_t slash = table.find(" / ");
    ASSERT_NE(slash, std::string::npos);
    EXPECT_GT(slash, 41u) << table;                       // the own card has a nickname
    EXPECT_GT(table.size(), slash + 3 + 3) << table;      // and so has the other player's
    EXPECT_EQ(Report(lines, "client ended"), "client ended 0");
    // The login key and the proxy password were blanked in the client's argument vector, and
    // neither reached any line.
    const std::string own = Report(lines, "command line now: ");
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.find('$'), std::string::npos) << "the argument holding the secrets is blanked whole";
    for (const char* secret : {"Key-4t2w", "Pw-proxy9"}) {
      EXPECT_EQ(own.find(secret), std::string::npos);
      EXPECT_EQ(output_.find(secret), std::string::npos);
    }
  }

  ChildProcess server_;
  std::string serverPort_;
  std::string output_;
};

TEST_F(LobbyLoginTest, ADirectLoginReachesThePracticeTableWithBothCards) {
  const auto lines = RunLobby({});
  ExpectPracticeTable(lines);
  EXPECT_EQ(Notices(lines), (std::vector<std::string>{"notice 22 0 0", "notice 771 0 0", "notice 771 0 0"}));
}

TEST_F(LobbyLoginTest, ALoginThroughDanteReachesThePracticeTableWithBothCards) {
  DanteProxy proxy("none");
  if (!proxy.running()) GTEST_SKIP() << "dante-server (danted) could not be started here";
  const auto lines = RunLobby({"--proxy-type", "5", "--proxy-host", "127.0.0.1", "--proxy-port",
                               std::to_string(proxy.port()), "--proxy-user", "nobody", "--proxy-password", "Pw-proxy9"});
  ExpectPracticeTable(lines);
  EXPECT_EQ(Notices(lines), (std::vector<std::string>{"notice 771 0 0", "notice 771 0 0"}));
}

TEST_F(LobbyLoginTest, ALoginThroughDanteWithUserAndPasswordReachesThePracticeTable) {
  SystemUser user;
  if (!user.ok()) GTEST_SKIP() << "dante's username method checks system users; making one needs root";
  DanteProxy proxy("username");
  if (!proxy.running()) GTEST_SKIP() << "dante-server (danted) could not be started here";
  const auto lines = RunLobby({"--proxy-type", "5", "--proxy-host", "127.0.0.1", "--proxy-port",
                               std::to_string(proxy.port()), "--proxy-user", user.name(), "--proxy-password",
                               user.password()});
  const std::string table = Report(lines, "practice table: ");
  EXPECT_FALSE(table.empty()) << output_;
  EXPECT_EQ(Notices(lines), (std::vector<std::string>{"notice 771 0 0", "notice 771 0 0"}));
  EXPECT_EQ(output_.find(user.password()), std::string::npos);
}

}  // namespace
