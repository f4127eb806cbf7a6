// classIniFile: profile reading and writing semantics over a GBK file.
#include "support/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_dir.h"
#include "platform/text/gbk.h"

namespace {

TEST(IniFileTest, LookupsFollowTheProfileRules) {
  TempDir dir;
  const std::string text =
      "[chat]\r\nnum = 2\r\n1=  你好  \r\n1=second\r\nKey2=\"quoted\"\r\nKey3=\"  padded  \"\r\nKey4=\"   \"\r\n\r\n[Chat1]\r\nnum=x\r\n[chat]\r\nlate=1\r\n";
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
      {"chat", "key3", "padded  "},  // the buffer is trimmed before its NUL goes
      {"chat", "key4", ""},
      {"nosection", "num", ""},  {"chat", "late", ""},  // only the first section of a name
  };
  // Each key read from the file, then all of them from one reading of it.
  for (bool whole : {false, true}) {
    if (whole) ini.ReadWholeFile();
    for (const Case& c : cases) {
      EXPECT_EQ(ini.GetIniKey(c.section, c.key), c.value) << c.section << "/" << c.key << (whole ? " (whole file)" : "");
    }
  }
  ini.INIFileName(dir.File("absent.ini"));
  EXPECT_EQ(ini.GetIniKey("chat", "num"), "");
  ini.ReadWholeFile();
  EXPECT_EQ(ini.GetIniKey("chat", "num"), "");
}

TEST(IniFileTest, OneReadingOfTheFileServesUntilTheNameIsSetOrTheFileWritten) {
  TempDir dir;
  TempDir::Write(dir.File("chat.ini"), "[chat]\nnum=1\n");
  classIniFile ini;
  ini.INIFileName(dir.File("chat.ini"));
  ini.ReadWholeFile();
  TempDir::Write(dir.File("chat.ini"), "[chat]\nnum=2\n");
  EXPECT_EQ(ini.GetIniKey("chat", "num"), "1");
  ini.INIFileName(dir.File("chat.ini"));
  EXPECT_EQ(ini.GetIniKey("chat", "num"), "2");
  ini.ReadWholeFile();
  ASSERT_TRUE(ini.WriteIniKey("chat", "num", "3"));
  EXPECT_EQ(ini.GetIniKey("chat", "num"), "3");
}

TEST(IniFileTest, ChineseNamesDifferWhereTheirCharacters) {
  // 癆 and 癮 are B0 41 and B0 61 in GBK, 癩 is B0 5D: trail bytes that look like "A", "a", "]".
  TempDir dir;
  TempDir::Write(dir.File("a.ini"), platform::EncodeGbk("[癆]\nk=1\n[癮]\nk=2\n[癩]\nk=3\n"));
  classIniFile ini;
  ini.INIFileName(dir.File("a.ini"));
  for (bool whole : {false, true}) {
    if (whole) ini.ReadWholeFile();
    EXPECT_EQ(ini.GetIniKey("癆", "k"), "1");
    EXPECT_EQ(ini.GetIniKey("癮", "k"), "2");
    EXPECT_EQ(ini.GetIniKey("癩", "k"), "3");
  }
  ASSERT_TRUE(ini.WriteIniKey("癮", "k", "9"));
  EXPECT_EQ(TempDir::Read(dir.File("a.ini")), platform::EncodeGbk("[癆]\nk=1\n[癮]\nk=9\n[癩]\nk=3\n"));
}

// Each case: the file before, one write or delete through the class, the file after.
TEST(IniFileTest, WritesAndDeletesEditOnlyTheirLines) {
  struct Case {
    const char* what;
    const char* before;
    const char* section;
    const char* key;    // nullptr: DelIniSec
    const char* value;  // nullptr: DelIniKey
    const char* after;
  };
  const Case cases[] = {
      {"replace in place", "; top\r\n[chat]\r\nnum = 2\r\n1=hi\r\n\r\n[other]\r\nnum=5\r\n", "chat", "num", "3",
       "; top\r\n[chat]\r\nnum=3\r\n1=hi\r\n\r\n[other]\r\nnum=5\r\n"},
      {"names without regard to case", "[Chat]\nNum=2\n", " CHAT ", "num", "3", "[Chat]\nNum=3\n"},
      {"first section and key", "[a]\nk=1\nk=2\n[a]\nk=3\n", "a", "k", "9", "[a]\nk=9\nk=2\n[a]\nk=3\n"},
      {"new key after the section's last key", "[a]\r\nx=1\r\n; note\r\n\r\n[b]\r\ny=2\r\n", "a", "z", "3",
       "[a]\r\nx=1\r\nz=3\r\n; note\r\n\r\n[b]\r\ny=2\r\n"},
      {"new key in an empty section", "[a]\n[b]\nk=1\n", "a", "k", "v", "[a]\nk=v\n[b]\nk=1\n"},
      {"new section at the end", "[a]\r\nx=1", "b", "y", "2", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n"},
      {"delete key", "[a]\nx=1\ny=2\n[b]\nx=3\n", "a", "X", nullptr, "[a]\ny=2\n[b]\nx=3\n"},
      {"delete section", "; c\n[a]\nx=1\n\n[b]\ny=2\n", "A", nullptr, nullptr, "; c\n[b]\ny=2\n"},
      {"delete a missing key", "[a]\nx=1", "a", "y", nullptr, "[a]\nx=1"},
      {"delete a missing section", "[a]\nx=1", "b", nullptr, nullptr, "[a]\nx=1"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    TempDir::Write(dir.File("a.ini"), c.before);
    classIniFile ini;
    ini.INIFileName(dir.File("a.ini"));
    const bool ok = !c.key     ? ini.DelIniSec(c.section)
                    : !c.value ? ini.DelIniKey(c.section, c.key)
                               : ini.WriteIniKey(c.section, c.key, c.value);
    EXPECT_TRUE(ok) << c.what;
    EXPECT_EQ(TempDir::Read(dir.File("a.ini")), c.after) << c.what;
  }
}

TEST(IniFileTest, WrittenValuesReadBackAndAMissingFileIsCreated) {
  TempDir dir;
  classIniFile ini;
  ini.SetIniPath(dir.path(), "chat.ini");
  ASSERT_TRUE(ini.WriteIniKey("聊天", "1", "  你好  "));
  ASSERT_TRUE(ini.WriteIniKey("聊天", "num", "1"));
  EXPECT_EQ(TempDir::Read(dir.File("chat.ini")), platform::EncodeGbk("[聊天]\r\n1=  你好  \r\nnum=1\r\n"));
  EXPECT_EQ(ini.GetIniKey("聊天", "1"), "你好");
  EXPECT_EQ(ini.GetIniKey("聊天", "NUM"), "1");
  // A link to the file is written through and stays a link.
  std::filesystem::create_symlink(dir.File("chat.ini"), dir.File("link.ini"));
  ini.INIFileName(dir.File("link.ini"));
  ASSERT_TRUE(ini.WriteIniKey("聊天", "num", "2"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.ini")));
  ini.INIFileName(dir.File("chat.ini"));
  EXPECT_EQ(ini.GetIniKey("聊天", "num"), "2");
  // Deleting from a file that is not there creates nothing.
  ini.INIFileName(dir.File("absent.ini"));
  EXPECT_TRUE(ini.DelIniKey("聊天", "1"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("absent.ini")));
}

TEST(IniFileTest, AFailedWriteChangesNothing) {
  TempDir dir;
  classIniFile ini;
  ini.INIFileName(dir.File("missing/chat.ini"));
  EXPECT_FALSE(ini.WriteIniKey("chat", "num", "1"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
  // Input that would break the line structure is refused and the file stays as it was.
  const std::string text = "[chat]\nnum=1\n";
  TempDir::Write(dir.File("chat.ini"), text);
  ini.INIFileName(dir.File("chat.ini"));
  EXPECT_FALSE(ini.WriteIniKey("chat", "num", "1\n[x]"));
  EXPECT_FALSE(ini.WriteIniKey("chat]", "num", "1"));
  EXPECT_FALSE(ini.WriteIniKey("chat", "a=b", "1"));
  EXPECT_EQ(TempDir::Read(dir.File("chat.ini")), text);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(IniFileTest, ValuesAreCutTo1023BytesWithoutSplittingACharacter) {
  TempDir dir;
  std::string wide;
  for (int i = 0; i < 600; ++i) wide += "字";
  TempDir::Write(dir.File("a.ini"),
                 "[s]\nlong=" + std::string(1500, 'a') + "\nwide=a" + platform::EncodeGbk(wide) + "\n");
  classIniFile ini;
  ini.INIFileName(dir.File("a.ini"));
  for (bool whole : {false, true}) {
    if (whole) ini.ReadWholeFile();
    EXPECT_EQ(ini.GetIniKey("s", "long"), std::string(1023, 'a'));
    // "a" then double-byte characters: 1 + 2 x 511 = 1023 bytes.
    const std::string cut = ini.GetIniKey("s", "wide");
    EXPECT_EQ(platform::EncodeGbk(cut).size(), 1023u);
    EXPECT_EQ(cut.substr(0, 1), "a");
  }
}

TEST(IniFileTest, JoinPathUsesExactlyOneSeparator) {
  EXPECT_EQ(classIniFile::JoinPath("/game//", "/chat.ini"), "/game/chat.ini");
  EXPECT_EQ(classIniFile::JoinPath("/game", "chat.ini"), "/game/chat.ini");
}

}  // namespace
