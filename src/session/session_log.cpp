// The session's log lines.
#include "session/session_log.h"

#include <cstdio>
#include <utility>

namespace {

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
