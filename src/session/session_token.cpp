// The session token kept from the server's blocks.
#include "session/session_token.h"

#include "session/message_types.h"

std::array<std::uint8_t, 2> SessionToken{};

void KeepSessionToken(const GameMessage& received) {
  if (received.MsgType() == MsgReconnectReply) return;
  SessionToken = {received[SessionTokenOffset], received[SessionTokenOffset + 1]};
}
