// The server's block log read back: every block that went in or out, and every event line, in
// the order the server wrote them. The log file grows while the server runs; Refresh() reads what
// was added since the last call, whole lines only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One block line of the log.
struct LoggedBlock {
  double time = 0;        // seconds since the server started
  unsigned conn = 0;      // the connection's number (c<n>)
  bool in = false;        // true: the client sent it; false: the server did
  std::array<std::uint8_t, 272> bytes{};  // hidden key bytes read as 0
  std::size_t line = 0;   // its place among all lines of the log, from 0

  std::uint8_t Type() const { return bytes[3]; }
  std::uint8_t Seat() const { return bytes[6]; }
  std::uint8_t Flag() const { return bytes[15]; }
  // The sign-magnitude word at bytes[offset], bytes[offset + 1].
  int SignedWord(std::size_t offset) const;
};

// One event line (anything but a block).
struct LoggedEvent {
  double time = 0;
  unsigned conn = 0;  // 0: the server itself
  std::string text;
  std::size_t line = 0;
};

// A ball of a logged shot report or check: its place in table units, rounded as the wire has it.
struct LoggedBall {
  int x = 0, y = 0;
  bool onTable = false;
};

// The ball positions a shot report (type 3, from its shooter) or a shot check (type 4, from the
// other client) carries; nothing for another block.
std::optional<std::array<LoggedBall, 16>> ShotPositions(const LoggedBlock& block);

// Parses one line; false when it is not a line of the log's form.
bool ParseLogLine(const std::string& line, LoggedBlock& block, LoggedEvent& event, bool& isBlock);

class BlockLog {
 public:
  explicit BlockLog(std::string path = "") : path_(std::move(path)) {}
  void SetPath(const std::string& path) { path_ = path; offset_ = 0; partial_.clear(); }
  const std::string& Path() const { return path_; }

  // Reads the lines added since the last call.
  void Refresh();
  const std::vector<LoggedBlock>& Blocks() const { return blocks_; }
  const std::vector<LoggedEvent>& Events() const { return events_; }

  // The connection whose login or reconnect of that account was accepted last; 0 when none was.
  unsigned ConnectionOf(const std::string& account) const;
  // Blocks of that type and direction (conn 0: any connection).
  std::vector<LoggedBlock> Find(std::uint8_t type, bool in, unsigned conn = 0) const;
  // Refreshes in short steps until a block for which `match` holds is logged, or the limit
  // passes; the first such block, or nothing.
  std::optional<LoggedBlock> WaitForBlock(const std::function<bool(const LoggedBlock&)>& match, int limitMs);
  // The same for an event line that contains `text` (conn 0: any).
  std::optional<LoggedEvent> WaitForEvent(const std::string& text, int limitMs, unsigned conn = 0);
  // The last lines of the file, for a failure message.
  std::string Tail(std::size_t lines = 40) const;

 private:
  std::string path_;
  std::size_t offset_ = 0;
  std::string partial_;
  std::size_t lineCount_ = 0;
  std::vector<LoggedBlock> blocks_;
  std::vector<LoggedEvent> events_;
  std::vector<std::string> lines_;
};
