// classIniFile: one INI file behind the profile reader and writer. The client reads the
// quick-phrase file "chat.ini" with it and writes nothing. Names and values are UTF-8 here and
// GBK in the file.
#pragma once

#include <memory>
#include <string>

namespace platform {
class ProfileFile;
}

class classIniFile {
 public:
  // Writes the key's value into the section, adding the key, the section or the file as needed.
  // True when the file holds the value; a failed write leaves the file as it was.
  bool WriteIniKey(const std::string& strSection, const std::string& strKey, const std::string& strValue) const;

  // The full path of the INI file.
  void INIFileName(const std::string& path) {
    fileName_ = path;
    wholeFile_.reset();
  }
  const std::string& INIFileName() const { return fileName_; }

  // The key's value: trimmed (a quoted value keeps the blanks at its end), at most 1023 bytes
  // in the file's GBK, "" when the file, the section or the key is missing. Section and key names match without regard to case; the
  // first matching key of the section wins.
  std::string GetIniKey(const std::string& strSection, const std::string& strKey) const;

  // Reads the whole file once, for reading many of its keys: until the file name is set again or
  // a member writes to the file, GetIniKey answers from that reading instead of the file.
  void ReadWholeFile();

  // Deletes the key's line. True when the file no longer holds it (also when it never did).
  bool DelIniKey(const std::string& SectionName, const std::string& KeyWord) const;
  // Deletes the section's header and its lines up to the next section; true as above.
  bool DelIniSec(const std::string& SectionName) const;

  // Joins a folder and a file name with exactly one "/": the folder's trailing and the name's
  // leading separators are removed first.
  static std::string JoinPath(const std::string& folder, const std::string& fileName);
  // INIFileName := JoinPath(folder, fileName).
  void SetIniPath(const std::string& folder, const std::string& fileName) { INIFileName(JoinPath(folder, fileName)); }

 private:
  std::string fileName_;
  // The file as ReadWholeFile found it; empty while every lookup reads the file.
  mutable std::shared_ptr<const platform::ProfileFile> wholeFile_;
};
