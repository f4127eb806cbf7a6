// Reading the server's block log.
#include "e2e/block_log.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Turns a growing text log into two lists, blocks and events, and answers questions about them.
// Refresh takes in the newly added text, cuts it into lines and has ParseLogLine sort each one;
// the wait methods call Refresh in a loop, while Find, ConnectionOf and Tail see only what earlier
// refreshes stored. One running line count numbers both lists, so a block and an event can be put
// in order by their line.
constexpr std::size_t kBlockSize = 272;
// A shot report carries ball i at 22 + 6i, a shot check at 16 + 6i: x, y, then 16 on the table.
constexpr std::size_t kReportBalls = 22, kCheckBalls = 16, kBallStride = 6;
constexpr std::uint8_t kShotReport = 3, kShotCheck = 4, kOnTableMark = 16;

// Only lower-case digits count: an upper-case one gives -1, and ParseLogLine then rejects the
// whole line.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "c12" -> 12; "server" -> 0.
bool ParseWho(const std::string& who, unsigned& conn) {
  if (who == "server") {
    conn = 0;
    return true;
  }
  if (who.size() < 2 || who[0] != 'c') return false;
  char* end = nullptr;
  const unsigned long n = std::strtoul(who.c_str() + 1, &end, 10);
  // The number must fill the rest of the word, so "c12x" is refused.
  if (end == nullptr || *end != '\0') return false;
  conn = static_cast<unsigned>(n);
  return true;
}

}  // namespace

int LoggedBlock::SignedWord(std::size_t offset) const {
  // The top bit of the first byte is the sign, the other 15 bits the magnitude, high byte first:
  // 0x81 0x2C gives 300, then -300.
  const int magnitude = ((bytes[offset] & 0x7F) << 8) | bytes[offset + 1];
  return (bytes[offset] & 0x80) != 0 ? -magnitude : magnitude;
}

std::optional<std::array<LoggedBall, 16>> ShotPositions(const LoggedBlock& block) {
  std::size_t first = 0;
  if (block.in && block.Type() == kShotReport)
    first = kReportBalls;
  else if (block.in && block.Type() == kShotCheck)
    first = kCheckBalls;
  else
    return std::nullopt;
  std::array<LoggedBall, 16> balls;
  for (std::size_t i = 0; i < balls.size(); ++i) {
    // The last ball of a report starts at 22 + 6 * 15 = 112, well inside the block.
    const std::size_t at = first + kBallStride * i;
    balls[i] = {block.SignedWord(at), block.SignedWord(at + 2), block.bytes[at + 4] == kOnTableMark};
  }
  return balls;
}

// On false, isBlock keeps its old value and block may be half filled, so use the results only
// after true.
bool ParseLogLine(const std::string& line, LoggedBlock& block, LoggedEvent& event, bool& isBlock) {
  std::istringstream in(line);
  std::string time, who;
  if (!(in >> time >> who)) return false;
  char* end = nullptr;
  const double seconds = std::strtod(time.c_str(), &end);
  unsigned conn = 0;
  if (end == time.c_str() || *end != '\0' || !ParseWho(who, conn)) return false;
  std::string rest;
  std::getline(in >> std::ws, rest);
  const bool blockLine = (rest.rfind("in type=", 0) == 0 || rest.rfind("out type=", 0) == 0);
  if (!blockLine) {
    isBlock = false;
    // The line place stays 0 here; Refresh sets it.
    event = {seconds, conn, rest, 0};
    return true;
  }
  const std::size_t hexStart = rest.rfind(' ');
  const std::string hex = rest.substr(hexStart + 1);
  // The bytes are the last word of the line, two digits each: 544 characters, or the line is
  // refused.
  if (hex.size() != 2 * kBlockSize) return false;
  // Clearing first is what makes the skipped bytes below read as 0.
  block = LoggedBlock{};
  block.time = seconds;
  block.conn = conn;
  block.in = rest[0] == 'i';
  for (std::size_t k = 0; k < kBlockSize; ++k) {
    if (hex[2 * k] == '*') continue;  // a hidden key byte
    const int hi = HexDigit(hex[2 * k]), lo = HexDigit(hex[2 * k + 1]);
    if (hi < 0 || lo < 0) return false;
    block.bytes[k] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  isBlock = true;
  return true;
}

void BlockLog::Refresh() {
  std::ifstream file(path_, std::ios::binary);
  if (!file) return;
  file.seekg(static_cast<std::streamoff>(offset_));
  std::string added((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  offset_ += added.size();
  // An unfinished line waits here: "12.345 c9 leave" yields nothing until a later call adds "
  // seat=2" and the newline.
  partial_ += added;
  std::size_t start = 0;
  for (std::size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = partial_.substr(start, end - start);
    lines_.push_back(line);
    LoggedBlock block;
    LoggedEvent event;
    bool isBlock = false;
    if (ParseLogLine(line, block, event, isBlock)) {
      if (isBlock) {
        block.line = lineCount_;
        blocks_.push_back(block);
      } else {
        event.line = lineCount_;
        events_.push_back(event);
      }
    }
    // Counts unparsable lines too, so a stored line number is also the index into lines_.
    ++lineCount_;
  }
  partial_.erase(0, start);
}

unsigned BlockLog::ConnectionOf(const std::string& account) const {
  unsigned conn = 0;
  for (const LoggedEvent& e : events_) {
    // The text after the name keeps "player1" from matching "player10".
    const bool login = e.text.rfind("login account=" + account + " accepted", 0) == 0;
    const bool reconnect = e.text.rfind("reconnect account=" + account + " accepted", 0) == 0;
    if (login || reconnect) conn = e.conn;
  }
  return conn;
}

std::vector<LoggedBlock> BlockLog::Find(std::uint8_t type, bool in, unsigned conn) const {
  std::vector<LoggedBlock> out;
  for (const LoggedBlock& b : blocks_)
    if (b.Type() == type && b.in == in && (conn == 0 || b.conn == conn)) out.push_back(b);
  return out;
}

std::optional<LoggedBlock> BlockLog::WaitForBlock(const std::function<bool(const LoggedBlock&)>& match, int limitMs) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  // Starts at 0, so a block logged before the call can match; a caller who wants a new one must
  // compare lines. Each block is tested once, and one pass is made even with a limit of 0.
  std::size_t checked = 0;
  for (;;) {
    Refresh();
    for (; checked < blocks_.size(); ++checked)
      if (match(blocks_[checked])) return blocks_[checked];
    if (std::chrono::steady_clock::now() >= limit) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::optional<LoggedEvent> BlockLog::WaitForEvent(const std::string& text, int limitMs, unsigned conn) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  std::size_t checked = 0;
  for (;;) {
    Refresh();
    for (; checked < events_.size(); ++checked) {
      const LoggedEvent& e = events_[checked];
      if (e.text.find(text) != std::string::npos && (conn == 0 || e.conn == conn)) return e;
    }
    if (std::chrono::steady_clock::now() >= limit) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string BlockLog::Tail(std::size_t lines) const {
  std::string out;
  // The comparison keeps the unsigned subtraction from wrapping when fewer lines are stored than
  // asked for.
  const std::size_t from = lines_.size() > lines ? lines_.size() - lines : 0;
  for (std::size_t k = from; k < lines_.size(); ++k) {
    // Block lines are long: their head is enough here.
    out += lines_[k].substr(0, 96) + (lines_[k].size() > 96 ? " ..." : "") + "\n";
  }
  return out;
}
