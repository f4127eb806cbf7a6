// The server's command line.
#pragma once

#include <string>
#include <vector>

#include "game_server.h"

struct ServerOptions {
  ServerConfig config;
  std::string accountsPath;  // empty: no account list
  std::string logPath;       // empty: the log goes to standard error
  bool help = false;
  // The match's options.
  std::string chatIniPath;  // the quick phrases; empty: chat.ini of the run folder, which may be missing
};

// Parses the arguments after the program name; false with `error` set on a bad command line.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& options, std::string& error);

// The --help text.
const char* ServerUsage();
