// The socket control: state, buffers and events over a transport.
#include "platform/net/winsock.h"

#include <poll.h>

#include <algorithm>
#include <utility>

#include "platform/events/program_end.h"

namespace platform {
namespace {

// Bytes read from the transport in one pump at most, so one flooding peer cannot hold the pump.
constexpr std::size_t kReadPerPoll = 1 << 20;
constexpr Millis kEndFlushMs = 1000;

}  // namespace

// Both callbacks capture this, so the object must stay at one address and the destructor must
// remove both.
Winsock::Winsock() {
  source_ = AddEventSource(EventSourceKind::Socket, [this] { Poll(); });
  hook_ = AddEndProgramHook([this] { Flush(kEndFlushMs); });
}

Winsock::~Winsock() {
  RemoveEndProgramHook(hook_);
  RemoveEventSource(source_);
}

// Close drops the old connection's buffers and unreported events, so none of them reach the new
// one. A bad port still goes through Fail, and its Error event comes from a later Poll, not from
// inside Connect.
void Winsock::Connect() {
  Close();
  transport_ = MakeSocketTransport();
  state_ = sckConnecting;
  connectStarted_ = NowMs();
  if (RemotePort < 1 || RemotePort > 65535) {
    Fail("no such port");
  } else {
    transport_->Start(RemoteHost, static_cast<int>(RemotePort));
  }
  UpdateWaitFd();
}

void Winsock::Close() {
  if (transport_) transport_->Shutdown();
  transport_.reset();
  state_ = sckClosed;
  out_.clear();
  in_.clear();
  arrivalToReport_ = connectToReport_ = closeToReport_ = errorPending_ = false;
  UpdateWaitFd();
}

bool Winsock::SendData(const std::uint8_t* data, std::size_t size) {
  if (state_ != sckConnected || !transport_) return false;
  out_.insert(out_.end(), data, data + size);
  PumpBytes();
  UpdateWaitFd();
  return true;
}

std::vector<std::uint8_t> Winsock::GetData() {
  std::vector<std::uint8_t> bytes;
  bytes.swap(in_);
  return bytes;
}

// Only records the failure; Poll raises the event. Bytes already received stay in in_ for GetData.
void Winsock::Fail(const std::string& description) {
  if (transport_) transport_->Shutdown();
  transport_.reset();
  state_ = sckError;
  out_.clear();
  errorToReport_ = description;
  errorPending_ = true;
}

// Moves bytes both ways while connected: the out-buffer first, then whatever has arrived.
void Winsock::PumpBytes() {
  if (state_ != sckConnected || !transport_) return;
  while (!out_.empty()) {
    const long n = transport_->Write(out_.data(), out_.size());
    if (n < 0) {
      out_.clear();
      state_ = sckClosing;
      closeToReport_ = true;
      return;
    }
    // The transport is full for now; the rest keeps its order in out_ and UpdateWaitFd asks for
    // writability.
    if (n == 0) break;
    out_.erase(out_.begin(), out_.begin() + n);
  }
  std::uint8_t buffer[16384];
  std::size_t total = 0;
  // With full 16384-byte reads the limit of 1048576 is reached after 64 rounds; what remains is
  // read on the next pump.
  while (total < kReadPerPoll) {
    const long n = transport_->Read(buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      state_ = sckClosing;
      closeToReport_ = true;
      break;
    }
    in_.insert(in_.end(), buffer, buffer + n);
    total += static_cast<std::size_t>(n);
    arrivalToReport_ = true;
  }
}

// Advances the connection and moves bytes first, then raises events. A handler that pumps comes
// back in here with inHandler_ set, so its bytes are gathered and the flags wait for a later call.
void Winsock::Poll() {
  if (transport_ && state_ == sckConnecting) {
    switch (transport_->PollConnect()) {
      case ConnectProgress::Connected:
        state_ = sckConnected;
        connectToReport_ = true;
        break;
      case ConnectProgress::Failed:
        Fail("connection refused or host not found");
        break;
      case ConnectProgress::Pending:
        if (NowMs() - connectStarted_ >= ConnectTimeoutMs) Fail("connection timed out");
        break;
    }
  }
  PumpBytes();
  UpdateWaitFd();
  if (inHandler_) return;  // the events follow once the running handler has returned

  inHandler_ = true;
  // Clears the flag on every way out, including an exception from a handler, which would otherwise
  // silence all later events.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{inHandler_};
  // Connect, data and close are raised in that order, so a peer that connects, sends and hangs up
  // within one pump is still reported in sequence. Each flag is cleared before its handler, so
  // events recorded meanwhile are kept.
  if (connectToReport_) {
    connectToReport_ = false;
    if (ConnectEvent) ConnectEvent();
  }
  if (errorPending_) {
    errorPending_ = false;
    const std::string description = std::move(errorToReport_);
    if (Error) Error(description);
  }
  if (arrivalToReport_ && !in_.empty()) {
    arrivalToReport_ = false;
    if (DataArrival) DataArrival(static_cast<long>(in_.size()));
  }
  // An earlier handler may have called Close or Connect, so the state is checked again.
  if (closeToReport_ && state_ == sckClosing) {
    closeToReport_ = false;
    if (CloseEvent) CloseEvent();
  }
}

void Winsock::Flush(Millis limitMs) {
  if (state_ != sckConnected || !transport_ || out_.empty()) return;
  const Millis start = NowMs();
  while (!out_.empty() && state_ == sckConnected) {
    const long n = transport_->Write(out_.data(), out_.size());
    if (n < 0) break;
    if (n > 0) {
      out_.erase(out_.begin(), out_.begin() + n);
      continue;
    }
    // Only a write that took nothing gets here, so the time limit counts only while the socket is
    // full.
    if (NowMs() - start >= limitMs || IsVirtualClock()) break;
    pollfd p{transport_->WaitFd(), POLLOUT, 0};
    if (p.fd < 0) break;
    poll(&p, 1, 10);
  }
}

void Winsock::UpdateWaitFd() {
  if (!transport_ || state_ == sckClosing) {  // a closed stream would wake every wait
    SetEventSourceWaitFd(source_, -1, 0);
    return;
  }
  short events = POLLIN;
  // An idle connected socket is nearly always writable, so asking for POLLOUT with nothing to send
  // would end every wait at once.
  if (transport_->WaitsForWrite() || !out_.empty()) events |= POLLOUT;
  SetEventSourceWaitFd(source_, transport_->WaitFd(), events);
}

}  // namespace platform
