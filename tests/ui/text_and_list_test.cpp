// The text box's event order and edits, committed text, and the list box.
#include <string>
#include <vector>

#include "ui_fixture.h"

using namespace platform;

namespace {

// Logs each handler call in order. KeyPress records the text as it stands before the edit and
// Change the text after it, so one log shows both the order of events and when the edit happens.
struct TextForm : PixelForm {
  TextBox Chat{this};
  std::vector<std::string> log;
  TextForm() {
    Chat.Move(10, 10, 150, 24);
    Chat.KeyDown = [this](int& k, int) { log.push_back("KeyDown " + std::to_string(k)); };
    Chat.KeyPress = [this](int& a) { log.push_back("KeyPress " + std::to_string(a) + " [" + Chat.Text.get() + "]"); };
    Chat.Change = [this] { log.push_back("Change [" + Chat.Text.get() + "]"); };
  }
};

using TextBoxTest = ToolkitTest;

TEST_F(TextBoxTest, KeyDownKeyPressEditChangeInThisOrder) {
  TextForm f;
  f.Show();
  // The click lands inside the box placed at (10, 10), which gives it the focus that the typed
  // keys need.
  uitest::ClickAt(f, 20, 20);
  uitest::TypeKey(f, 'A');
  uitest::TypeKey(f, vbKeyBack);
  uitest::TypeKey(f, vbKeyReturn);
  // Key 'A' without Shift arrives in KeyPress as 97, a lower-case a. Return raises KeyPress but
  // leaves the text alone, so no Change follows.
  EXPECT_EQ(f.log, (std::vector<std::string>{"KeyDown 65", "KeyPress 97 []", "Change [a]", "KeyDown 8",
                                              "KeyPress 8 [a]", "Change []", "KeyDown 13", "KeyPress 13 []"}));
}

TEST_F(TextBoxTest, CommittedTextFromAnInputMethodArrivesCharacterByCharacter) {
  TextForm f;
  f.Show();
  f.Chat.SetFocus();
  uitest::TypeText(f, "中文");
  // Committed text raises no KeyDown, and each KeyPress carries a whole code point (20013 is
  // U+4E2D), not UTF-8 bytes.
  EXPECT_EQ(f.log, (std::vector<std::string>{"KeyPress 20013 []", "Change [中]", "KeyPress 25991 [中]",
                                              "Change [中文]"}));
  EXPECT_EQ(f.Chat.SelStart, 2);
}

TEST_F(TextBoxTest, KeyPressCanCancelOrReplaceTheCharacter) {
  TextForm f;
  // Replaces the logging handler. The code is passed by reference: 0 drops the character, another
  // value is inserted instead.
  f.Chat.KeyPress = [](int& a) {
    if (a == 'x') a = 0;
    if (a == 'y') a = 'Y';
  };
  f.Show();
  f.Chat.SetFocus();
  uitest::TypeText(f, "axyb");
  EXPECT_EQ(f.Chat.Text.get(), "aYb");
}

TEST_F(TextBoxTest, SettingTextFromCodeFiresChangeAndKeepsTheCaretInside) {
  TextForm f;
  f.Chat.Text = "你对某人说 ：hello";
  f.Chat.SelStart = 100;
  // Five Chinese characters, a space, a full-width colon and five letters make 12, so 100 is cut
  // to the end.
  EXPECT_EQ(f.Chat.SelStart, 12);
  f.Chat.Text = "ab";
  f.Chat.Text = "ab";  // no change, no event
  EXPECT_EQ(f.log, (std::vector<std::string>{"Change [你对某人说 ：hello]", "Change [ab]"}));
  EXPECT_EQ(f.Chat.SelStart, 2);
}

TEST_F(TextBoxTest, CaretKeysEditAtTheCaretCountingCharacters) {
  TextForm f;
  f.Chat.Text = "甲乙丙";
  f.Show();
  f.Chat.SetFocus();
  f.Chat.SelStart = 3;
  uitest::TypeKey(f, vbKeyLeft);
  uitest::TypeKey(f, vbKeyBack);  // removes 乙
  uitest::TypeKey(f, vbKeyHome);
  uitest::TypeKey(f, vbKeyDelete);  // removes 甲
  uitest::TypeText(f, "x");
  // The caret goes from 3 to 2, to 1 after Backspace, to 0 with Home; Delete leaves it there and
  // typing x moves it to 1.
  EXPECT_EQ(f.Chat.Text.get(), "x丙");
  EXPECT_EQ(f.Chat.SelStart, 1);
}

using ListBoxTest = ToolkitTest;

TEST_F(ListBoxTest, ItemsSelectionAndTopIndex) {
  PixelForm f;
  ListBox list{&f};
  list.Move(0, 0, 150, 60);
  int clicks = 0;
  list.Click = [&] { ++clicks; };
  for (int i = 0; i < 10; ++i) list.AddItem("行" + std::to_string(i));
  // Inserting at 0 pushes the others down, so 行0 is now row 1.
  list.AddItem("first", 0);
  EXPECT_EQ(list.ListCount(), 11);
  EXPECT_EQ(list.List(0), "first");
  EXPECT_EQ(list.List(11), "");
  EXPECT_EQ(list.ListIndex, -1);
  f.Show();
  const int line = LineHeight(list.CurrentFont());
  uitest::ClickAt(f, 10, 1 + line + line / 2);  // the second row
  EXPECT_EQ(list.ListIndex, 1);
  EXPECT_EQ(list.Text(), "行0");
  uitest::ClickAt(f, 10, 1 + line + line / 2);  // the same row again: no change, no Click
  EXPECT_EQ(clicks, 1);
  list.ListIndex = 3;  // from code: Click too
  EXPECT_EQ(clicks, 2);
  list.TopIndex = list.ListCount() - 1;
  EXPECT_EQ(list.TopIndex, 10);
  // An index past the end leaves the last row, 10, on top.
  list.TopIndex = 99;
  EXPECT_EQ(list.TopIndex, 10);
  list.Clear();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.ListIndex, -1);
  EXPECT_EQ(list.TopIndex, 0);
}

}  // namespace
