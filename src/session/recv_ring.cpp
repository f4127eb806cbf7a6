// The receive ring and the arrival path into it.
#include "session/recv_ring.h"

#include "platform/events/program_end.h"
#include "session/session_log.h"
#include "support/general_helpers.h"

std::array<std::uint8_t, RingSize> RecvRing{};
std::int32_t RecvRingRead = 0;
std::int32_t RecvRingWrite = 0;
GameMessage RecvMsg;
std::int16_t ReceivePending = 0;
std::int32_t RecvTicks = 0;

namespace {

constexpr auto kBlockBytes = static_cast<std::int32_t>(GameMessageSize);

}  // namespace

void StoreReceivedBytes(const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    RecvRing[static_cast<std::size_t>(RecvRingWrite)] = bytes[k];
    RecvRingWrite = (RecvRingWrite + 1) % RingSize;
    if (RecvRingWrite == RecvRingRead) {
      // The ring has overrun its unread blocks: the stream cannot be followed any more.
      SessionLog("receive ring full: the server sent more than 127 blocks that were not taken; ending");
      RestoreLobbyWindow();
      platform::EndProgram(0);
    }
  }
  ReceivePending = -1;
  RecvTicks = 0;
}

void DropPartialReceivedBlock() {
  const std::int32_t held = RingBytesHeld(RecvRingRead, RecvRingWrite);
  RecvRingWrite = (RecvRingRead + held - held % kBlockBytes) % RingSize;
}
