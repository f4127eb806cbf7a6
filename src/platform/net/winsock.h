// The TCP client socket control the session uses: one outgoing connection at a time.
//
// Contract:
// - RemoteHost and RemotePort are set before Connect(). Connect() never blocks: a numeric
//   address connects in the background, a name is looked up in the background first. An
//   attempt that has not connected after ConnectTimeoutMs ends in sckError, as a refused one does.
// - State() is sckConnected (7) while the connection stands; every other value counts as not
//   connected. Close() ends the connection (or the attempt) at once and gives sckClosed.
// - SendData always sends the whole buffer: what the connection cannot take now waits in the
//   control's own out-buffer and leaves, in order, on later pumps, so a short write never splits
//   a block between two connections or interleaves two buffers. Without a connection nothing is
//   sent and SendData returns false.
// - Arriving bytes wait in the control until GetData takes them all.
// - The events Connect, DataArrival (with the number of bytes waiting) and Close (the peer ended
//   the connection; State() is then sckClosing until Close() is called) are raised only from
//   DoEvents(), in its socket phase, and never while one of this control's own handlers runs: a
//   handler that pumps sees its socket's bytes gathered, and the event follows after it returns.
// - When the program ends, what the out-buffer holds is flushed first (for at most a second).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/clock.h"
#include "platform/events/event_pump.h"
#include "platform/net/socket_transport.h"

namespace platform {

// State() values.
constexpr int sckClosed = 0;
constexpr int sckOpen = 1;
constexpr int sckListening = 2;
constexpr int sckConnectionPending = 3;
constexpr int sckResolvingHost = 4;
constexpr int sckHostResolved = 5;
constexpr int sckConnecting = 6;
constexpr int sckConnected = 7;
constexpr int sckClosing = 8;
constexpr int sckError = 9;

class Winsock {
 public:
  Winsock();
  ~Winsock();
  Winsock(const Winsock&) = delete;
  Winsock& operator=(const Winsock&) = delete;

  std::string RemoteHost;
  long RemotePort = 0;
  // Time limit of a connection attempt.
  Millis ConnectTimeoutMs = 10000;

  // Starts connecting to RemoteHost:RemotePort, ending any connection or attempt first.
  void Connect();
  void Close();
  int State() const { return state_; }

  // Sends the whole buffer (see the contract); false when not connected.
  bool SendData(const std::uint8_t* data, std::size_t size);
  template <class Bytes>
  bool SendData(const Bytes& bytes) {
    return SendData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  // Takes every byte that has arrived.
  std::vector<std::uint8_t> GetData();
  // Bytes arrived and not yet taken.
  std::size_t BytesReceived() const { return in_.size(); }
  // Bytes given to SendData that have not left yet.
  std::size_t BytesPending() const { return out_.size(); }

  std::function<void()> ConnectEvent;
  std::function<void(long bytesTotal)> DataArrival;
  std::function<void()> CloseEvent;
  // A connection attempt failed or timed out (State() is sckError).
  std::function<void(const std::string& description)> Error;

  // Used by the event pump and the program's end.
  void Poll();
  void Flush(Millis limitMs);

 private:
  void Fail(const std::string& description);
  void PumpBytes();
  void UpdateWaitFd();

  std::unique_ptr<SocketTransport> transport_;
  int state_ = sckClosed;
  Millis connectStarted_ = 0;
  std::vector<std::uint8_t> out_;
  std::vector<std::uint8_t> in_;
  bool arrivalToReport_ = false;
  bool connectToReport_ = false;
  bool closeToReport_ = false;
  std::string errorToReport_;
  bool errorPending_ = false;
  bool inHandler_ = false;
  EventSourceId source_ = 0;
  int hook_ = 0;
};

}  // namespace platform
