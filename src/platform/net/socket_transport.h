// What lies under the socket control: one outgoing stream connection.
//
// The control (winsock.h) keeps the state, the buffers and the events; a transport only moves
// bytes and never blocks. The program's transport is a non-blocking POSIX TCP socket; tests
// install a scripted one with SetSocketTransportFactory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class ConnectProgress { Pending, Connected, Failed };

class SocketTransport {
 public:
  virtual ~SocketTransport() = default;

  // Starts connecting to host:port (a name is looked up without blocking). Never blocks.
  virtual void Start(const std::string& host, int port) = 0;
  // Where the connection attempt stands now.
  virtual ConnectProgress PollConnect() = 0;
  // Writes up to size bytes; returns how many were taken (0 when none can be taken now), or -1
  // when the connection has failed.
  virtual long Write(const std::uint8_t* data, std::size_t size) = 0;
  // Reads up to size bytes: the count read, 0 when none is waiting, -1 when the peer has closed
  // the connection or it has failed.
  virtual long Read(std::uint8_t* data, std::size_t size) = 0;
  // Ends the connection at once.
  virtual void Shutdown() = 0;
  // A descriptor whose readiness means the transport has something to do (-1 none), and whether
  // it is writability that counts.
  virtual int WaitFd() const { return -1; }
  virtual bool WaitsForWrite() const { return false; }
};

using SocketTransportFactory = std::function<std::unique_ptr<SocketTransport>()>;

// Every later Connect gets its transport from the factory; an empty factory restores TCP.
void SetSocketTransportFactory(SocketTransportFactory factory);
// A transport from the installed factory (TCP by default).
std::unique_ptr<SocketTransport> MakeSocketTransport();
// The program's transport: a non-blocking TCP socket.
std::unique_ptr<SocketTransport> MakeTcpTransport();

}  // namespace platform
