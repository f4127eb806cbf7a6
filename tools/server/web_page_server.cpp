// The web page server's thread.
#include "web_page_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Loads one page into memory, listens on a loopback port and answers requests from a single
// thread. Start does all its setup before it launches the thread, and the page, socket and port
// are not changed while it runs, so only the stop flag is shared as an atomic. The thread accepts
// a connection, reads the request head, sends one reply and closes it before taking the next.
constexpr std::size_t kLargestPage = 1 << 20;       // a page is small; a larger file is refused
constexpr std::size_t kLargestRequest = 8192;       // a request's head, at most
constexpr int kRequestTimeMs = 2000;                // to send the head in
constexpr int kStopCheckMs = 200;                   // how often the thread looks at the stop flag

// Content-Length is the size of the body even when the body is left out, which is what a HEAD
// request expects.
std::string Reply(const std::string& status, const std::string& body, bool withBody) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" +
         (withBody ? body : "");
}

}  // namespace

WebPageServer::~WebPageServer() {
  stop_ = true;
  // The join comes before the close because the thread still polls and accepts on the listener. An
  // idle thread notices the flag within about 200 ms; one busy with a request finishes that first.
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

bool WebPageServer::Start(const std::string& pagePath, std::string& error) {
  std::ifstream in(pagePath, std::ios::binary);
  if (!in) {
    error = "cannot read the web page " + pagePath;
    return false;
  }
  page_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (page_.size() > kLargestPage) {
    error = "the web page " + pagePath + " is larger than 1 MiB";
    return false;
  }
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  // The address was zeroed, so the port is 0 and the system picks a free one; getsockname then
  // reads it back into the same struct. On failure the destructor closes the socket.
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener_, 8) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
    error = std::string("cannot serve the web page: ") + std::strerror(errno);
    return false;
  }
  port_ = ntohs(a.sin_port);
  thread_ = std::thread([this] { Run(); });
  return true;
}

void WebPageServer::Run() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    // A timeout or an error both lead back to the test of the stop flag.
    if (poll(&p, 1, kStopCheckMs) <= 0) continue;
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    Answer(fd);
    close(fd);
  }
}

void WebPageServer::Answer(int fd) {
  std::string head;
  char buffer[1024];
  // The head may arrive in pieces, so the search covers everything gathered so far. The size is
  // tested before each read, so the head can pass 8192 by at most one buffer.
  while (head.find("\r\n\r\n") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (head.size() > kLargestRequest || poll(&p, 1, kRequestTimeMs) <= 0) return;
    const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    head.append(buffer, static_cast<std::size_t>(got));
  }
  const std::string line = head.substr(0, head.find("\r\n"));
  const bool get = line.rfind("GET ", 0) == 0, onlyHead = line.rfind("HEAD ", 0) == 0;
  // For "GET / HTTP/1.1" the path starts at 4 and the next space is at 5, which gives "/".
  const std::size_t pathStart = line.find(' ') + 1;
  const std::string path = line.substr(pathStart, line.find(' ', pathStart) - pathStart);
  std::string reply;
  if (!get && !onlyHead) {
    reply = Reply("405 Method Not Allowed", "", false);
  } else if (path == "/" || path == "/index.html") {
    reply = Reply("200 OK", page_, get);
  } else {
    reply = Reply("404 Not Found", "<html><body>not found</body></html>", get);
  }
  // One send may take only part of the reply, so the loop goes on from the bytes already sent.
  // MSG_NOSIGNAL turns a closed peer into an error return instead of a signal that would end the
  // process.
  for (std::size_t done = 0; done < reply.size();) {
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, kRequestTimeMs) <= 0) return;
    const ssize_t sent = send(fd, reply.data() + done, reply.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return;
    done += static_cast<std::size_t>(sent);
  }
}
