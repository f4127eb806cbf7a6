// Profile-file writer: edits the file's lines and puts the result in place with one rename.
#include "platform/os/profile_writer.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/os/profile_syntax.h"

namespace platform {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Permissions of a file the writer creates; a replaced file keeps its own.
constexpr mode_t kNewFileMode = 0644;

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

// The file's bytes and permissions; a missing file reads as empty. False when it cannot be read.
bool ReadWhole(const std::string& path, std::string* text, mode_t* mode) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    *mode = kNewFileMode;
    text->clear();
    return errno == ENOENT;
  }
  if (!S_ISREG(st.st_mode)) return false;
  *mode = st.st_mode & 07777;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Writes bytes to a temporary file beside path and renames it over path. On failure the
// temporary file is removed and path is untouched.
bool ReplaceFile(const std::string& path, const std::string& bytes, mode_t mode) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

// A link is written through: the file it names is replaced and the link stays.
std::string WriteTarget(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : target.string();
}

}  // namespace

bool WriteProfileString(const std::string& path, std::string_view section, std::optional<std::string_view> key,
                        std::optional<std::string_view> value) {
  section = profile::Trim(section);
  if (key) key = profile::Trim(*key);
  if (!Acceptable(section, key, value)) return false;
  const std::string target = WriteTarget(path);
  std::string text;
  mode_t mode = kNewFileMode;
  if (!ReadWhole(target, &text, &mode)) return false;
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
  return ReplaceFile(target, result, mode);
}

}  // namespace platform
