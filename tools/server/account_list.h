// The accounts the server lets in, from a text file.
//
// One account a line: the account name, one or more blanks (spaces or tabs), then the login key,
// which runs to the end of the line and may hold blanks itself. Empty lines and lines that begin
// with "#" are skipped. Names and keys are ASCII and fit the login block (16 and 228 bytes).
#pragma once

#include <map>
#include <string>

// Whether two keys are the same; every byte is compared, so the time taken does not tell how
// much of a key was right.
bool KeysMatch(const std::string& a, const std::string& b);

class AccountList {
 public:
  // Reads the file; false with `error` set (never showing a key) when it cannot be used.
  bool Load(const std::string& path, std::string& error);
  // Whether the account exists and the key is its key.
  bool Accepts(const std::string& account, const std::string& key) const;
  std::size_t Size() const { return keys_.size(); }

 private:
  std::map<std::string, std::string> keys_;
};
