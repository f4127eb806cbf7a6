// The quick phrases: the counts and lists read from chat.ini, the tabs that open the panel and
// light up under the pointer, and a phrase sent again with a second click.
#include "window/quick_phrases.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "window/window_fixture.h"

namespace {

class QuickPhrasesTest : public WindowTest {
 protected:
  // Copies the rows in order and keeps blank ones as "", so a whole list compares in one check.
  static std::vector<std::string> Rows(const platform::ListBox& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i));
    return rows;
  }
};

TEST(QuickPhraseCountTest, TheLeadingNumberRoundedAndHeldToTheLists) {
  struct Case {
    const char* text;
    std::int16_t count;
  };
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text with no leading number
  // and negative numbers give 0, and anything above 32767, the largest std::int16_t, is held
  // there.
  const Case cases[] = {
      {"3", 3},       {"12 phrases", 12}, {"+2", 2},       {"2.5", 2},         {"3.5", 4},   {"0.4", 0},
      {"", 0},        {"x", 0},           {"-", 0},        {".", 0},           {"-1", 0},    {"-40000", 0},
      {"32767", 32767}, {"40000", 32767}, {"99999999999999999999", 32767},
  };
  for (const Case& c : cases) EXPECT_EQ(QuickPhraseCount(c.text), c.count) << '"' << c.text << '"';
}

TEST_F(QuickPhrasesTest, ChatIniFillsBothListsOnce) {
  struct Case {
    const char* what;
    const char* file;  // UTF-8, written in GBK; nullptr: no file
    std::vector<std::string> list0, list1;
  };
  const Case cases[] = {
      {"two lists", "[chat]\r\nnum=2\r\n1=你好！\r\n2=  好球！  \r\n[chat1]\r\nnum=1\r\n1=再来一局吧！\r\n",
       {"你好！", "好球！"}, {"再来一局吧！"}},
      {"a missing key adds an empty line", "[chat]\nnum=3\n1=a\n3=c\n", {"a", "", "c"}, {}},
      {"keys past the count are left out", "[chat]\nnum=1\n1=a\n2=b\n[chat1]\nnum=0\n1=x\n", {"a"}, {}},
      {"a count that is not a number", "[chat]\nnum=many\n1=a\n[chat1]\nnum=-3\n1=b\n", {}, {}},
      {"no file", nullptr, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the form of the row before, so the phrases it was given cannot count towards this row.
    ReleaseMainForm();
    const std::string path = AppPath + "/chat.ini";
    // The row without a file writes none, so a chat.ini left by the row before would be read
    // instead.
    std::filesystem::remove(path);
    if (c.file) TempDir::Write(path, platform::EncodeGbk(c.file));
    LoadQuickPhrases();
    MainFormWindow& form = MainForm();
    EXPECT_EQ(Rows(form.lstSmallWords(0)), c.list0);
    EXPECT_EQ(Rows(form.lstSmallWords(1)), c.list1);
    EXPECT_TRUE(form.lstSmallWords(0).Visible.get());
    EXPECT_FALSE(form.lstSmallWords(1).Visible.get());
  }
}

TEST_F(QuickPhrasesTest, ACountBeyondTheListsIsHeldToTheirCapacity) {
  // Keys count from 1 and list rows from 0, so key 32767 lands in row 32766. The keys between the
  // two given ones are missing and give empty rows, while key 32768 lies past the held count.
  TempDir::Write(AppPath + "/chat.ini", "[chat]\nnum=1000000\n1=first\n32767=last\n32768=beyond\n");
  LoadQuickPhrases();
  const platform::ListBox& list = MainForm().lstSmallWords(0);
  ASSERT_EQ(list.ListCount(), kQuickPhraseCapacity);
  EXPECT_EQ(list.List(0), "first");
  EXPECT_EQ(list.List(1), "");
  EXPECT_EQ(list.List(32766), "last");
}

TEST_F(QuickPhrasesTest, TabsOpenTheirListAndLightOneAtATime) {
  MainFormWindow& form = ShowWindow();
  form.lstSmallWords(0).AddItem("好球！");
  form.lstSmallWords(1).AddItem("承让了，谢谢！");

  // Shown first, so that the check below proves the click on the tab hides it.
  form.PicTalk.Visible = true;
  ClickOn(form.imgword2);
  EXPECT_FALSE(form.PicTalk.Visible.get());
  EXPECT_TRUE(form.PicSmallWords.Visible.get());
  EXPECT_FALSE(form.lstSmallWords(0).Visible.get());
  EXPECT_TRUE(form.lstSmallWords(1).Visible.get());
  ClickOn(form.labSmallwords);
  EXPECT_FALSE(form.PicSmallWords.Visible.get());
  ClickOn(form.imgword1);
  EXPECT_TRUE(form.lstSmallWords(0).Visible.get());
  EXPECT_FALSE(form.lstSmallWords(1).Visible.get());

  // A click on the same phrase twice sends it twice; the panel closes after each.
  for (int i = 0; i < 2; ++i) {
    // The panel closes after each phrase, so the tab has to open it again before the second click.
    ClickOn(form.imgword1);
    // Taken after the tab has opened the panel; the small offset from the corner falls on the
    // first row, the one phrase in this list.
    const platform::PixelRect r = form.lstSmallWords(0).DrawnRect();
    uitest::ClickAt(form, r.x + 10, r.y + 3);
    EXPECT_FALSE(form.PicSmallWords.Visible.get());
  }
  // Stops the test here if a click sent nothing, since the next lines take two blocks from the
  // queue.
  ASSERT_EQ(QueuedBlocks(), 2);
  EXPECT_EQ(TextOf(TakeQueuedBlock()), "甲说道： 好球！");
  EXPECT_EQ(TextOf(TakeQueuedBlock()), "甲说道： 好球！");

  // Hover: one tab lit at a time; the location image puts both back.
  MoveOver(form.imgword1);
  EXPECT_EQ(Word1Lit, -1);
  MoveOver(form.imgword2);
  EXPECT_EQ(Word1Lit, 0);
  EXPECT_EQ(Word2Lit, -1);
  // The handler is called directly. The first tab is already dark from the move to the second, so
  // the change seen here is Word2Lit going from -1 to 0.
  imgLocation_MouseMove(0, 0, 0, 0);
  EXPECT_EQ(Word1Lit, 0);
  EXPECT_EQ(Word2Lit, 0);
}

}  // namespace
