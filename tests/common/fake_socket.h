// A scripted network for the socket control: every Connect gets a fake connection that the test
// completes, refuses, feeds, throttles and closes, and whose written bytes it reads back.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/socket_transport.h"

struct FakeConnection {
  std::string host;
  int port = 0;
  platform::ConnectProgress progress = platform::ConnectProgress::Pending;
  std::vector<std::uint8_t> written;   // every byte the client wrote, in order
  std::deque<std::uint8_t> incoming;   // bytes waiting for the client to read
  bool peerClosed = false;             // after incoming is drained, reads report the end
  long writeRoom = -1;                 // bytes the next writes may take in all; -1 unlimited
  bool shutdown = false;               // the client ended the connection

  void Accept() { progress = platform::ConnectProgress::Connected; }
  void Refuse() { progress = platform::ConnectProgress::Failed; }
  void Deliver(const std::vector<std::uint8_t>& bytes) { incoming.insert(incoming.end(), bytes.begin(), bytes.end()); }
  template <class Bytes>
  void DeliverBlock(const Bytes& bytes) {
    incoming.insert(incoming.end(), bytes.begin(), bytes.end());
  }
  // Takes the written bytes, leaving none.
  std::vector<std::uint8_t> TakeWritten() {
    std::vector<std::uint8_t> out;
    out.swap(written);
    return out;
  }
};

class FakeTransport final : public platform::SocketTransport {
 public:
  explicit FakeTransport(std::shared_ptr<FakeConnection> c) : c_(std::move(c)) {}
  void Start(const std::string& host, int port) override {
    c_->host = host;
    c_->port = port;
  }
  platform::ConnectProgress PollConnect() override { return c_->shutdown ? platform::ConnectProgress::Failed : c_->progress; }
  long Write(const std::uint8_t* data, std::size_t size) override {
    if (c_->shutdown || c_->peerClosed) return -1;
    std::size_t n = size;
    if (c_->writeRoom >= 0) {
      n = std::min<std::size_t>(n, static_cast<std::size_t>(c_->writeRoom));
      c_->writeRoom -= static_cast<long>(n);
    }
    c_->written.insert(c_->written.end(), data, data + n);
    return static_cast<long>(n);
  }
  long Read(std::uint8_t* data, std::size_t size) override {
    if (c_->shutdown) return -1;
    if (c_->incoming.empty()) return c_->peerClosed ? -1 : 0;
    const std::size_t n = std::min(size, c_->incoming.size());
    std::copy_n(c_->incoming.begin(), n, data);
    c_->incoming.erase(c_->incoming.begin(), c_->incoming.begin() + static_cast<std::ptrdiff_t>(n));
    return static_cast<long>(n);
  }
  void Shutdown() override { c_->shutdown = true; }

 private:
  std::shared_ptr<FakeConnection> c_;
};

// Installs itself as the transport factory for its lifetime.
class FakeNetwork {
 public:
  FakeNetwork() {
    platform::SetSocketTransportFactory([this] {
      connections_.push_back(std::make_shared<FakeConnection>());
      if (refuseNew_) connections_.back()->Refuse();
      return std::make_unique<FakeTransport>(connections_.back());
    });
  }
  ~FakeNetwork() { platform::SetSocketTransportFactory({}); }
  FakeNetwork(const FakeNetwork&) = delete;
  FakeNetwork& operator=(const FakeNetwork&) = delete;

  int Count() const { return static_cast<int>(connections_.size()); }
  // Every connection made from now on is refused at once (a peer that is not listening).
  void RefuseNewConnections(bool refuse) { refuseNew_ = refuse; }
  FakeConnection& Last() { return *connections_.back(); }
  FakeConnection& At(int i) { return *connections_[static_cast<std::size_t>(i)]; }

 private:
  std::vector<std::shared_ptr<FakeConnection>> connections_;
  bool refuseNew_ = false;
};
