// The SOCKS5 handshake fed whatever a proxy might answer, in pieces: each piece is a length
// byte and that many bytes, delivered as one arrival. The handshake must end in success with
// the rest of the bytes kept for the game stream, in a failure, or still waiting.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/fake_socket.h"
#include "fuzz_common.h"
#include "session_invariants.h"
#include "platform/events/event_pump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzMainForm();
  ResetSessionState();
  ResetFuzzMainForm();
  FakeNetwork network;
  ServerHost = "10.0.0.5";
  ServerPort = 8000;
  ProxyType = 5;
  ProxyHost = "127.0.0.1";
  ProxyPort = 1080;
  ProxyUser = (size > 0 && (data[0] & 1)) ? std::string(300, 'u') : "user";
  ProxyPassword = "pw";
  ProxyUserLen = static_cast<std::int32_t>(ProxyUser.size());
  ProxyPasswordLen = static_cast<std::int32_t>(ProxyPassword.size());
  BuildLoginMsg();

  std::vector<std::uint8_t> delivered;
  // The proxy accepts the connection as soon as it is asked.
  const platform::EventSourceId accept = platform::AddEventSource(platform::EventSourceKind::Input, [&network] {
    if (network.Count() > 0) network.Last().Accept();
  });
  try {
    ConnectViaProxy();
    std::size_t pos = size > 0 ? 1 : 0;
    while (pos < size && network.Count() > 0 && !network.Last().shutdown) {
      const std::size_t length = std::min<std::size_t>(data[pos], size - pos - 1);
      const std::vector<std::uint8_t> piece(data + pos + 1, data + pos + 1 + length);
      pos += 1 + length;
      network.Last().Deliver(piece);
      delivered.insert(delivered.end(), piece.begin(), piece.end());
      platform::DoEvents();
    }
  } catch (const platform::ProgramEnded&) {
  }
  platform::RemoveEventSource(accept);
  CheckSessionInvariants();
  // Once through, everything after the connect reply waits in the receive ring.
  if (ProxyDone != 0 && ProxyStep == 6) {
    const std::int32_t held = RingBytesHeld(RecvRingRead, RecvRingWrite);
    if (held < 0 || static_cast<std::size_t>(held) > delivered.size()) __builtin_trap();
    for (std::int32_t k = 0; k < held; ++k) {
      if (RecvRing[static_cast<std::size_t>(k)] != delivered[delivered.size() - static_cast<std::size_t>(held) + static_cast<std::size_t>(k)]) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
