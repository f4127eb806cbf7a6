// Reading and checking the account list.
#include "account_list.h"

#include <fstream>

namespace {

// Loads a text list of accounts into keys_ and checks logins against it. Load has to return true
// before Accepts is relied on, since it clears the old entries and stops at the first bad line.
// Its errors give the file and line number but not the key.
bool IsAscii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') return false;
  return true;
}

}  // namespace

bool KeysMatch(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // XOR gives 0 only for equal bytes, and OR keeps a bit once it is set, so a later match cannot
  // hide an earlier difference.
  for (std::size_t k = 0; k < a.size(); ++k) diff |= static_cast<unsigned char>(a[k] ^ b[k]);
  return diff == 0;
}

bool AccountList::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the account list " + path;
    return false;
  }
  keys_.clear();
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A file with CRLF line ends would otherwise leave the "\r" at the end of the key.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::size_t nameEnd = line.find_first_of(" \t");
    const std::string account = line.substr(0, nameEnd);
    std::string key;
    if (nameEnd != std::string::npos) {
      const std::size_t keyStart = line.find_first_not_of(" \t", nameEnd);
      if (keyStart != std::string::npos) key = line.substr(keyStart);
    }
    const std::string where = path + " line " + std::to_string(number);
    // A line that starts with a blank gives nameEnd 0 and so an empty name.
    if (account.empty()) {
      error = where + ": the line must begin with the account name";
      return false;
    }
    if (account.size() > 16 || !IsAscii(account)) {
      error = where + ": an account name is at most 16 ASCII characters";
      return false;
    }
    if (key.size() > 228 || !IsAscii(key)) {
      error = where + ": a login key is at most 228 ASCII characters";
      return false;
    }
    // emplace does not replace an existing entry; its false result reveals the duplicate.
    if (!keys_.emplace(account, key).second) {
      error = where + ": the account " + account + " is listed twice";
      return false;
    }
  }
  return true;
}

bool AccountList::Accepts(const std::string& account, const std::string& key) const {
  const auto it = keys_.find(account);
  return it != keys_.end() && KeysMatch(it->second, key);
}
