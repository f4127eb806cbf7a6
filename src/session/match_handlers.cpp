// The match's handlers: for now each notes its block in the log, so that a session can be
// followed; what they act on comes with the match.
#include "session/match_handlers.h"

#include <cstdio>
#include <string>

#include "session/session_log.h"

namespace {

// The block's type, seat, small header fields and the first payload bytes.
void LogBlock(const char* name, const GameMessage& msg) {
  char line[160];
  std::snprintf(line, sizeof line, "%s: type %u seat %u header %02X %02X %02X %02X %02X %02X %02X %02X payload %02X %02X %02X %02X",
                name, unsigned{msg.MsgType()}, unsigned{msg.SeatByte()}, msg[8], msg[9], msg[10], msg[11], msg[12], msg[13],
                msg[14], msg[15], msg[16], msg[17], msg[18], msg[19]);
  SessionLog(line);
}

}  // namespace

void OnGameStart(const GameMessage& msg) { LogBlock("game start", msg); }
void OnTableAction(const GameMessage& msg) { LogBlock("table action", msg); }
void OnShotReport(const GameMessage& msg) { LogBlock("shot report", msg); }
void OnShotVerdict(const GameMessage& msg) { LogBlock("shot verdict", msg); }
void OnTurnTimeout(const GameMessage& msg) { LogBlock("turn time-out", msg); }
void OnGameResult(const GameMessage& msg) { LogBlock("game result", msg); }
void OnPlayerLeft(const GameMessage& msg) { LogBlock("player left", msg); }
void OnChatMessage(const GameMessage& msg) { LogBlock("chat", msg); }
void OnUserLeft(const GameMessage& msg) { LogBlock("user left", msg); }
void OnTableClosed(const GameMessage& msg) { LogBlock("table closed", msg); }
void OnGoldChange(const GameMessage& msg) { LogBlock("gold change", msg); }
