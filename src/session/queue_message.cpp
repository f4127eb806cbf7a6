// Queuing client blocks into the send ring.
#include "session/queue_message.h"

#include <algorithm>
#include <string>

#include "platform/text/utf8.h"
#include "session/message_types.h"
#include "session/send_ring.h"
#include "session/session_log.h"
#include "session/session_token.h"
#include "session/wire_text.h"

// Completes a client block in the caller's buffer, copies it into the send ring at the write index
// and opens the send gate once all bytes are in.
std::string PendingChatText;

namespace {

constexpr std::size_t kChatMaxChars = 100;
constexpr auto kBlockBytes = static_cast<std::int32_t>(GameMessageSize);

// A full ring would read as empty once one more block went in, losing every waiting block.
bool SendRingHasRoom() { return RingBytesHeld(SendRingRead, SendRingWrite) + kBlockBytes < RingSize; }

}  // namespace

void QueueMessage(GameMessage& msg) {
  const bool chat = msg.MsgType() == MsgChat;
  if (chat && PendingChatText.empty()) return;
  // Checked before the chat text is consumed, so a refused chat block leaves PendingChatText for a
  // later try.
  if (!SendRingHasRoom()) {
    SessionLog("send ring full: a block of type " + std::to_string(unsigned{msg.MsgType()}) + " was not queued");
    return;
  }

  if (chat) {
    const std::string text = platform::CharLeft(PendingChatText, kChatMaxChars);
    // 100 characters need at most 200 bytes in GBK, within the 244 between bytes 16 and 260.
    const std::size_t length = WriteGbkText(msg.At(PayloadOffset), SessionTokenOffset - PayloadOffset, text);
    // The zeros run over the token bytes as well, so the token has to be written after this.
    std::fill(msg.Bytes.begin() + static_cast<std::ptrdiff_t>(PayloadOffset + length), msg.Bytes.end(), 0);
    PendingChatText.clear();
  }

  msg[SessionTokenOffset] = SessionToken[0];
  msg[SessionTokenOffset + 1] = SessionToken[1];

  for (std::uint8_t byte : msg.Bytes) {
    SendRing[static_cast<std::size_t>(SendRingWrite)] = byte;
    SendRingWrite = (SendRingWrite + 1) % RingSize;
  }

  SendPending = -1;
  SendTicks = 0;
}
