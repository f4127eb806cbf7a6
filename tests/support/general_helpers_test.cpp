// General helpers: wrapped list rows, the double-byte test, seat indices, the word filter,
// waits and the file test.
#include "support/general_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "common/virtual_clock.h"
#include "platform/events/event_pump.h"
#include "platform/events/timer.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "shared/game_state.h"

namespace {

// Exercises list wrapping, character and seat helpers, the word filter, file matching and the two
// kinds of wait. Filter names and TestMode are global, so the tests that change them put them
// back; file tests work in a temporary directory and wait tests on the virtual clock. This helper
// builds long texts for the wrapping cases.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(WrapListTextTest, RowsOfAboutTheWidth) {
  const std::string hundred = Repeat("abcdefghij", 10);
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  };
  // The hundred letters split into 45, 43 and 12; each continuation row gets a leading blank.
  // Empty text gives no row at all. The last text needs its explicit length of 12, or the string
  // would already end at the zero byte before the wrapper saw it.
  const std::vector<Case> cases{
      {"short line", {"short line"}},
      {"", {}},
      {hundred, {hundred.substr(0, 45), " " + hundred.substr(45, 43), " " + hundred.substr(88)}},
      // Two columns a character: the first row reaches 44 columns at its 23rd character.
      {Repeat("中", 30), {Repeat("中", 23), " " + Repeat("中", 7)}},
      {std::string("before\0after", 12), {"before"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapListText(c.text, 44), c.rows) << c.text;
}

TEST(WrapListTextTest, AddWrappedTextAddsTheRowsToTheList) {
  platform::Form form;
  platform::ListBox list{&form};
  AddWrappedText(list, Repeat("x", 50), 44);
  ASSERT_EQ(list.ListCount(), 2);
  // 45 of the 50 letters fill the first row, which leaves five.
  EXPECT_EQ(list.List(1), " xxxxx");
}

TEST(GeneralHelpersTest, SingleByteCharactersAndSeatIndices) {
  EXPECT_TRUE(IsSingleByteChar("a中"));
  EXPECT_FALSE(IsSingleByteChar("中a"));
  EXPECT_FALSE(IsSingleByteChar(""));
  // Single bits 1, 2, 4 and 8 give 0 to 3. With two bits set, 3 gives the higher one's index, 1;
  // zero and negative masks fall to 0.
  const std::vector<std::pair<std::int16_t, int>> seats{{1, 0}, {2, 1}, {4, 2}, {8, 3}, {3, 1}, {0, 0}, {-4, 0}};
  for (const auto& [mask, index] : seats) EXPECT_EQ(SeatIndexFromMask(mask), index) << mask;
}

TEST(GeneralHelpersTest, WordFilterRemovesEveryEntryInOrderCaseSensitively) {
  TempDir dir;
  TempDir::Write(dir.File("wordfilter.txt"), "张三\n\n李四\n");
  LoadWordFilterNames(dir.File("wordfilter.txt"));
  // Names from the file join the built-in words. The longer phrase in the third case must go
  // before the shorter one in the fourth, or part of it would remain.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Shit happens", "Shit happens"},
      {"shitshit!", "!"},
      {"婊子养的东西", "东西"},
      {"你这婊子", "你这"},
      {"张三说李四fuck", "说"},
      {"黄色色情", ""},
      {"fine words", "fine words"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(FilterBadWords(in), out) << in;
  // Loading a missing file drops the earlier names, so none carry over into later tests.
  LoadWordFilterNames(dir.File("missing.txt"));
  EXPECT_EQ(FilterBadWords("张三"), "张三");
}

// A name file edited by hand: a byte-order mark, blanks around names, lines of blanks. Only the
// names themselves are removed, never the blanks of every chat line.
TEST(GeneralHelpersTest, WordFilterNamesAreTrimmedAndBlankLinesGiveNoEntry) {
  TempDir dir;
  TempDir::Write(dir.File("wordfilter.txt"), "\xEF\xBB\xBF张三 \r\n   \r\n\t\r\n\t李四\t\n王五\n赵六\n");
  LoadWordFilterNames(dir.File("wordfilter.txt"));
  // The three blanks left are those around the two removed names; a blank entry would have taken
  // them too.
  EXPECT_EQ(FilterBadWords("我 和 张三说李四 王五 赵六 好"), "我 和 说   好");
  TempDir::Write(dir.File("bom.txt"), "\xEF\xBB\xBF\n张三\n");
  LoadWordFilterNames(dir.File("bom.txt"));
  // The first line holds only a byte-order mark. Had it become an entry, the mark in this text
  // would be gone.
  EXPECT_EQ(FilterBadWords("张三 \xEF\xBB\xBF"), " \xEF\xBB\xBF");
  LoadWordFilterNames(dir.File("missing.txt"));
}

// The first argument finds the file and may be a pattern; the second must equal the found name,
// case included.
TEST(GeneralHelpersTest, FileExistsComparesTheMatchedNameExactly) {
  TempDir dir;
  TempDir::Write(dir.File("Hero.xml"), "<a/>");
  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_TRUE(FileExists(dir.File("Hero.xml"), "Hero.xml"));
  EXPECT_FALSE(FileExists(dir.File("Hero.xml"), "hero.xml"));
  EXPECT_FALSE(FileExists(dir.File("missing.xml"), "missing.xml"));
  EXPECT_FALSE(FileExists(dir.File("folder"), "folder"));  // normal files only
  EXPECT_TRUE(FileExists(dir.File("*.xml"), "Hero.xml"));
}

class WaitTest : public VirtualClockTest {};

TEST_F(WaitTest, WaitSecondsRunsEventsAndSleepSecondsDoesNot) {
  int ticks = 0, pumps = 0;
  platform::Timer timer(100, [&] { ++ticks; });
  timer.SetEnabled(true);
  const int source = platform::AddEventSource(platform::EventSourceKind::Input, [&] { ++pumps; });
  const platform::Millis start = platform::NowMs();
  WaitSeconds(0.8f);
  // Just past the 800 ms, and pumped at the ticks rather than in slices.
  EXPECT_GT(platform::NowMs() - start, 800);
  EXPECT_LE(platform::NowMs() - start, 810);
  // The 100 ms timer fires at 100, 200 and so on up to 800.
  EXPECT_EQ(ticks, 8);
  EXPECT_LE(pumps, 10);
  const int before = ticks;
  SleepSeconds(2.0f);
  // Two seconds would be about twenty more ticks if events ran during the sleep.
  EXPECT_EQ(ticks, before);
  EXPECT_GE(platform::NowMs() - start, 2800);
  EXPECT_LE(platform::NowMs() - start, 2810);
  // The callback refers to the local counter, so it must not outlive this test.
  platform::RemoveEventSource(source);
}

TEST_F(WaitTest, LobbyProceduresDoNothingInTheOfflineTestMode) {
  TestMode = 1;
  EXPECT_NO_THROW(RestoreLobbyWindow());
  EXPECT_NO_THROW(MinimizeLobbyWindow());
  TestMode = 0;
}

}  // namespace
