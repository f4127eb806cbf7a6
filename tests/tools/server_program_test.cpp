// zekal8-server as a program: its port line, its log file, its options.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>

#include <regex>
#include <sstream>

#include "child_process.h"
#include "common/temp_dir.h"
#include "server_messages.h"
#include "session/message_types.h"

namespace {

// A blocking loopback connection whose reads give up after two seconds.
int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  timeval limit{2, 0};
  // With this limit a recv that gets nothing returns -1 after two seconds, which ends the loop in
  // ReadBlocks instead of hanging the test.
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A fatal assertion cannot be used in a function that returns a value, so a failed connect is
  // recorded and the descriptor still goes back to the caller, who closes it.
  EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  return fd;
}

// TCP keeps no block boundaries, so bytes are gathered first and cut into blocks afterwards. The
// result may be shorter than count after a close or timeout, or longer when one read brings extra
// blocks; callers check the size.
std::vector<GameMessage> ReadBlocks(int fd, std::size_t count) {
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < count * GameMessageSize) {
    std::uint8_t buffer[2048];
    const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    // Zero means the peer closed, a negative value an error or the time limit; what has already
    // arrived is still returned.
    if (got <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  // The division rounds down, so an incomplete block at the end is dropped: two and a half blocks
  // of bytes give two.
  std::vector<GameMessage> blocks(bytes.size() / GameMessageSize);
  for (std::size_t k = 0; k < blocks.size(); ++k)
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(k * GameMessageSize), GameMessageSize,
                blocks[k].Bytes.begin());
  return blocks;
}

TEST(ServerProgramTest, PrintsItsPortFirstAndLogsEveryBlockWithItsTimeButNoKey) {
  TempDir dir;
  TempDir::Write(dir.File("accounts"), "alice Sec ret!\n");
  ChildProcess server;
  // Port 0 lets the system pick a free port, so the test can learn the number only from the
  // program's first line.
  ASSERT_TRUE(server.Start(ZK_SERVER_PROGRAM, {"--port", "0", "--log", dir.File("log"), "--accounts",
                                               dir.File("accounts"), "--seat-robot"}));
  const auto portLine = server.ReadLine();
  ASSERT_TRUE(portLine);
  // The pattern must match the whole line and allows no leading zero, so a printed 0 fails too.
  ASSERT_TRUE(std::regex_match(*portLine, std::regex("[1-9][0-9]*"))) << *portLine;

  const int fd = Connect(std::stoi(*portLine));
  GameMessage login;
  login.MsgType() = MsgLogin;
  WriteAsciiField(login.At(16), 16, "alice");
  WriteAsciiField(login.At(32), 228, "Sec ret!");
  ASSERT_EQ(send(fd, login.Bytes.data(), GameMessageSize, 0), static_cast<ssize_t>(GameMessageSize));
  const auto blocks = ReadBlocks(fd, 3);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].MsgType(), MsgLoginReply);
  EXPECT_EQ(blocks[0].FlagByte(), LoginAccepted);
  close(fd);
  // The server sees the close before it is stopped.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // The close reaches the server asynchronously, and a SIGTERM that came first could leave its log
  // line unwritten. Polling no descriptors is just a 10 ms sleep; if the time runs out, the last
  // check of the test reports the missing line.
  while (TempDir::Read(dir.File("log")).find("c1 closed by the client") == std::string::npos &&
         std::chrono::steady_clock::now() < limit)
    poll(nullptr, 0, 10);
  kill(server.pid(), SIGTERM);
  const auto status = server.Wait();
  ASSERT_TRUE(status);
  // A normal exit with status 0 is required, so SIGTERM must lead to an orderly end and not kill
  // the process outright.
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_EQ(server.Output(), *portLine + "\n");  // nothing but the port on standard output

  const std::string log = TempDir::Read(dir.File("log"));
  std::istringstream lines(log);
  std::vector<std::string> blockLines;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(std::regex_match(line, std::regex("[0-9]+\\.[0-9]{3} (server|c[0-9]+) .+"))) << line;
    // The dump may hold asterisks as well as hex digits, but its length is fixed at 544. Cutting
    // after the first blank removes the time, so "0.012 c1 in type=18" is kept as "c1 in type=18".
    if (std::regex_match(line, std::regex(".* (in|out) type=[0-9]+ seat=[0-9]+ flag=[0-9]+ token=[0-9a-f]{4} "
                                          "[0-9a-f*]{544}")))
      blockLines.push_back(line.substr(line.find(' ') + 1));
  }
  // One login in and three blocks out, the same three that were read from the socket.
  ASSERT_EQ(blockLines.size(), 4u) << log;
  EXPECT_EQ(blockLines[0].rfind("c1 in type=18 ", 0), 0u);
  EXPECT_EQ(blockLines[1].rfind("c1 out type=18 seat=1 flag=1 ", 0), 0u);
  EXPECT_EQ(blockLines[2].rfind("c1 out type=20 seat=1 ", 0), 0u);
  EXPECT_EQ(blockLines[3].rfind("c1 out type=20 seat=1 ", 0), 0u);
  EXPECT_EQ(log.find("Sec ret!"), std::string::npos);
  // Blocks are logged as hex, so a leaked key would not show up in the plain text search above.
  EXPECT_EQ(log.find("5365632072657421"), std::string::npos);  // the key's bytes
  EXPECT_NE(log.find("c1 closed by the client"), std::string::npos);
}

TEST(ServerProgramTest, ABadCommandLineEndsWithAMessageAndStatus2) {
  TempDir dir;
  // The name has 32 characters, while the account field of a login block has 16 bytes.
  TempDir::Write(dir.File("bad-accounts"), "someone-with-a-far-too-long-name key\n");
  TempDir::Write(dir.File("bad-state"), "zekal8-server-state 1\ngame 1 1 0 0 0 0\nseat 1 zz 1 0 0\n");
  const std::vector<std::vector<std::string>> lines = {
      {"--port", "70000"},
      {"--port"},
      {"--split", "4", "--burst", "3"},
      {"--refuse", "--start-failed"},
      {"--stall-after", "2"},
      {"--split", "1"},
      {"--max-connections", "0"},
      {"--bogus"},
      {"--accounts", dir.File("missing")},
      {"--accounts", dir.File("bad-accounts")},
      {"--force-verdict", "2:1"},
      {"--force-verdict", "2"},
      {"--gold-change", "3:10"},
      {"--drop-seat", "2:after 1"},
      {"--drop-seat", "0:after-verdict 1"},
      {"--on-leave", "vanish"},
      {"--winner", "3"},
      {"--stake-seconds", "256"},
      {"--chat-ini", dir.File("missing")},
      {"--state-file", dir.File("bad-state")},
  };
  // Each row needs its own process, since a refused command line ends the program. The rows cover
  // bad values, options that exclude each other, and files that are missing or cannot be parsed.
  for (const auto& args : lines) {
    SCOPED_TRACE(args[0]);
    ChildProcess server;
    ASSERT_TRUE(server.Start(ZK_SERVER_PROGRAM, args));
    const auto status = server.Wait();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2);
    EXPECT_EQ(server.Errors().rfind("zekal8-server: ", 0), 0u) << server.Errors();
    // Nothing on standard output means the refusal came before the port line, so a script waiting
    // for a port never reads one from a failed start.
    EXPECT_TRUE(server.Output().empty());
  }
}

}  // namespace
