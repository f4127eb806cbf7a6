// Parsing the server's options.
#include "server_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace {

// A whole decimal number within [low, high].
bool ParseNumber(const std::string& text, long long low, long long high, long long& value) {
  // from_chars takes a pointer range and reads no further than `end`.
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Each test stops another kind of bad input: an empty text, no digits or a number too big for
  // long long, something left over as in "12x", and a value outside the range. A leading minus is
  // read, while a plus or a space is refused. `value` may have changed even when the result is
  // false, so callers use it only after true.
  return !text.empty() && ec == std::errc() && ptr == end && value >= low && value <= high;
}

// Returns false so that a handler can set the error and give up in one return statement.
bool Fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

}  // namespace

// One string literal in pieces. The ranges and defaults in it are typed by hand, so a change to
// the tables in ParseServerOptions has to be repeated here.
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
         "  --reconnect-seconds S the same as --reconnect-window\n"
         "match:\n"
         "  --stake-seconds S     the stake countdown of a game start (default 10)\n"
         "  --max-stake-rounds N  the N-th offer of a game is agreed by the server (default 3)\n"
         "  --stake-base G        gold of a game at stake option 1; a result is G x option\n"
         "                        (default 100)\n"
         "  --force-verdict N:C   the verdict of the N-th judged shot is C (0, 2, 3 or 4)\n"
         "                        instead of the comparison's; may be given again\n"
         "  --winner S            seat S (1 or 2) wins every game, whatever the rules say\n"
         "  --gold-change S:G     after each result the gold of seat S changes by G (may be\n"
         "                        negative); may be given again\n"
         "  --drop-seat S:after-verdict N\n"
         "                        close seat S's connection right after the verdict of the\n"
         "                        N-th judged shot is written to it\n"
         "  --close-table N       close the table (type 22) after the verdict of shot N\n"
         "  --system-chat TEXT    a system chat line after each game start\n"
         "  --on-leave HOW        what the others are told when a player leaves: left (the\n"
         "                        default: type 16 in a game, 21 outside), user-left (21),\n"
         "                        closed (22), gold (16 reason 3), silent\n"
         "  --chat-ini FILE       the quick phrases (default: chat.ini of the run folder the\n"
         "                        build makes, dist/game)\n"
         "  --state-file FILE     keep seats, game and verdicts in FILE and take them up at start\n"
         "  --help                this text\n";
}

// Reads the arguments from left to right, storing values as they come, and then checks the
// combinations. `args` must start with the first option, not the program's name. When the result
// is false, `options` may already hold the values read before the error. An option given twice
// keeps its last value, except that forced verdicts are kept per shot and gold changes add up.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& options, std::string& error) {
  ServerConfig& config = options.config;
  // These stay local because they are not settings by themselves: in pairs they choose the login
  // answer and the server mode at the end, once the pairs are known not to clash.
  bool refuse = false, startFailed = false, neverAnswer = false, closeAtOnce = false;
  // Whether the option was given has to be remembered apart from its value: --stall-after 0 is
  // allowed, so the number alone would not tell.
  bool splitGiven = false, stallAfterGiven = false;

  // Options with a value: name -> (range, where the value goes).
  struct NumberOption {
    // Both ends are allowed values. `store` runs after the range check, so the ranges are what
    // keeps the narrowing casts below exact: 65535 still fits the port's 16 bits, and 255 the
    // stake countdown's 8.
    long long low, high;
    std::function<void(long long)> store;
  };
  // The handlers capture locals and the caller's `options` by reference, so the map must not
  // outlive this call. Windows are given in seconds and stored in milliseconds: 90 becomes 90000.
  // The two reconnect names write the same field, so the later one counts.
  std::map<std::string, NumberOption> numbers = {
      {"--port", {0, 65535, [&](long long v) { config.port = static_cast<std::uint16_t>(v); }}},
      {"--reconnect-window", {1, 24 * 3600, [&](long long v) { config.table.reconnectWindowMs = v * 1000; }}},
      {"--split", {2, 272, [&](long long v) { config.delivery.splitPieces = static_cast<int>(v); splitGiven = true; }}},
      {"--split-gap", {1, 60'000, [&](long long v) { config.delivery.splitGapMs = v; }}},
      {"--burst", {2, 128, [&](long long v) { config.delivery.burstBlocks = static_cast<int>(v); }}},
      {"--burst-wait", {1, 60'000, [&](long long v) { config.delivery.burstWaitMs = v; }}},
      {"--stall", {1, 24 * 3600 * 1000LL, [&](long long v) { config.delivery.stallMs = v; }}},
      {"--stall-after", {0, 1'000'000, [&](long long v) { config.delivery.stallAfterBlocks = static_cast<int>(v); stallAfterGiven = true; }}},
      // The match.
      {"--reconnect-seconds", {1, 24 * 3600, [&](long long v) { config.table.reconnectWindowMs = v * 1000; }}},
      {"--stake-seconds", {1, 255, [&](long long v) { config.table.match.stakeSeconds = static_cast<std::uint8_t>(v); }}},
      {"--max-stake-rounds", {1, 100, [&](long long v) { config.table.match.maxStakeRounds = static_cast<int>(v); }}},
      {"--stake-base", {0, 1'000'000'000'000LL, [&](long long v) { config.table.match.stakeBase = static_cast<std::uint64_t>(v); }}},
      {"--winner", {1, 2, [&](long long v) { config.table.match.winner = static_cast<std::uint8_t>(v); }}},
      {"--close-table", {1, 1'000'000, [&](long long v) { config.table.match.closeTableAfterShot = static_cast<int>(v); }}},
  };
  // Collected here and copied into the match rules after the last check.
  std::string stateFile, systemChat;
  // A new text option needs just a row with the place its value goes to; the loop below writes
  // through the pointer.
  const std::map<std::string, std::string*> texts = {{"--log", &options.logPath},
                                                     {"--accounts", &options.accountsPath},
                                                     {"--chat-ini", &options.chatIniPath},
                                                     {"--state-file", &stateFile},
                                                     {"--system-chat", &systemChat}};
  // Options whose value has a form of its own; each returns false with `error` set.
  MatchRules& match = config.table.match;
  // For values that are not a plain number or text. A handler changes the rules after its whole
  // value has been read, so a bad value leaves them as they were.
  const std::map<std::string, std::function<bool(const std::string&)>> forms = {
      {"--force-verdict",
       [&](const std::string& v) {
         long long shot = 0, code = 0;
         const std::size_t colon = v.find(':');
         // The colon test must come first, as the substr calls rely on a real position. "2:3"
         // gives shot 2 and code 3; "2:" leaves an empty code, which ParseNumber refuses. Code 1
         // lies within 0..4 and is therefore shut out by name.
         if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), 1, 1'000'000, shot) ||
             !ParseNumber(v.substr(colon + 1), 0, 4, code) || code == VerdictOk)
           return Fail(error, "--force-verdict takes SHOT:CODE with CODE 0, 2, 3 or 4, not \"" + v + "\"");
         // Keyed by shot: a second verdict for the same shot replaces the first, and other shots
         // keep theirs.
         match.forcedVerdicts[static_cast<int>(shot)] = static_cast<std::uint8_t>(code);
         return true;
       }},
      {"--gold-change",
       [&](const std::string& v) {
         long long seat = 0, amount = 0;
         const std::size_t colon = v.find(':');
         if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), 1, 2, seat) ||
             !ParseNumber(v.substr(colon + 1), -1'000'000'000'000LL, 1'000'000'000'000LL, amount))
           return Fail(error, "--gold-change takes SEAT:AMOUNT with SEAT 1 or 2, not \"" + v + "\"");
         // Appended in the order given, so the same seat may appear more than once. "1:-500" takes
         // 500 from seat 1.
         match.goldChanges.push_back({static_cast<std::uint8_t>(seat), amount});
         return true;
       }},
      {"--drop-seat",
       [&](const std::string& v) {
         // The space belongs to the form, and the value is one argument, so a shell needs quotes
         // around it: "1:after-verdict 3" is seat 1 and shot 3.
         const std::string middle = ":after-verdict ";
         long long seat = 0, shot = 0;
         const std::size_t at = v.find(middle);
         if (at == std::string::npos || !ParseNumber(v.substr(0, at), 1, 2, seat) ||
             !ParseNumber(v.substr(at + middle.size()), 1, 1'000'000, shot))
           return Fail(error, "--drop-seat takes \"SEAT:after-verdict N\", not \"" + v + "\"");
         // One seat and one shot are kept; giving the option again replaces both.
         match.dropSeat = static_cast<std::uint8_t>(seat);
         match.dropAfterShot = static_cast<int>(shot);
         return true;
       }},
      {"--on-leave",
       [&](const std::string& v) {
         // Static, so the table is built at the first call and then reused. Its words are repeated
         // in the error below and in the usage text.
         static const std::map<std::string, LeaveAnswer> answers = {{"left", LeaveAnswer::PlayerLeft},
                                                                    {"user-left", LeaveAnswer::UserLeft},
                                                                    {"closed", LeaveAnswer::TableClosed},
                                                                    {"gold", LeaveAnswer::GoldTooLow},
                                                                    {"silent", LeaveAnswer::Silent}};
         const auto found = answers.find(v);
         if (found == answers.end())
           return Fail(error, "--on-leave takes left, user-left, closed, gold or silent, not \"" + v + "\"");
         match.onLeave = found->second;
         return true;
       }},
  };
  // Limits that keep hostile clients from holding the server.
  numbers.insert({"--max-connections", {1, 65'536, [&](long long v) { config.maxConnections = static_cast<std::size_t>(v); }}});

  // Options without a value. Being named sets them to true and nothing here sets them back. The
  // resident player and help go straight into `options`, the others into the locals above.
  const std::map<std::string, bool*> flags = {{"--refuse", &refuse},
                                              {"--start-failed", &startFailed},
                                              {"--seat-robot", &config.table.residentPlayer},
                                              {"--never-answer", &neverAnswer},
                                              {"--close-at-once", &closeAtOnce},
                                              {"--help", &options.help}};

  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& name = args[k];
    // Flags are looked up first because they take no value: the argument after one is read as the
    // next option.
    if (const auto flag = flags.find(name); flag != flags.end()) {
      *flag->second = true;
      continue;
    }
    // The three tables share no name, so at most one of these finds something.
    const auto number = numbers.find(name);
    const auto text = texts.find(name);
    const auto form = forms.find(name);
    if (number == numbers.end() && text == texts.end() && form == forms.end()) {
      error = "unknown option " + name;
      return false;
    }
    // Must come before the value is fetched, or the last option without a value would read past
    // the end of the list.
    if (k + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    // Moves k on, so the value is not taken for an option in the next round. It is accepted
    // whatever it looks like: after --log, the argument "--refuse" is a file name.
    const std::string& value = args[++k];
    if (form != forms.end()) {
      // The handler has already set `error`.
      if (!form->second(value)) return false;
      continue;
    }
    if (text != texts.end()) {
      // With empty texts refused, an empty state file or system chat after the loop means that the
      // option was not given.
      if (value.empty()) {
        error = name + " needs a file name";
        return false;
      }
      *text->second = value;
      continue;
    }
    // Flags, forms and texts have gone on to the next round by now, so `number` points to a real
    // entry.
    long long parsed = 0;
    if (!ParseNumber(value, number->second.low, number->second.high, parsed)) {
      // The limits come from the table, so the message follows a changed range: "--split takes a
      // whole number from 2 to 272" for a value of 1.
      error = name + " takes a whole number from " + std::to_string(number->second.low) + " to " +
              std::to_string(number->second.high) + ", not \"" + value + "\"";
      return false;
    }
    number->second.store(parsed);
  }

  // Combinations are checked after the loop, so the order in which the options were given makes no
  // difference.
  if (refuse && startFailed) {
    error = "--refuse and --start-failed exclude each other";
    return false;
  }
  if (neverAnswer && closeAtOnce) {
    error = "--never-answer and --close-at-once exclude each other";
    return false;
  }
  // No separate mark for --burst is needed: the smallest number it accepts is 2, so giving it
  // makes this true.
  if (splitGiven && config.delivery.burstBlocks > 1) {
    error = "--split and --burst exclude each other";
    return false;
  }
  // --stall accepts 1 and up, so zero here cannot have come from it, and a block count without a
  // silence would have no effect to time.
  if (stallAfterGiven && config.delivery.stallMs == 0) {
    error = "--stall-after needs --stall";
    return false;
  }
  // Both are assigned even when the option is absent, so an empty text then replaces whatever the
  // caller had put there.
  match.stateFile = stateFile;
  match.systemChat = systemChat;
  // The checks above leave at most one of each pair set, so the order of the tests does not
  // matter. With neither set, the login answer is ByAccounts and the mode Normal.
  config.table.loginAnswer = refuse ? LoginAnswer::Refuse : startFailed ? LoginAnswer::StartFailed : LoginAnswer::ByAccounts;
  config.mode = neverAnswer ? ServerMode::NeverAnswer : closeAtOnce ? ServerMode::CloseAtOnce : ServerMode::Normal;
  return true;
}
