// classIniFile: profile-reading semantics over a GBK file.
#include "support/ini_file.h"

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "platform/text/gbk.h"

namespace {

TEST(IniFileTest, LookupsFollowTheProfileRules) {
  TempDir dir;
  const std::string text =
      "[chat]\r\nnum = 2\r\n1=  你好  \r\n1=second\r\nKey2=\"quoted\"\r\n\r\n[Chat1]\r\nnum=x\r\n[chat]\r\nlate=1\r\n";
  TempDir::Write(dir.File("chat.ini"), platform::EncodeGbk(text));
  classIniFile ini;
  ini.INIFileName(dir.File("chat.ini"));
  EXPECT_EQ(ini.INIFileName(), dir.File("chat.ini"));
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"chat", "num", "2"},      {"CHAT", "NUM", "2"},      // names without regard to case
      {"chat", "1", "你好"},      // GBK value, trimmed, the first match wins
      {"chat", "key2", "quoted"}, {"chat1", "num", "x"},   {"chat", "missing", ""},
      {"nosection", "num", ""},  {"chat", "late", ""},  // only the first section of a name
  };
  for (const Case& c : cases) EXPECT_EQ(ini.GetIniKey(c.section, c.key), c.value) << c.section << "/" << c.key;
  ini.INIFileName(dir.File("absent.ini"));
  EXPECT_EQ(ini.GetIniKey("chat", "num"), "");
}

TEST(IniFileTest, ValuesAreCutTo1023BytesWithoutSplittingACharacter) {
  TempDir dir;
  std::string wide;
  for (int i = 0; i < 600; ++i) wide += "字";
  TempDir::Write(dir.File("a.ini"),
                 "[s]\nlong=" + std::string(1500, 'a') + "\nwide=a" + platform::EncodeGbk(wide) + "\n");
  classIniFile ini;
  ini.INIFileName(dir.File("a.ini"));
  EXPECT_EQ(ini.GetIniKey("s", "long"), std::string(1023, 'a'));
  // "a" then double-byte characters: 1 + 2 x 511 = 1023 bytes.
  const std::string cut = ini.GetIniKey("s", "wide");
  EXPECT_EQ(platform::EncodeGbk(cut).size(), 1023u);
  EXPECT_EQ(cut.substr(0, 1), "a");
}

TEST(IniFileTest, JoinPathUsesExactlyOneSeparator) {
  EXPECT_EQ(classIniFile::JoinPath("/game//", "/chat.ini"), "/game/chat.ini");
  EXPECT_EQ(classIniFile::JoinPath("/game", "chat.ini"), "/game/chat.ini");
}

}  // namespace
