// The web page named in the login reply, served over HTTP on 127.0.0.1 from a thread of its own,
// so that the client's web panel has a page to show. It serves one file, read at start, at "/"
// and answers anything else with 404; each request is read within a short limit and bounded in
// size, one connection at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class WebPageServer {
 public:
  WebPageServer() = default;
  ~WebPageServer();
  WebPageServer(const WebPageServer&) = delete;
  WebPageServer& operator=(const WebPageServer&) = delete;

  // Reads the page and starts serving it on a free port; false with `error` set when it cannot.
  bool Start(const std::string& pagePath, std::string& error);
  // The page's address.
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  void Run();
  void Answer(int fd);

  std::string page_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
