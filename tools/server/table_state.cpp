// Writing and reading the state file.
#include "table_state.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/os/file_replace.h"

namespace {

// Turns a TableState into lines of text and back, and moves that text to and from a file. Writing
// formats the whole state in memory and hands it to the file replacement in one call. Reading
// loads the whole file, then parses it line by line and checks each field's range before the
// record is kept. The order of lines matters: the header comes first, and a seat must come before
// its verdicts, because the parser attaches a verdict to a seat it has already read.
constexpr const char* kHeader = "zekal8-server-state 1";
constexpr std::size_t kLongestAccount = 16;

// The cast to unsigned char keeps bytes from 0x80 up from becoming negative table indexes. Hex
// also keeps spaces and line breaks in an account from splitting its record.
std::string Hex(const std::string& text) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    out += digits[static_cast<unsigned char>(c) >> 4];
    out += digits[static_cast<unsigned char>(c) & 15];
  }
  return out;
}

// Takes only what Hex writes: an even number of lowercase digits, for at most 16 bytes. "5a" gives
// 5 * 16 + 10 = 90, the letter Z. An empty string succeeds with empty text, so the caller has to
// test for that itself.
bool Unhex(const std::string& hex, std::string& text) {
  if (hex.size() % 2 != 0 || hex.size() > 2 * kLongestAccount) return false;
  text.clear();
  for (std::size_t k = 0; k < hex.size(); k += 2) {
    int value = 0;
    for (std::size_t d = k; d < k + 2; ++d) {
      const char c = hex[d];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    text += static_cast<char>(value);
  }
  return true;
}

bool IsSeat(unsigned value) { return value == 1 || value == 2; }

}  // namespace

std::string FormatTableState(const TableState& state) {
  std::ostringstream out;
  out << kHeader << "\n";
  // The unsigned{...} here and below makes the stream print a number; a std::uint8_t would go out
  // as a raw character.
  out << "game " << (state.inGame ? 1 : 0) << ' ' << state.gamesStarted << ' ' << state.judgedShots << ' '
      << unsigned{state.agreedOption} << ' ' << state.groups[0] << ' ' << state.groups[1] << "\n";
  for (const SavedSeat& s : state.seats)
    out << "seat " << unsigned{s.seat} << ' ' << (s.account.empty() ? "-" : Hex(s.account)) << ' ' << s.firstToken
        << ' ' << s.sent << ' ' << s.lastEchoed << "\n";
  // A second pass, so that every seat line stands before the first verdict line. Verdicts of one
  // seat keep their order.
  for (const SavedSeat& s : state.seats)
    for (const SavedVerdict& v : s.verdicts)
      out << "verdict " << unsigned{s.seat} << ' ' << v.block << ' ' << unsigned{v.code} << ' ' << v.shot << "\n";
  return out.str();
}

// Clears the state first, but fills it while reading, so after a false return it may hold the
// records before the bad line and must not be used.
bool ParseTableState(const std::string& text, TableState& state, std::string& error) {
  state = TableState{};
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  if (!std::getline(in, line) || line != kHeader) {
    error = "not a state file of this server";
    return false;
  }
  ++lineNo;
  bool sawGame = false;
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    std::string rest;
    if (kind == "game") {
      int inGame = 0;
      unsigned option = 0;
      if (!(fields >> inGame >> state.gamesStarted >> state.judgedShots >> option >> state.groups[0] >> state.groups[1]) ||
          (inGame != 0 && inGame != 1) || state.gamesStarted < 0 || state.judgedShots < 0 || option > 5 ||
          state.groups[0] < 0 || state.groups[0] > 2 || state.groups[1] < 0 || state.groups[1] > 2)
        return fail("a damaged game line");
      state.inGame = inGame == 1;
      state.agreedOption = static_cast<std::uint8_t>(option);
      sawGame = true;
    } else if (kind == "seat") {
      SavedSeat s;
      unsigned seat = 0, token = 0;
      std::string account;
      // Seat and token are read into wider types and checked before the casts below, which would
      // otherwise cut 65537 down to token 1. Token 0 is refused because the rotation never sends
      // it.
      if (!(fields >> seat >> account >> token >> s.sent >> s.lastEchoed) || !IsSeat(seat) || token == 0 ||
          token > 65535 || account == "-" || !Unhex(account, s.account) || s.account.empty())
        return fail("a damaged seat line");
      // Seats and accounts are both unique, so a verdict's seat number finds one owner and an
      // account finds one seat.
      for (const SavedSeat& other : state.seats)
        if (other.seat == seat || other.account == s.account) return fail("a seat or an account twice");
      s.seat = static_cast<std::uint8_t>(seat);
      s.firstToken = static_cast<std::uint16_t>(token);
      state.seats.push_back(s);
    } else if (kind == "verdict") {
      unsigned seat = 0, code = 0;
      SavedVerdict v;
      if (!(fields >> seat >> v.block >> code >> v.shot) || code > 255 || v.shot < 0) return fail("a damaged verdict line");
      SavedSeat* owner = nullptr;
      for (SavedSeat& s : state.seats)
        if (s.seat == seat) owner = &s;
      if (owner == nullptr) return fail("a verdict of a seat nobody holds");
      v.code = static_cast<std::uint8_t>(code);
      owner->verdicts.push_back(v);
    } else {
      return fail("unknown record \"" + kind + "\"");
    }
    // Reached by every accepted record: one word left over marks the line as damaged rather than
    // being ignored.
    if (fields >> rest) return fail("more fields than the record has");
  }
  if (!sawGame) {
    error = "no game line";
    return false;
  }
  return true;
}

bool ReadTableState(const std::string& path, TableState& state, std::string& error) {
  state = TableState{};
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // Only a file that does not exist counts as an empty table. Other failures to open are errors,
    // so existing state is not mistaken for none.
    if (errno == ENOENT) return true;
    error = "cannot read the state file " + path;
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // The parser's message is wrapped with the path. A file that exists but is empty fails here too,
  // as it has no header.
  if (!ParseTableState(text.str(), state, error)) {
    error = "the state file " + path + " is damaged: " + error;
    return false;
  }
  return true;
}

bool WriteTableState(const std::string& path, const TableState& state, std::string& error) {
  return platform::ReplaceFileContents(path, FormatTableState(state), &error);
}
