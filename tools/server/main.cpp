// zekal8-server: a game server for the client, on 127.0.0.1.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "account_list.h"
#include "game_server.h"
#include "quick_phrase_book.h"
#include "server_options.h"
#include "table_state.h"

namespace {

// The handler may interrupt the loop at any point, so it does no more than set a flag of the type
// the language allows for this.
volatile std::sig_atomic_t g_stop = 0;

void OnStopSignal(int) { g_stop = 1; }

}  // namespace

// Returns 2 when an option or a file is unusable, 1 when the port cannot be listened on and 0
// after the help text or a stop signal.
int main(int argc, char** argv) {
  ServerOptions options;
  std::string error;
  if (!ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "zekal8-server: %s\n%s", error.c_str(), ServerUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(ServerUsage(), stdout);
    return 0;
  }

  // The configuration keeps bare pointers to accounts and phrases, so both are declared before the
  // server and outlive it.
  AccountList accounts;
  if (!options.accountsPath.empty()) {
    if (!accounts.Load(options.accountsPath, error)) {
      std::fprintf(stderr, "zekal8-server: %s\n", error.c_str());
      return 2;
    }
    options.config.table.accounts = &accounts;
  }

  // The quick phrases: a file named on the command line must be there, the default may not be.
  QuickPhraseBook phrases;
  // Noted before the default path is filled in, since afterwards the two cases look the same.
  const bool chatIniGiven = !options.chatIniPath.empty();
  if (!chatIniGiven) options.chatIniPath = std::string(ZK_RUN_FOLDER) + "/chat.ini";
  const bool phrasesRead = phrases.Load(options.chatIniPath, error);
  if (!phrasesRead && chatIniGiven) {
    std::fprintf(stderr, "zekal8-server: %s\n", error.c_str());
    return 2;
  }
  options.config.table.match.phrases = &phrases;

  // A damaged state file stops the start: its seats would be lost.
  if (const std::string& path = options.config.table.match.stateFile; !path.empty()) {
    // Read here as a test only: the result is thrown away when the block ends.
    TableState state;
    if (!ReadTableState(path, state, error)) {
      std::fprintf(stderr, "zekal8-server: %s\n", error.c_str());
      return 2;
    }
  }

  std::FILE* logFile = stderr;
  if (!options.logPath.empty()) {
    logFile = std::fopen(options.logPath.c_str(), "w");
    if (logFile == nullptr) {
      std::fprintf(stderr, "zekal8-server: cannot write the log %s\n", options.logPath.c_str());
      return 2;
    }
  }

  // A write to a closed pipe or socket then fails with an error instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;  // no SA_RESTART: poll returns at once
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);

  ServerLog log(logFile, platform::NowMs(), GameServer::kLogCapBytes);
  log.Event(0, phrasesRead ? std::to_string(phrases.Size()) + " quick phrases from " + options.chatIniPath
                           : "no quick phrases (" + options.chatIniPath + " cannot be read)");
  GameServer server(options.config, log);
  if (!server.Listen(error)) {
    std::fprintf(stderr, "zekal8-server: %s\n", error.c_str());
    return 1;
  }
  // Printed once the port is open, so a program that started the server can read the number and
  // connect. The flush matters when stdout is a pipe, which is buffered.
  std::printf("%u\n", server.Port());
  std::fflush(stdout);

  while (g_stop == 0) server.RunOnce(1000);
  log.Event(0, "stopped");
  if (logFile != stderr) std::fclose(logFile);
  return 0;
}
