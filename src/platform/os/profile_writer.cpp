// Profile-file writer: edits the file's lines and puts the result in place with one rename.
#include "platform/os/profile_writer.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/os/file_replace.h"
#include "platform/os/profile_syntax.h"

namespace platform {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The line break of new lines in a file that has none yet (what the desktop function writes).
constexpr std::string_view kDefaultLineBreak = "\r\n";

// One line of the file: its text and its line break ("\r\n", "\n", or "" on a last line without).
struct Line {
  std::string text;
  std::string lineBreak;
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    if (nl == npos) {
      lines.push_back({std::string(text), ""});
      break;
    }
    const std::size_t cut = nl > 0 && text[nl - 1] == '\r' ? nl - 1 : nl;
    lines.push_back({std::string(text.substr(0, cut)), std::string(text.substr(cut, nl + 1 - cut))});
    text.remove_prefix(nl + 1);
  }
  return lines;
}

// A name or value that the file's lines could not hold as one line of its kind.
bool BreaksLines(std::string_view s) { return s.find_first_of("\r\n") != npos; }
bool Acceptable(std::string_view section, std::optional<std::string_view> key, std::optional<std::string_view> value) {
  if (BreaksLines(section) || profile::FindChar(section, ']') != npos) return false;
  if (key && (BreaksLines(*key) || key->find('=') != npos || (!key->empty() && key->front() == '['))) return false;
  return !(key && value && BreaksLines(*value));
}

// The file's bytes; a missing file reads as empty. False when it cannot be read.
bool ReadWhole(const std::string& path, std::string* text) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    text->clear();
    return errno == ENOENT;
  }
  if (!S_ISREG(st.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

bool WriteProfileString(const std::string& path, std::string_view section, std::optional<std::string_view> key,
                        std::optional<std::string_view> value) {
  section = profile::Trim(section);
  if (key) key = profile::Trim(*key);
  if (!Acceptable(section, key, value)) return false;
  const std::string target = FileWriteTarget(path);
  std::string text;
  if (!ReadWhole(target, &text)) return false;
  std::vector<Line> lines = SplitLines(text);

  // The first section of the name: its header, its end (the next header or the file's end),
  // its first line of the key and its last key line.
  std::size_t header = npos, end = lines.size(), keyLine = npos, lastKey = npos;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = profile::SectionName(lines[i].text);
    if (header == npos) {
      if (name && profile::SameName(*name, section)) header = lastKey = i;
      continue;
    }
    if (name) {
      end = i;
      break;
    }
    const auto keyName = profile::KeyName(lines[i].text);
    if (!keyName) continue;
    lastKey = i;
    if (keyLine == npos && key && profile::SameName(*keyName, *key)) keyLine = i;
  }

  if (!key) {
    if (header == npos) return true;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header), lines.begin() + static_cast<std::ptrdiff_t>(end));
  } else if (!value) {
    if (keyLine == npos) return true;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(keyLine));
  } else if (keyLine != npos) {
    lines[keyLine].text = std::string(*profile::KeyName(lines[keyLine].text)) + "=" + std::string(*value);
  } else {
    const std::string lineBreak(lines.empty() || lines.front().lineBreak.empty() ? kDefaultLineBreak
                                                                                 : lines.front().lineBreak);
    std::vector<Line> added;
    if (header == npos) added.push_back({"[" + std::string(section) + "]", lineBreak});
    added.push_back({std::string(*key) + "=" + std::string(*value), lineBreak});
    const std::size_t at = header == npos ? lines.size() : lastKey + 1;
    // The line before the new ones may be a last line without a line break.
    if (at > 0 && lines[at - 1].lineBreak.empty()) lines[at - 1].lineBreak = lineBreak;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
  }

  std::string result;
  for (const Line& line : lines) result += line.text + line.lineBreak;
  return ReplaceFileContents(target, result);
}

}  // namespace platform
