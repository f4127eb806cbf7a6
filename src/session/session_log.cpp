// The session's log lines.
#include "session/session_log.h"

#include <cstdio>
#include <utility>

namespace {

// Delivers the session's log lines: SessionLogBlock formats a block into a line and passes it to
// SessionLog, which hands it to g_sink when one is set and otherwise prints it to standard error.
std::function<void(const std::string&)> g_sink;

}  // namespace

void SessionLog(const std::string& line) {
  if (g_sink) {
    g_sink(line);
    return;
  }
  std::fprintf(stderr, "zekal8: %s\n", line.c_str());
}

void SetSessionLogSink(std::function<void(const std::string& line)> sink) { g_sink = std::move(sink); }

void SessionLogBlock(const char* name, const GameMessage& msg) {
  // snprintf cuts the text at 159 characters, so a long name costs the end of the line.
  char line[160];
  std::snprintf(line, sizeof line,
                "%s: type %u seat %u header %02X %02X %02X %02X %02X %02X %02X %02X payload %02X %02X %02X %02X", name,
                unsigned{msg.MsgType()}, unsigned{msg.SeatByte()}, msg[8], msg[9], msg[10], msg[11], msg[12], msg[13],
                msg[14], msg[15], msg[16], msg[17], msg[18], msg[19]);
  SessionLog(line);
}
