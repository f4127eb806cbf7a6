// A small HTTP server on a loopback port for tests that show web pages: each path answers with
// a fixed status and body; a path marked as held answers only once Release() is called.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/loopback_port.h"

// Answers each connection on a worker thread of its own, so a held answer keeps no other request
// waiting. The test thread and the workers share the answer table, the request counts and the
// release flag under one mutex. A path needs its Serve() call before the request comes in, or it
// gets the 404 page.
class HttpTestServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    bool held = false;  // answered only after Release()
  };

  HttpTestServer() {
    listener_ = BindLoopback(SOCK_STREAM, port_);
    listen(listener_, 16);
    // The thread starts last because Run() polls listener_, which has to be bound and listening by
    // then.
    thread_ = std::thread([this] { Run(); });
  }
  ~HttpTestServer() {
    stop_ = true;
    // Wakes workers still waiting on held answers; Run() joins them before it returns, so without
    // this the join below would hang.
    Release();
    thread_.join();
    close(listener_);
  }

  void Serve(const std::string& path, Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = std::move(answer);
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stays set, so held paths requested later are answered at once.
    released_ = true;
    cv_.notify_all();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Requests seen for a path.
  int Requests(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_[path];
  }

 private:
  void Run() {
    std::vector<std::thread> workers;
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      // The 50 ms limit lets the loop notice stop_ when no client connects.
      if (poll(&p, 1, 50) <= 0) continue;
      const int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      workers.emplace_back([this, fd] { Respond(fd); });
    }
    for (std::thread& t : workers) t.join();
  }

  void Respond(int fd) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 2000) <= 0) break;
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t space = request.find(' ');
    // For "GET /a.html HTTP/1.1" the spaces are at 3 and 11, so this takes 7 characters from 4:
    // "/a.html".
    const std::string path = space == std::string::npos ? "" : request.substr(space + 1, request.find(' ', space + 1) - space - 1);
    HttpTestServer::Answer answer{404, "<html><body>missing</body></html>", false};
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Counted before the wait, so a test can see that a held request has arrived.
      ++requests_[path];
      auto found = answers_.find(path);
      if (found != answers_.end()) answer = found->second;
      if (answer.held) cv_.wait(lock, [this] { return released_ || stop_.load(); });
    }
    const std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nContent-Type: text/html\r\n" +
                              "Content-Length: " + std::to_string(answer.body.size()) +
                              "\r\nConnection: close\r\n\r\n" + answer.body;
    // send() may take only part of the reply; MSG_NOSIGNAL turns a closed peer into an error
    // instead of a SIGPIPE.
    for (std::size_t done = 0; done < reply.size();) {
      const ssize_t n = send(fd, reply.data() + done, reply.size() - done, MSG_NOSIGNAL);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(fd);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
  std::map<std::string, HttpTestServer::Answer> answers_;
  std::map<std::string, int> requests_;
};
