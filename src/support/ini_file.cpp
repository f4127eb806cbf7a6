// classIniFile over the platform's profile reader and writer.
#include "support/ini_file.h"

#include <algorithm>

#include "platform/os/profile_reader.h"
#include "platform/os/profile_writer.h"
#include "platform/text/gbk.h"

namespace {

// The profile read's buffer: 1024 bytes, so at most 1023 bytes of value.
constexpr std::size_t kValueBuffer = 1024;

}  // namespace

std::string classIniFile::GetIniKey(const std::string& strSection, const std::string& strKey) const {
  // A buffer of blanks that the read fills with the value and its closing NUL.
  std::string buffer(kValueBuffer, ' ');
  const std::string section = platform::EncodeGbk(strSection), key = platform::EncodeGbk(strKey);
  const std::string value = wholeFile_ ? wholeFile_->Read(section, key, "", kValueBuffer)
                                       : platform::ReadProfileString(fileName_, section, key, "", kValueBuffer);
  buffer.replace(0, value.size() + 1, value + '\0');
  // The buffer's leading and trailing blanks go first (the NUL stops the trailing ones, so a
  // quoted value keeps its own), then every NUL.
  const std::size_t first = buffer.find_first_not_of(' ');
  buffer = first == std::string::npos ? "" : buffer.substr(first, buffer.find_last_not_of(' ') - first + 1);
  std::erase(buffer, '\0');
  return platform::DecodeGbk(buffer);
}

void classIniFile::ReadWholeFile() { wholeFile_ = std::make_shared<const platform::ProfileFile>(fileName_); }

bool classIniFile::WriteIniKey(const std::string& strSection, const std::string& strKey,
                              const std::string& strValue) const {
  wholeFile_.reset();
  return platform::WriteProfileString(fileName_, platform::EncodeGbk(strSection), platform::EncodeGbk(strKey),
                                      platform::EncodeGbk(strValue));
}

bool classIniFile::DelIniKey(const std::string& SectionName, const std::string& KeyWord) const {
  wholeFile_.reset();
  return platform::WriteProfileString(fileName_, platform::EncodeGbk(SectionName), platform::EncodeGbk(KeyWord),
                                      std::nullopt);
}

bool classIniFile::DelIniSec(const std::string& SectionName) const {
  wholeFile_.reset();
  return platform::WriteProfileString(fileName_, platform::EncodeGbk(SectionName), std::nullopt, std::nullopt);
}

std::string classIniFile::JoinPath(const std::string& folder, const std::string& fileName) {
  std::string left = folder, right = fileName;
  while (!left.empty() && left.back() == '/') left.pop_back();
  while (!right.empty() && right.front() == '/') right.erase(0, 1);
  return left + "/" + right;
}
