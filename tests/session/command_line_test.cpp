// The lobby's command line: the ten fields, the watching form, blanks, empty fields, bad
// numbers, over-long and non-ASCII fields, and the secrets blanked in the argument vector.
#include "session/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session_reset_state.h"
#include "common/ui_driver.h"
#include "session/session_start.h"
#include "shared/screen_scale.h"

namespace {

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSessionState(); }
  void TearDown() override { ResetSessionState(); }
};

TEST_F(CommandLineTest, FieldsByTheirDollarSigns) {
  struct Case {
    std::string line;
    std::vector<std::string> texts;  // account, key, host, location, proxy host, user, password
    std::vector<int> numbers;        // server port, proxy type, proxy port
    int spectator;
  };
  const Case cases[] = {
      {"acct$key$10.0.0.5$8000$Beijing$0$$0$$$", {"acct", "key", "10.0.0.5", "Beijing", "", "", ""}, {8000, 0, 0}, 0},
      // The watching form: a number without its "$" is not taken.
      {"acct$key$10.0.0.5$8000$Beijing$5", {"acct", "key", "10.0.0.5", "Beijing", "", "", ""}, {8000, 0, 0}, -1},
      {"a$k$h$1$l$5$127.0.0.1$1080$user$pass$", {"a", "k", "h", "l", "127.0.0.1", "user", "pass"}, {1, 5, 1080}, 0},
      // Blanks around the line go; blanks inside a field stay.
      {"  a b$ k $h$ 80 $上海 市$0$$$$$  ", {"a b", " k ", "h", "上海 市", "", "", ""}, {80, 0, NotANumber}, 0},
      // "$$": empty fields; an empty or non-numeric number field reads as no number.
      {"$$$$$$$$$$", {"", "", "", "", "", "", ""}, {NotANumber, NotANumber, NotANumber}, 0},
      {"a$k$h$80x$l$five$p$-1$u$w$", {"a", "k", "h", "l", "p", "u", "w"}, {NotANumber, NotANumber, NotANumber}, 0},
      {"a$k$h$99999$l$0$p$65536$u$w$", {"a", "k", "h", "l", "p", "u", "w"}, {99999, 0, 65536}, 0},
      // Text after the tenth "$" is not used.
      {"a$k$h$1$l$0$p$2$u$w$extra$more", {"a", "k", "h", "l", "p", "u", "w"}, {1, 0, 2}, -1},
      {"a$k", {"a", "", "", "", "", "", ""}, {0, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    ResetSessionState();
    ParseCommandLine(TrimBlanks(c.line));
    const std::vector<std::string> texts = {AccountName, LoginKey, ServerHost, LocationText, ProxyHost, ProxyUser, ProxyPassword};
    EXPECT_EQ(texts, c.texts) << c.line;
    EXPECT_EQ((std::vector<int>{ServerPort, ProxyType, ProxyPort}), c.numbers) << c.line;
    EXPECT_EQ(SpectatorMode, c.spectator) << c.line;
    EXPECT_EQ(ProxyUserLen, static_cast<int>(ProxyUser.size()));
    EXPECT_EQ(ProxyPasswordLen, static_cast<int>(ProxyPassword.size()));
  }
}

TEST_F(CommandLineTest, TheSpecialForms) {
  EXPECT_TRUE(IsTestModeLine(TrimBlanks("  @")));
  EXPECT_TRUE(IsTestModeLine("@a$b$"));
  EXPECT_FALSE(IsTestModeLine("a@$"));
  EXPECT_EQ(TrimBlanks(" \t  "), "");  // blanks only count as empty
  char program[] = "zekal8", a[] = "acct$key$h$1$", b[] = "place$0$$0$$$";
  char* argv[] = {program, a, b};
  EXPECT_EQ(ProgramCommandLine(3, argv), "acct$key$h$1$ place$0$$0$$$");
}

TEST_F(CommandLineTest, TheSecretsAreBlankedInTheArgumentVector) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      // Each argument holding a byte of a secret is blanked whole: not even the lengths show.
      {{"acct$s3cr3t$10.0.0.5$8000$loc$5$127.0.0.1$1080$user$pa ss$"},
       {"                                                          "}},
      // The line split over arguments, with blanks before it: those without a secret stay.
      {{"  acct$se", "cret$h$1$l$0$p$2$u$", "pw$"}, {"         ", "                   ", "   "}},
      {{"acct$", "key$h$1$", "l$0$p$2$", "u$pw$"}, {"acct$", "        ", "l$0$p$2$", "     "}},
      // Not taken: nothing to blank.
      {{"acct$key"}, {"acct$key"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    std::vector<char*> argv{const_cast<char*>("zekal8")};
    for (std::string& s : args) argv.push_back(s.data());
    BlankCommandLineSecrets(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(args, c.after);
  }
}

TEST_F(CommandLineTest, HandingTheVectorOverBlanksItAndKeepsTheLine) {
  char program[] = "zekal8", a[] = "acct$key$h$1$", b[] = "l$0$$0$$pw$";
  char* argv[] = {program, a, b};
  KeepProgramArguments(3, argv);
  EXPECT_EQ(std::string(a), "             ");
  EXPECT_EQ(std::string(b), "           ");
  EXPECT_EQ(ProgramCommandLine(), "acct$key$h$1$ l$0$$0$$pw$");
  KeepProgramArguments(0, nullptr);
}

TEST(LocationTextTest, TheCaptionIsTwoPointsSmallerForMoreThanTenCharacters) {
  uitest::StartOffscreen();
  struct Case {
    float scale;
    const char* text;
    float size;
  };
  const Case cases[] = {{1.0f, "一二三四五六七八九十", 10}, {1.0f, "一二三四五六七八九十a", 8},
                        {0.78125f, "Beijing", 8},           {0.78125f, "Beijing City", 6}};
  for (const Case& c : cases) {
    ScaleX = ScaleY = c.scale;
    LocationText = c.text;
    ShowLocationText();
    EXPECT_EQ(MainForm().Location.Caption.get(), c.text);
    EXPECT_EQ(MainForm().Location.FontSize.get(), c.size) << c.text;
  }
  ScaleX = ScaleY = 1.0f;
  ReleaseMainForm();
}

}  // namespace
