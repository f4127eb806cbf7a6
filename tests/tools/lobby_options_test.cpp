// The lobby's options and the command line it writes for the client, field by field.
#include "lobby_options.h"

#include <gtest/gtest.h>

namespace {

// Parses and builds; the error when either fails.
std::string LineFor(const std::vector<std::string>& args, bool& ok) {
  LobbyOptions options;
  std::string error, line;
  std::vector<std::size_t> secrets;
  // The && stops at the first failure, so the builder sees only options that parsed, and error
  // keeps the message of whichever step refused. The secret positions are collected because the
  // parser needs somewhere to put them; the helper drops them.
  ok = ParseLobbyOptions(args, options, error, secrets) && BuildClientCommandLine(options, line, error);
  // The same return carries a line or an error message, so a caller must look at ok to know which
  // it got.
  return ok ? line : error;
}

TEST(LobbyOptionsTest, TheCommandLineHasTenFieldsEachEndedByADollar) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* line;
  } cases[] = {
      {"defaults", {"--account", "alice", "--key", "k1", "--port", "4000"}, "alice$k1$127.0.0.1$4000$$0$$0$$$"},
      {"blanks inside fields",
       {"--account", "a b", "--key", " k y ", "--host", "10.0.0.5", "--port", "8000", "--location", "上海 浦东"},
       "a b$ k y $10.0.0.5$8000$上海 浦东$0$$0$$$"},
      {"a proxy with user and password",
       {"--account", "a", "--key", "k", "--port", "8000", "--proxy-type", "5", "--proxy-host", "127.0.0.1",
        "--proxy-port", "1080", "--proxy-user", "u s", "--proxy-password", "p w"},
       "a$k$127.0.0.1$8000$$5$127.0.0.1$1080$u s$p w$"},
      {"a proxy without user and password",
       {"--account", "a", "--key", "k", "--port", "8000", "--proxy-type", "5", "--proxy-host", "127.0.0.1",
        "--proxy-port", "1080"},
       "a$k$127.0.0.1$8000$$5$127.0.0.1$1080$$$"},
      {"numbers in plain decimal", {"--port", "08000", "--proxy-port", "0001"}, "$$127.0.0.1$8000$$0$$1$$$"},
      {"watching: five fields and the proxy type without its dollar",
       {"--account", "w", "--key", "k", "--port", "4000", "--location", "北京", "--watch"},
       "w$k$127.0.0.1$4000$北京$0"},
  };
  for (const auto& c : cases) {
    bool ok = false;
    // When a row is refused, the mismatch printed here shows the error message in place of the
    // line.
    EXPECT_EQ(LineFor(c.args, ok), c.line) << c.name;
    EXPECT_TRUE(ok) << c.name;
  }
}

TEST(LobbyOptionsTest, AValueThatWouldBreakTheFieldsIsRefusedWithoutShowingIt) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--account", "a$b", "--port", "1"}, "--account must not hold \"$\""},
      {{"--key", "se$cret", "--port", "1"}, "--key must not hold \"$\""},
      {{"--host", "1.2.3.4$", "--port", "1"}, "--host must not hold \"$\""},
      {{"--location", "$", "--port", "1"}, "--location must not hold \"$\""},
      {{"--proxy-host", "h$", "--port", "1"}, "--proxy-host must not hold \"$\""},
      {{"--proxy-user", "u$", "--port", "1"}, "--proxy-user must not hold \"$\""},
      {{"--proxy-password", "pa$$word", "--port", "1"}, "--proxy-password must not hold \"$\""},
      {{"--port", "70000"}, "--port takes a port number"},
      {{"--port", ""}, "--port takes a port number"},
      {{"--port", "-1"}, "--port takes a port number"},
      {{"--port", "4000x"}, "--port takes a port number"},
      {{"--port", "1", "--proxy-type", "five"}, "--proxy-type takes a whole number"},
      {{"--port", "1", "--proxy-type", "40000"}, "--proxy-type takes a whole number"},
      {{"--port", "1", "--proxy-port", "65536"}, "--proxy-port takes a port number"},
      {{"--port", "1", "--watch", "--proxy-type", "5"}, "--watch starts a watching client"},
      {{"--port", "1", "--watch", "--proxy-password", "p"}, "--watch starts a watching client"},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of what is expected, so the check passes only if LineFor has set it.
    bool ok = true;
    const std::string error = LineFor(c.args, ok);
    EXPECT_FALSE(ok) << c.error;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the message may go on after the listed part.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    // Every row is searched for both values, though only the --key and --proxy-password rows pass
    // them.
    for (const char* secret : {"se$cret", "pa$$word"}) EXPECT_EQ(error.find(secret), std::string::npos);
  }
}

TEST(LobbyOptionsTest, BadOptionsAreRefusedAndTheSecretsAreFound) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--account"}, "--account needs a value"},
      {{"--client", "/bin/true"}, "--client needs --port"},
      {{"--signal-on-close", "abc"}, "--signal-on-close takes a process id"},
      {{"--signal-on-close", "1"}, "--signal-on-close takes a process id"},
  };
  for (const auto& c : cases) {
    // Fresh for each row, so nothing a refused parse has already stored reaches the next one.
    LobbyOptions options;
    std::string error;
    std::vector<std::size_t> secrets;
    EXPECT_FALSE(ParseLobbyOptions(c.args, options, error, secrets));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  LobbyOptions options;
  std::string error;
  std::vector<std::size_t> secrets;
  // No --port is given and the parse still succeeds; the table above refuses that only together
  // with --client.
  ASSERT_TRUE(ParseLobbyOptions({"--key", "K", "--account", "A", "--proxy-password", "P", "--signal-on-close", "77"},
                                options, error, secrets));
  // Positions count from 0 in the argument list and point at the values, not the option names: "K"
  // is at 1 and "P" at 5. The account at 3 is not listed.
  EXPECT_EQ(secrets, (std::vector<std::size_t>{1, 5}));
  EXPECT_EQ(options.signalOnClose, 77);
}

}  // namespace
