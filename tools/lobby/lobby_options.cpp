// Parsing the lobby's options and writing the client's command line.
#include "lobby_options.h"

#include <charconv>
#include <map>

namespace {

// Turns the argument list into LobbyOptions, and those into the client's "$"-separated line.
// ParseLobbyOptions keeps most values as raw text and checks only the process id and the need for
// a port; BuildClientCommandLine checks number ranges and the "$" rule, so it has to succeed
// before the client is started. Both return false with the reason in error. ParseNumber serves
// both and accepts a whole decimal text only: "80x", " 80", "+80" and an empty text fail, while
// low and high themselves pass.
bool ParseNumber(const std::string& text, long long low, long long high, long long& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end && value >= low && value <= high;
}

// Pairs a value with its option's name, so that an error can name the option without showing the
// value. The text is not owned and must outlive the array.
struct Field {
  const char* option;
  const std::string* value;
};

}  // namespace

const char* LobbyUsage() {
  return "usage: zekal8-lobby [options]\n"
         "  --client PATH          the client program to start\n"
         "  --account NAME         the account (field 1)\n"
         "  --key KEY              the login key (field 2)\n"
         "  --host HOST            the game server (field 3, default 127.0.0.1)\n"
         "  --port N               the game server's port (field 4; needed with --client)\n"
         "  --location TEXT        the location caption (field 5)\n"
         "  --proxy-type N         0 direct (default), 5 SOCKS5 (field 6)\n"
         "  --proxy-host HOST      the proxy (field 7)\n"
         "  --proxy-port N         the proxy's port (field 8, default 0)\n"
         "  --proxy-user NAME      the proxy user (field 9)\n"
         "  --proxy-password PASS  the proxy password (field 10)\n"
         "  --watch                start a watching client (direct connection only)\n"
         "  --signal-on-close PID  send SIGTERM to PID when the lobby ends\n"
         "  --help                 this text\n"
         "Standard output, one line each: \"lobby window 0x<id>\", \"client started <pid>\",\n"
         "\"notice <message> <wParam> <lParam>\", \"syscommand restore|minimise|0x<n>\",\n"
         "\"client ended <code>\" or \"client ended by signal <n>\", \"window closed\",\n"
         "\"signalled <pid>\".\n";
}

bool ParseLobbyOptions(const std::vector<std::string>& args, LobbyOptions& options, std::string& error,
                       std::vector<std::size_t>& secretArgs) {
  // The pointers reach into the caller's options, so a match is stored directly, and a repeated
  // option replaces the earlier value.
  const std::map<std::string, std::string*> texts = {
      {"--client", &options.clientPath},       {"--account", &options.account},
      {"--key", &options.key},                 {"--host", &options.host},
      {"--port", &options.port},               {"--location", &options.location},
      {"--proxy-type", &options.proxyType},    {"--proxy-host", &options.proxyHost},
      {"--proxy-port", &options.proxyPort},    {"--proxy-user", &options.proxyUser},
      {"--proxy-password", &options.proxyPassword}};
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& name = args[k];
    if (name == "--watch") {
      options.watch = true;
      continue;
    }
    if (name == "--help") {
      options.help = true;
      continue;
    }
    const auto text = texts.find(name);
    // --signal-on-close is the one option with a value that is not in the map, because its value
    // is checked as a number in this loop.
    if (text == texts.end() && name != "--signal-on-close") {
      error = "unknown option " + name;
      return false;
    }
    if (k + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    ++k;
    // The index counts from the first argument after the program name: for "--key K" at the start,
    // 1 is recorded, which is argv[2] in main.
    if (name == "--key" || name == "--proxy-password") secretArgs.push_back(k);
    if (text != texts.end()) {
      *text->second = args[k];
      continue;
    }
    long long pid = 0;
    // The lower limit is 2 because kill takes 0 and negative ids as process groups, and 1 is the
    // init process.
    if (!ParseNumber(args[k], 2, 0x7FFFFFFF, pid)) {
      error = "--signal-on-close takes a process id, not \"" + args[k] + "\"";
      return false;
    }
    options.signalOnClose = static_cast<pid_t>(pid);
  }
  // Checked after the loop, since the two options may come in either order.
  if (!options.clientPath.empty() && options.port.empty()) {
    error = "--client needs --port";
    return false;
  }
  return true;
}

bool BuildClientCommandLine(const LobbyOptions& options, std::string& line, std::string& error) {
  // The numbers go on in plain decimal, whatever form they were given in.
  long long port = 0, proxyType = 0, proxyPort = 0;
  if (!ParseNumber(options.port, 0, 65535, port)) {
    error = "--port takes a port number from 0 to 65535";
    return false;
  }
  if (!ParseNumber(options.proxyType, -32768, 32767, proxyType)) {
    error = "--proxy-type takes a whole number (0 direct, 5 SOCKS5)";
    return false;
  }
  if (!ParseNumber(options.proxyPort, 0, 65535, proxyPort)) {
    error = "--proxy-port takes a port number from 0 to 65535";
    return false;
  }
  // Rewritten from the parsed numbers, so "0080" goes out as "80".
  const std::string portText = std::to_string(port), proxyTypeText = std::to_string(proxyType),
                    proxyPortText = std::to_string(proxyPort);
  // The array order is the field order of the client's line, and the watching form relies on the
  // first five entries being the ones it sends.
  const Field fields[10] = {{"--account", &options.account},       {"--key", &options.key},
                            {"--host", &options.host},             {"--port", &portText},
                            {"--location", &options.location},     {"--proxy-type", &proxyTypeText},
                            {"--proxy-host", &options.proxyHost},  {"--proxy-port", &proxyPortText},
                            {"--proxy-user", &options.proxyUser},  {"--proxy-password", &options.proxyPassword}};
  for (const Field& field : fields) {
    if (field.value->find('$') != std::string::npos) {
      error = std::string(field.option) + " must not hold \"$\": it ends a field of the client's command line";
      return false;
    }
  }
  line.clear();
  if (options.watch) {
    // The parsed numbers are compared, not the texts, so "--proxy-type 00" still counts as direct.
    if (proxyType != 0 || !options.proxyHost.empty() || proxyPort != 0 || !options.proxyUser.empty() ||
        !options.proxyPassword.empty()) {
      error = "--watch starts a watching client, which connects directly: it takes no proxy options";
      return false;
    }
    for (int k = 0; k < 5; ++k) line += *fields[k].value + "$";
    // The type is 0 here. Account a, key k, host h, port 80 and location l give "a$k$h$80$l$0".
    line += proxyTypeText;
    return true;
  }
  // Empty fields still get their "$", so the count stays at ten: without a proxy, the line goes on
  // after the location with "$0$$0$$$".
  for (const Field& field : fields) line += *field.value + "$";
  return true;
}
