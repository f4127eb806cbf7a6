// The web panel's page as the server stand-in offers it: served over HTTP on loopback, and named
// in the login reply where the client reads it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "common/temp_dir.h"
#include "server_messages.h"
#include "session/wire_text_fields.h"
#include "web_page_server.h"

namespace {

// One request to the page server; the whole answer.
std::string Fetch(const std::string& address, const std::string& request) {
  const std::size_t colon = address.rfind(':');
  const int port = std::stoi(address.substr(colon + 1));
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // Bounds each recv to five seconds, so a server that keeps a silent connection open fails the
  // test instead of hanging it.
  timeval limit{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  // MSG_NOSIGNAL turns a connection the server closed early into a send error; SIGPIPE would end
  // the whole test program. A failed connect or short send leaves the answer empty.
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char buffer[4096];
    // Reads until the server closes (0) or recv fails or times out (-1), keeping what arrived
    // before that.
    for (ssize_t got; (got = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return answer;
}

TEST(WebPageServerTest, ServesItsPageAtTheRootAndNothingElse) {
  TempDir dir;
  TempDir::Write(dir.File("page.html"), "<html><body>台球</body></html>");
  WebPageServer server;
  std::string error;
  ASSERT_TRUE(server.Start(dir.File("page.html"), error)) << error;
  ASSERT_EQ(server.Address().rfind("http://127.0.0.1:", 0), 0u);

  const std::string page = Fetch(server.Address(), "GET / HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(page.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << page;
  EXPECT_NE(page.find("\r\n\r\n<html><body>台球</body></html>"), std::string::npos);
  // The request goes out as written, with no client library to fold the ".." away first.
  EXPECT_EQ(Fetch(server.Address(), "GET /../etc/passwd HTTP/1.1\r\n\r\n").rfind("HTTP/1.1 404 ", 0), 0u);
  EXPECT_EQ(Fetch(server.Address(), "POST / HTTP/1.1\r\n\r\n").rfind("HTTP/1.1 405 ", 0), 0u);
  // A request that never ends its head is dropped; the server goes on serving.
  EXPECT_EQ(Fetch(server.Address(), std::string(9000, 'x')), "");
  EXPECT_EQ(Fetch(server.Address(), "GET / HTTP/1.1\r\n\r\n").rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
}

TEST(WebPageServerTest, AMissingOrOversizedPageIsRefusedAtStart) {
  TempDir dir;
  // 1048577 bytes, one more than 1 MiB.
  TempDir::Write(dir.File("huge.html"), std::string((1 << 20) + 1, 'x'));
  std::string error;
  EXPECT_FALSE(WebPageServer().Start(dir.File("missing.html"), error));
  EXPECT_NE(error.find("missing.html"), std::string::npos);
  // Only the refusal is checked, since error may still hold the text of the previous failure.
  EXPECT_FALSE(WebPageServer().Start(dir.File("huge.html"), error));
}

TEST(WebPageServerTest, TheLoginReplyCarriesTheAddressInItsTwoFields) {
  // Too long for offsets 16 to 115 alone, so the joined text matches only if the rest continues at
  // 217 with nothing lost or repeated.
  const std::string address = "http://127.0.0.1:4321/" + std::string(90, 'p');  // 112 characters
  const GameMessage reply = LoginReplyMessage(LoginAccepted, 1, address);
  EXPECT_EQ(ReadByteText(reply, 16, 115) + ReadByteText(reply, 217, 235), address);
  const GameMessage none = LoginReplyMessage(LoginAccepted, 1);
  EXPECT_EQ(ReadByteText(none, 16, 115) + ReadByteText(none, 217, 235), "");
}

}  // namespace
