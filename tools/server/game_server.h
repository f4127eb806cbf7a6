// The game server's sockets: a listening socket on 127.0.0.1, one connection per client, all
// driven by one poll loop on one thread.
//
// Each connection's bytes are cut into blocks and handed to the table; the table's answers are
// put on the wire by the connection's delivery rules. Every block in and out is logged with its
// time. Two fault modes serve the client's tests of a server that does not play along: one
// accepts and never answers (blocks are read and logged, nothing is sent), one closes every
// connection as soon as it is accepted.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "block_reader.h"
#include "delivery.h"
#include "server_log.h"
#include "table.h"

enum class ServerMode {
  Normal,
  NeverAnswer,  // reads and logs, never writes
  CloseAtOnce,  // closes each connection as soon as it is accepted
};

struct ServerConfig {
  std::uint16_t port = 0;  // 0: any free port
  ServerMode mode = ServerMode::Normal;
  TableRules table;
  DeliveryOptions delivery;
};

class GameServer : private TableLink {
 public:
  GameServer(const ServerConfig& config, ServerLog& log);
  ~GameServer() override;
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds and listens on 127.0.0.1; false with `error` set when that fails.
  bool Listen(std::string& error);
  // The port listened on (the chosen one when 0 was asked for).
  std::uint16_t Port() const { return port_; }

  // One round of the loop: waits at most `maxWaitMs` (0: not at all) for sockets or for the
  // next due time, then accepts, reads, hands blocks on and writes what is due.
  void RunOnce(int maxWaitMs);

  // Connections open now (for tests and the log).
  std::size_t ConnectionCount() const { return connections_.size(); }
  const Table& table() const { return table_; }

 private:
  struct Connection {
    int fd = -1;
    BlockReader reader;
    Delivery delivery;
    std::deque<std::vector<std::uint8_t>> writes;  // each written by one send()
    std::size_t written = 0;                       // bytes of writes.front() already sent
    bool gone = false;                             // closed; removed at the end of the round
    Connection(const DeliveryOptions& options, platform::Millis now) : delivery(options, now) {}
  };

  // TableLink.
  void Deliver(ConnectionId conn, const GameMessage& msg) override;
  void Drop(ConnectionId conn) override;
  void Note(ConnectionId conn, const std::string& text) override;

  void Accept();
  void Read(ConnectionId id, Connection& c);
  // Moves what the delivery rules let go into the write queue and writes as much as the
  // socket takes.
  void Flush(ConnectionId id, Connection& c, platform::Millis now);
  void Close(ConnectionId id, Connection& c, const char* why, bool tellTable);
  int WaitMs(int maxWaitMs, platform::Millis now) const;

  ServerConfig config_;
  ServerLog& log_;
  Table table_;
  int listenFd_ = -1;
  std::uint16_t port_ = 0;
  ConnectionId nextId_ = 1;
  std::map<ConnectionId, std::unique_ptr<Connection>> connections_;
};
