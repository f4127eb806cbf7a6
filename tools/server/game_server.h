// The game server's sockets: a listening socket on 127.0.0.1, one connection per client, all
// driven by one poll loop on one thread.
//
// Each connection's bytes are cut into blocks and handed to the table; the table's answers are
// put on the wire by the connection's delivery rules. Every block in and out is logged with its
// time. Two fault modes serve the client's tests of a server that does not play along: one
// accepts and never answers (blocks are read and logged, nothing is sent), one closes every
// connection as soon as it is accepted.
//
// A client cannot hold the server: each connection gets a bounded share of each round, a client
// that does not read what is sent to it is closed once too much waits for it, connections that
// never log in or fall silent are closed, and a spare descriptor lets the server refuse a
// connection it has no room for instead of leaving it pending.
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
  std::size_t maxConnections = 1024;  // connections open at once; later ones are closed at once
};

class GameServer : private TableLink {
 public:
  // Bytes read from one connection in one round: a client that sends without pause cannot keep
  // the loop from the others (64 blocks, a few hundred microseconds of work).
  static constexpr std::size_t kReadBytesPerRound = 64 * GameMessageSize;
  // Blocks that may wait for a connection that does not read them: a client that sends but
  // never reads would otherwise grow the server without limit. The client never has more than
  // a few dozen blocks on the way to it.
  static constexpr std::size_t kMaxQueuedBlocks = 512;
  // A connection must log in (or ask to reconnect) this soon after it is accepted: a socket
  // that is opened and left idle holds a descriptor for nothing.
  static constexpr platform::Millis kLoginTimeoutMs = 10'000;
  // A connection that sends nothing for this long is closed: clients send a keep-alive every
  // 6 s, so five missed ones mean the peer is gone (a half-open connection never tells).
  static constexpr platform::Millis kSilenceTimeoutMs = 30'000;
  // Pending connections the kernel keeps for the listener.
  static constexpr int kListenBacklog = 128;
  // Connections accepted in one round: a client that connects without pause cannot keep the
  // loop from the connections already open.
  static constexpr int kAcceptsPerRound = 64;
  // How long the listener is left alone when no descriptor could be freed to refuse a
  // connection: polling it meanwhile would return at once, round after round.
  static constexpr platform::Millis kAcceptPauseMs = 100;
  // The most the log takes: block lines of a flood would otherwise fill the disk.
  static constexpr std::size_t kLogCapBytes = 8u << 20;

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
    bool loggedIn = false;                         // a login or reconnect block has come
    bool overflowed = false;                       // too many blocks wait for it: to be closed
    platform::Millis acceptedAt;
    platform::Millis lastHeard;                    // when its last bytes came
    Connection(const DeliveryOptions& options, platform::Millis now)
        : delivery(options, now), acceptedAt(now), lastHeard(now) {}
    // Bytes waiting for the socket: held by the delivery rules or not yet taken by send().
    std::size_t QueuedBytes() const;
  };

  // TableLink.
  void Deliver(ConnectionId conn, const GameMessage& msg) override;
  void Drop(ConnectionId conn) override;
  void Note(ConnectionId conn, const std::string& text) override;

  void Accept(platform::Millis now);
  // Accepts one pending connection and closes it at once: no descriptor is free for it.
  void RefuseWithSpare(platform::Millis now);
  // Closes the connections that did not log in in time or fell silent.
  void CloseIdle(platform::Millis now);
  void Read(ConnectionId id, Connection& c);
  // Moves what the delivery rules let go into the write queue and writes as much as the
  // socket takes.
  void Flush(ConnectionId id, Connection& c, platform::Millis now);
  void Close(ConnectionId id, Connection& c, const std::string& why, bool tellTable);
  int WaitMs(int maxWaitMs, platform::Millis now) const;

  ServerConfig config_;
  ServerLog& log_;
  Table table_;
  int listenFd_ = -1;
  int spareFd_ = -1;  // kept open to be given up when accept() finds no descriptor free
  platform::Millis listenPausedUntil_ = 0;
  std::uint16_t port_ = 0;
  ConnectionId nextId_ = 1;
  std::map<ConnectionId, std::unique_ptr<Connection>> connections_;
};
