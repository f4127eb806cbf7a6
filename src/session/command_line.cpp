// Reading the lobby's command line.
#include "session/command_line.h"

#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "shared/game_state.h"

std::string AccountName;
std::string LoginKey;
std::string ServerHost;
std::int32_t ServerPort = 0;
std::string LocationText;
std::int32_t ProxyType = 0;
std::string ProxyHost;
std::int32_t ProxyPort = 0;
std::string ProxyUser;
std::string ProxyPassword;
std::int32_t ProxyUserLen = 0;
std::int32_t ProxyPasswordLen = 0;

namespace {

constexpr int kFieldCount = 10;
constexpr int kKeyField = 1;       // index of the login key
constexpr int kPasswordField = 9;  // index of the proxy password

int g_argc = 0;
char** g_argv = nullptr;
std::string g_line;  // the command line as it was before the secrets were blanked

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct Span {
  std::size_t begin = 0;
  std::size_t length = 0;
};

// Field k is the text before the k-th "$" after the (k-1)-th; a field with no "$" after it, and
// every later one, is not taken.
std::array<std::optional<Span>, kFieldCount> ScanFields(const std::string& line) {
  std::array<std::optional<Span>, kFieldCount> fields;
  std::size_t start = 0;
  for (int k = 0; k < kFieldCount; ++k) {
    const std::size_t end = line.find('$', start);
    if (end == std::string::npos) break;
    fields[static_cast<std::size_t>(k)] = Span{start, end - start};
    start = end + 1;
  }
  return fields;
}

// A decimal number field, blanks around it allowed; anything else reads as NotANumber.
std::int32_t DecimalField(const std::string& text) {
  const std::string t = TrimBlanks(text);
  if (t.empty() || t.size() > 9) return NotANumber;
  std::int32_t value = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return NotANumber;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string ProgramCommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

void KeepProgramArguments(int argc, char** argv) {
  g_argc = argc;
  g_argv = argv;
  g_line = ProgramCommandLine(argc, argv);
  BlankCommandLineSecrets(argc, argv);
}

std::string ProgramCommandLine() { return g_line; }

void BlankCommandLineSecrets() {
  if (g_argv != nullptr) BlankCommandLineSecrets(g_argc, g_argv);
}

std::string TrimBlanks(const std::string& line) {
  std::size_t first = 0, last = line.size();
  while (first < last && IsBlank(line[first])) ++first;
  while (last > first && IsBlank(line[last - 1])) --last;
  return line.substr(first, last - first);
}

bool IsTestModeLine(const std::string& trimmed) { return !trimmed.empty() && trimmed.front() == '@'; }

void ParseCommandLine(const std::string& trimmed) {
  SpectatorMode = (!trimmed.empty() && trimmed.back() != '$') ? -1 : 0;
  std::array<std::string, kFieldCount> text;
  std::array<bool, kFieldCount> taken{};
  const auto spans = ScanFields(trimmed);
  for (int k = 0; k < kFieldCount; ++k) {
    const auto& span = spans[static_cast<std::size_t>(k)];
    if (!span) continue;
    text[static_cast<std::size_t>(k)] = trimmed.substr(span->begin, span->length);
    taken[static_cast<std::size_t>(k)] = true;
  }
  const auto number = [&](int k) { return taken[static_cast<std::size_t>(k)] ? DecimalField(text[static_cast<std::size_t>(k)]) : 0; };
  AccountName = text[0];
  LoginKey = text[1];
  ServerHost = text[2];
  ServerPort = number(3);
  LocationText = text[4];
  ProxyType = number(5);
  ProxyHost = text[6];
  ProxyPort = number(7);
  ProxyUser = text[8];
  ProxyPassword = text[9];
  ProxyUserLen = static_cast<std::int32_t>(ProxyUser.size());
  ProxyPasswordLen = static_cast<std::int32_t>(ProxyPassword.size());
}

void BlankCommandLineSecrets(int argc, char** argv) {
  // Which argument each byte of the joined line lives in (0 for the joining blanks).
  std::vector<int> place;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) place.push_back(0);
    for (char* p = argv[i]; *p != '\0'; ++p) place.push_back(i);
  }
  const std::string line = ProgramCommandLine(argc, argv);
  std::size_t lead = 0;
  while (lead < line.size() && IsBlank(line[lead])) ++lead;
  const auto spans = ScanFields(TrimBlanks(line));
  // Every argument holding a byte of a secret is blanked whole, so that not even the secret's
  // length shows.
  std::vector<bool> holdsSecret(static_cast<std::size_t>(argc > 0 ? argc : 0), false);
  for (int k : {kKeyField, kPasswordField}) {
    const auto& span = spans[static_cast<std::size_t>(k)];
    if (!span) continue;
    for (std::size_t j = 0; j < span->length; ++j) {
      holdsSecret[static_cast<std::size_t>(place[lead + span->begin + j])] = true;
    }
  }
  for (int i = 1; i < argc; ++i) {
    if (!holdsSecret[static_cast<std::size_t>(i)]) continue;
    for (char* p = argv[i]; *p != '\0'; ++p) *p = ' ';
  }
}
