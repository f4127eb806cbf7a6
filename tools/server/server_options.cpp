// Parsing the server's options.
#include "server_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace {

// A whole decimal number within [low, high].
bool ParseNumber(const std::string& text, long long low, long long high, long long& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end && value >= low && value <= high;
}

}  // namespace

const char* ServerUsage() {
  return "usage: zekal8-server [options]\n"
         "  --port N              port on 127.0.0.1 (0, the default: any free port); the port\n"
         "                        listened on is the first line on standard output\n"
         "  --log FILE            log to FILE instead of standard error\n"
         "  --accounts FILE       let in only the accounts of FILE (lines: account key)\n"
         "  --max-connections N   connections open at once (default 1024); later ones are\n"
         "                        closed as soon as they are accepted\n"
         "  --refuse              refuse every login\n"
         "  --start-failed        answer every login with \"start failed\"\n"
         "  --seat-robot          a resident player holds the second seat\n"
         "  --reconnect-window S  seconds a seat lost in a game is held (default 90)\n"
         "  --split N             send each block in N pieces (2..272)\n"
         "  --split-gap MS        pause between pieces (default 50)\n"
         "  --burst N             send blocks N at a time in one write (2..128)\n"
         "  --burst-wait MS       longest a block waits for its burst (default 200)\n"
         "  --stall MS            silence of MS milliseconds on each connection ...\n"
         "  --stall-after N       ... after its first N blocks (default 0)\n"
         "  --never-answer        accept and read, never send\n"
         "  --close-at-once       close every connection as soon as it is accepted\n"
         "  --help                this text\n";
}

bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& options, std::string& error) {
  ServerConfig& config = options.config;
  bool refuse = false, startFailed = false, neverAnswer = false, closeAtOnce = false;
  bool splitGiven = false, stallAfterGiven = false;

  // Options with a value: name -> (range, where the value goes).
  struct NumberOption {
    long long low, high;
    std::function<void(long long)> store;
  };
  std::map<std::string, NumberOption> numbers = {
      {"--port", {0, 65535, [&](long long v) { config.port = static_cast<std::uint16_t>(v); }}},
      {"--reconnect-window", {1, 24 * 3600, [&](long long v) { config.table.reconnectWindowMs = v * 1000; }}},
      {"--split", {2, 272, [&](long long v) { config.delivery.splitPieces = static_cast<int>(v); splitGiven = true; }}},
      {"--split-gap", {1, 60'000, [&](long long v) { config.delivery.splitGapMs = v; }}},
      {"--burst", {2, 128, [&](long long v) { config.delivery.burstBlocks = static_cast<int>(v); }}},
      {"--burst-wait", {1, 60'000, [&](long long v) { config.delivery.burstWaitMs = v; }}},
      {"--stall", {1, 24 * 3600 * 1000LL, [&](long long v) { config.delivery.stallMs = v; }}},
      {"--stall-after", {0, 1'000'000, [&](long long v) { config.delivery.stallAfterBlocks = static_cast<int>(v); stallAfterGiven = true; }}},
  };
  // Limits that keep hostile clients from holding the server.
  numbers.insert({"--max-connections", {1, 65'536, [&](long long v) { config.maxConnections = static_cast<std::size_t>(v); }}});

  const std::map<std::string, std::string*> texts = {{"--log", &options.logPath}, {"--accounts", &options.accountsPath}};
  const std::map<std::string, bool*> flags = {{"--refuse", &refuse},
                                              {"--start-failed", &startFailed},
                                              {"--seat-robot", &config.table.residentPlayer},
                                              {"--never-answer", &neverAnswer},
                                              {"--close-at-once", &closeAtOnce},
                                              {"--help", &options.help}};

  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& name = args[k];
    if (const auto flag = flags.find(name); flag != flags.end()) {
      *flag->second = true;
      continue;
    }
    const auto number = numbers.find(name);
    const auto text = texts.find(name);
    if (number == numbers.end() && text == texts.end()) {
      error = "unknown option " + name;
      return false;
    }
    if (k + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    const std::string& value = args[++k];
    if (text != texts.end()) {
      if (value.empty()) {
        error = name + " needs a file name";
        return false;
      }
      *text->second = value;
      continue;
    }
    long long parsed = 0;
    if (!ParseNumber(value, number->second.low, number->second.high, parsed)) {
      error = name + " takes a whole number from " + std::to_string(number->second.low) + " to " +
              std::to_string(number->second.high) + ", not \"" + value + "\"";
      return false;
    }
    number->second.store(parsed);
  }

  if (refuse && startFailed) {
    error = "--refuse and --start-failed exclude each other";
    return false;
  }
  if (neverAnswer && closeAtOnce) {
    error = "--never-answer and --close-at-once exclude each other";
    return false;
  }
  if (splitGiven && config.delivery.burstBlocks > 1) {
    error = "--split and --burst exclude each other";
    return false;
  }
  if (stallAfterGiven && config.delivery.stallMs == 0) {
    error = "--stall-after needs --stall";
    return false;
  }
  config.table.loginAnswer = refuse ? LoginAnswer::Refuse : startFailed ? LoginAnswer::StartFailed : LoginAnswer::ByAccounts;
  config.mode = neverAnswer ? ServerMode::NeverAnswer : closeAtOnce ? ServerMode::CloseAtOnce : ServerMode::Normal;
  return true;
}
