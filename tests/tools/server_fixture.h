// The game server on a loopback port, driven round by round in the test's own thread on the
// virtual clock, with its log in memory and bare clients to talk to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/virtual_clock.h"
#include "game_server.h"
#include "raw_client.h"

class ServerOnLoopbackTest : public VirtualClockTest {
 protected:
  void Start(const ServerConfig& config = {}) {
    server_.reset();
    log_ = std::make_unique<MemoryLog>();
    server_ = std::make_unique<GameServer>(config, log_->log());
    std::string error;
    ASSERT_TRUE(server_->Listen(error)) << error;
  }
  void TearDown() override {
    server_.reset();
    log_.reset();
    VirtualClockTest::TearDown();
  }
  // A client with its receive buffer at that size (0: the system's).
  std::unique_ptr<RawClient> Client(int receiveBuffer = 0) { return std::make_unique<RawClient>(*server_, receiveBuffer); }
  // A client logged in and past its login reply and seat information.
  std::unique_ptr<RawClient> LoggedIn(const std::string& account, std::size_t blocks, const std::string& key = "k") {
    auto c = Client();
    c->Login(account, key);
    EXPECT_EQ(c->Receive(blocks).size(), blocks) << account;
    return c;
  }
  void Pump(int rounds = 3) {
    for (int k = 0; k < rounds; ++k) server_->RunOnce(0);
  }

  std::unique_ptr<MemoryLog> log_;
  std::unique_ptr<GameServer> server_;
};
