// General helpers.
#include "support/general_helpers.h"

#include <fnmatch.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/events/clock.h"
#include "platform/events/event_pump.h"
#include "platform/events/program_end.h"
#include "platform/os/program_folder.h"
#include "platform/text/gbk.h"
#include "platform/text/utf8.h"
#include "platform/ui/controls.h"
#include "shared/game_state.h"

namespace {

// The filtered words after the four configured names, in the order they are removed. A longer
// word that contains a shorter entry stands before it.
constexpr std::array<const char*, 11> kFixedBadWords{"法轮功", "他妈的", "她妈的", "它妈的", "婊子养的", "婊子",
                                                     "淫",     "色情",   "黄色",   "shit",   "fuck"};

// What the name file may carry around its names: a UTF-8 byte-order mark at its start, and
// blanks, tabs and line ends around each name.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The carriage return is listed because getline strips only the line feed, so names from a file
// with CRLF line ends would otherwise keep it.
constexpr const char* kNameBlanks = " \t\r\v\f";

// The four configured names; empty until loaded.
std::optional<std::vector<std::string>> g_filterNames;

// Looks the lobby up on each call, so no old handle is kept. The TestMode check must stay first,
// or a test run without a lobby would end the program.
void SendLobbyCommand(std::int32_t command) {
  if (TestMode == 1) return;
  const platform::LobbyWindowId lobby = FindLobbyWindow();
  if (lobby == 0) platform::EndProgram(0);
  platform::SendLobbySysCommand(lobby, command);
}

// Deletes each hit in one left-to-right pass by copying only the pieces between hits: removing
// "ab" from "xabyab" gives "xy".
std::string ReplaceAll(std::string text, const std::string& word) {
  // An empty word would be found at every position without moving start on, so the loop would
  // never end.
  if (word.empty()) return text;
  std::string out;
  std::size_t start = 0, hit = 0;
  while ((hit = text.find(word, start)) != std::string::npos) {
    out.append(text, start, hit - start);
    start = hit + word.size();
  }
  out.append(text, start, std::string::npos);
  return out;
}

}  // namespace

platform::LobbyWindowId FindLobbyWindow() { return platform::FindTopLevelWindow(LobbyWindowTitle); }

void RestoreLobbyWindow() { SendLobbyCommand(platform::kScRestore); }

void MinimizeLobbyWindow() { SendLobbyCommand(platform::kScMinimize); }

void SleepSeconds(float seconds) {
  const auto ms = static_cast<platform::Millis>(std::nearbyint(static_cast<double>(seconds) * 1000.0));
  // Negative times and those that round to zero, such as 0.0004 s, return at once.
  if (ms <= 0) return;
  if (platform::IsVirtualClock()) {
    platform::AdvanceVirtualClock(ms);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

// Event handlers run inside this call, so shared state may have changed by the time it returns.
void WaitSeconds(float seconds) {
  const platform::Millis start = platform::NowMs();
  const double limitMs = static_cast<double>(seconds) * 1000.0;
  while (static_cast<double>(platform::NowMs() - start) <= limitMs) {
    platform::DoEvents();
    // Negative when DoEvents ran past the limit; the clamp then asks for 1 ms. The added
    // millisecond is needed because the loop ends only beyond the limit: at 40 of 100 ms it asks
    // for 61, subject to the cap.
    const double left = limitMs - static_cast<double>(platform::NowMs() - start);
    // Until the next event or deadline, or just past the end of the wait.
    platform::IdleWait(
        std::clamp<platform::Millis>(static_cast<platform::Millis>(left) + 1, 1, platform::kLongestIdleWaitMs));
  }
}

std::vector<std::string> WrapListText(const std::string& text, std::int16_t width) {
  std::vector<std::string> rows;
  // The text ends at its first NUL character.
  const std::vector<std::string> all = platform::SplitChars(text.substr(0, text.find('\0')));
  const int n = static_cast<int>(all.size());
  // A text that is empty or starts with NUL gives no rows, so AddWrappedText adds nothing.
  if (n == 0) return rows;
  // chars(i) is character i, counting from 1.
  const auto chars = [&all](int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += all[static_cast<std::size_t>(i - 1)];
    return s;
  };
  int col = 0, start = 1;
  for (int i = 1; i <= n; ++i) {
    // col is the width counted before character i. The last character closes a row whatever its
    // width, so no text is left over. With width 4, "abcdefghij" gives "abcde", " fgh" and " ij".
    if (i == n || col >= width) {
      if (start == 1) {
        rows.push_back(chars(start, i));
        start = i + 1;
      } else {
        // A continuation row stops before character i, which opens the next row; at the end of the
        // text it takes the last character in, as no further pass follows.
        rows.push_back(" " + chars(start, i == n ? n : i - 1));
        start = i;
      }
      col = 0;
    }
    // Runs after a break too, so character i counts toward the new row. For the second row that is
    // the character the first row already took, "e" in the example, which is why only "fgh"
    // follows.
    col += IsSingleByteChar(all[static_cast<std::size_t>(i - 1)]) ? 1 : 2;
  }
  return rows;
}

void AddWrappedText(platform::ListBox& list, const std::string& text, std::int16_t width) {
  for (const std::string& row : WrapListText(text, width)) list.AddItem(row);
}

bool IsSingleByteChar(const std::string& s) {
  if (s.empty()) return false;
  const std::string first = platform::CharLeft(s, 1);
  return platform::EncodeGbk(first).size() == 1;
}

// Counts halvings until 1 is left: 8, 4, 2, 1 gives 3. With several bits set the highest decides,
// so 6 gives 2; negative masks give 0.
std::uint8_t SeatIndexFromMask(std::int16_t mask) {
  std::uint8_t k = 0;
  while (mask > 1) {
    mask = static_cast<std::int16_t>(mask / 2);
    ++k;
  }
  return k;
}

void LoadWordFilterNames(const std::string& path) {
  std::vector<std::string> names;
  std::ifstream in(path);
  std::string line;
  for (bool first = true; names.size() < 4 && std::getline(in, line); first = false) {
    // The mark is not among the trimmed blanks and would become part of the first name. The loop
    // step clears first even after a skipped blank line.
    if (first && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    // A blank name would remove the blanks of every chat line.
    const std::size_t begin = line.find_first_not_of(kNameBlanks);
    if (begin == std::string::npos) continue;
    names.push_back(line.substr(begin, line.find_last_not_of(kNameBlanks) - begin + 1));
  }
  // Stored even when empty, so FilterBadWords tries a missing file once and not for every chat
  // text.
  g_filterNames = std::move(names);
}

std::string FilterBadWords(const std::string& text) {
  if (!g_filterNames) LoadWordFilterNames((AppPath.empty() ? ProgramFolder() : AppPath) + "/wordfilter.txt");
  std::string out = text;
  for (const std::string& name : *g_filterNames) out = ReplaceAll(out, name);  // an empty entry is skipped
  for (const char* word : kFixedBadWords) out = ReplaceAll(out, word);
  return out;
}

bool FileExists(const std::string& path, const std::string& fileName) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  const std::string pattern = p.filename().string();
  std::error_code ec;
  if (pattern.find_first_of("*?") == std::string::npos) {
    return fs::is_regular_file(p, ec) && pattern == fileName;
  }
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  std::vector<std::string> matches;
  // The error-code overloads make a missing folder end the loop with no matches instead of
  // throwing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(ec) && fnmatch(pattern.c_str(), name.c_str(), 0) == 0) matches.push_back(name);
  }
  if (matches.empty()) return false;
  // Directory iteration has no defined order; sorting makes the first match the lowest name by
  // byte value.
  std::sort(matches.begin(), matches.end());
  return matches.front() == fileName;
}
