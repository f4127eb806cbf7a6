// The dispatcher: the token first, then one handler by type.
#include "session/dispatcher.h"

#include <bitset>
#include <string>

#include "session/chat_handlers.h"
#include "session/departure_handlers.h"
#include "session/match_handlers.h"
#include "session/result_handlers.h"
#include "session/message_types.h"
#include "session/session_log.h"
#include "session/session_token.h"

namespace {

// Incoming blocks are routed by their type byte, after the session token has been taken from them.
// A known type goes to one handler and the function returns; an unknown one reaches the default
// branch, which only logs. This set remembers across calls which unknown types were logged, until
// ResetUnknownTypeLog empties it.
std::bitset<256> g_unknownLogged;

}  // namespace

void ResetUnknownTypeLog() { g_unknownLogged.reset(); }

void DispatchServerMessage(const GameMessage& msg) {
  KeepSessionToken(msg);
  switch (msg.MsgType()) {
    case MsgGoldChange: OnGoldChange(msg); return;
    case MsgGameStart: OnGameStart(msg); return;
    case MsgTableAction: OnTableAction(msg); return;
    case MsgShotReport: OnShotReport(msg); return;
    case MsgShotVerdict: OnShotVerdict(msg); return;
    case MsgTurnTimeout: OnTurnTimeout(msg); return;
    case MsgGameResult: OnGameResult(msg); return;
    case MsgPlayerLeft: OnPlayerLeft(msg); return;
    case MsgLoginReply: OnLoginReply(msg); return;
    case MsgChat: OnChatMessage(msg); return;
    case MsgSeatInfo: OnSeatInfo(msg); return;
    case MsgUserLeft: OnUserLeft(msg); return;
    case MsgTableClosed: OnTableClosed(msg); return;
    case MsgPlayerReady: OnPlayerReady(msg); return;
    case MsgReconnectReply: OnReconnectReply(msg); return;
    default:
      // The type is a single byte, so 0 to 255 fits the 256 bits. Two blocks of an unhandled type
      // 200 give one log line: the first sets bit 200, the second finds it set.
      if (!g_unknownLogged.test(msg.MsgType())) {
        g_unknownLogged.set(msg.MsgType());
        SessionLog("blocks of type " + std::to_string(msg.MsgType()) + " are not handled; only their token is kept");
      }
      return;
  }
}
