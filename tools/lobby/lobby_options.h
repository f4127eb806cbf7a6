// The lobby's options and the command line it starts the client with.
//
// The client's command line is ten fields, each ended by "$": account, login key, server host,
// server port, location, proxy type, proxy host, proxy port, proxy user, proxy password. A
// watching client gets the first five fields and the proxy type without its "$" (a line that
// does not end in "$" is the watching form; a watcher connects directly). A field holding "$"
// would shift every field after it, so such a value is refused.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct LobbyOptions {
  std::string clientPath;  // empty: no client is started
  std::string account;
  std::string key;  // secret: never logged or shown
  std::string host = "127.0.0.1";
  std::string port;  // decimal 0..65535; required with a client
  std::string location;
  std::string proxyType = "0";  // decimal 16-bit number: 0 direct, 5 SOCKS5
  std::string proxyHost;
  std::string proxyPort = "0";
  std::string proxyUser;
  std::string proxyPassword;  // secret: never logged or shown
  bool watch = false;
  pid_t signalOnClose = 0;  // a process to send SIGTERM when the lobby ends; 0: none
  bool help = false;
};

// Parses the arguments after the program name; false with `error` set on a bad command line.
// `secretArgs` receives the indexes (into `args`) of the values of --key and --proxy-password,
// so that the caller can blank them in its own argument vector.
bool ParseLobbyOptions(const std::vector<std::string>& args, LobbyOptions& options, std::string& error,
                       std::vector<std::size_t>& secretArgs);

// The client's command line; false with `error` set (naming the option, never a secret value)
// when a field cannot be written.
bool BuildClientCommandLine(const LobbyOptions& options, std::string& line, std::string& error);

// The --help text.
const char* LobbyUsage();
