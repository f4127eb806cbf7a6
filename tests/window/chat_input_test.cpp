// The chat input through the window: what each way of sending puts in the chat block (the text
// from byte 16 and byte 11), the lines that send nothing, the 800 ms flood pause, Backspace
// around the directed prefix, and the conversation list's limit.
#include "window/chat_input.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/text/utf8.h"
#include "window/window_fixture.h"

namespace {

constexpr const char* kPrefix = "你对乙说 ：";
constexpr const char* kTooFast = "（发送消息太快！）";

enum class Way { Enter, Button, Phrase };

class ChatInputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_ = &ShowWindow();
    form_->lstSmallWords(0).AddItem("好球！");
  }

 public:

  // Focuses the chat input and types, as the player does; the caret is at the end afterwards.
  void Type(const std::string& text) {
    if (form_->ActiveControl() != &form_->Chat) ClickOn(form_->Chat);
    uitest::TypeText(*form_, text);
  }
  void ClickAvatar(int index) { ClickOn(form_->Tou(index)); }
  // Sends the input's line, or the first quick phrase of list 0 with a click on its row.
  void Send(Way way) {
    switch (way) {
      case Way::Enter: Press(platform::vbKeyReturn); break;
      case Way::Button: SendChatFromButton(); break;
      case Way::Phrase: {
        ClickOn(form_->imgword1);
        const platform::PixelRect r = form_->lstSmallWords(0).DrawnRect();
        uitest::ClickAt(*form_, r.x + 10, r.y + 3);
        break;
      }
    }
  }
  // Puts the caret after `chars` characters with the Home and Right keys.
  void CaretAt(int chars) {
    Press(platform::vbKeyHome);
    for (int i = 0; i < chars; ++i) Press(platform::vbKeyRight);
  }

 protected:
  MainFormWindow* form_ = nullptr;
};

TEST_F(ChatInputTest, EachWayOfSendingComposesItsBlock) {
  struct Case {
    const char* what;
    std::uint8_t otherSeat;   // the other player's seat byte at the avatar click
    const char* typedBefore;  // typed before the avatar clicks
    int avatarClicks;
    const char* typed;  // typed after them
    Way way;
    bool spectator;
    const char* text;  // bytes 16 onward
    std::uint8_t toSeat;  // byte 11
  };
  const Case cases[] = {
      {"plain line", 4, "", 0, "你好", Way::Enter, false, "甲说道： 你好", 0},
      {"directed line: the text alone", 4, "", 1, "hi", Way::Enter, false, "hi", 4},
      {"text typed first keeps its place after the prefix", 4, "hi", 1, "", Way::Enter, false, "hi", 4},
      {"a second click leaves one prefix", 4, "", 2, "hi", Way::Enter, false, "hi", 4},
      {"unknown seat: the line names both players", 0, "", 1, "hi", Way::Enter, false, "甲对乙说 ：hi", 0},
      {"send button, directed", 4, "", 1, "hi", Way::Button, false, "hi", 4},
      {"send button while watching", 4, "", 0, "hi", Way::Button, true, "甲说道： hi", 0},
      {"quick phrase discards the typed text", 4, "abc", 0, "", Way::Phrase, true, "甲说道： 好球！", 0},
      {"quick phrase after the prefix goes out whole", 4, "", 1, "abc", Way::Phrase, false, "好球！", 4},
      {"quick phrase to an unknown seat", 0, "", 1, "", Way::Phrase, false, "甲对乙说 ：好球！", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Players[1].Seat = c.otherSeat;
    SpectatorMode = c.spectator ? -1 : 0;
    if (*c.typedBefore) Type(c.typedBefore);
    for (int i = 0; i < c.avatarClicks; ++i) ClickAvatar(1);
    if (*c.typed) Type(c.typed);
    Send(c.way);

    ASSERT_EQ(QueuedBlocks(), 1);
    const GameMessage sent = TakeQueuedBlock();
    EXPECT_EQ(TextOf(sent), c.text);
    EXPECT_EQ(sent.Bytes, ChatBlockWith(c.text, c.toSeat).Bytes);
    EXPECT_EQ(form_->Chat.Text.get(), "");
    EXPECT_EQ(DirectedPrefix, "");
    EXPECT_FALSE(form_->PicSmallWords.Visible.get());
    Advance(800);  // past the flood pause
    Pump();
  }
}

TEST_F(ChatInputTest, LinesThatSendNothing) {
  struct Case {
    const char* what;
    std::function<void(ChatInputTest&)> act;
    const char* inputAfter;
    const char* prefixAfter;
  };
  const Case cases[] = {
      {"Enter on an empty input", [](ChatInputTest& t) { t.Type(""); Press(platform::vbKeyReturn); }, "", ""},
      {"Enter on the prefix alone keeps it",
       [](ChatInputTest& t) { t.ClickAvatar(1); Press(platform::vbKeyReturn); }, kPrefix, kPrefix},
      {"Enter on the prefix and blanks",
       [](ChatInputTest& t) { t.ClickAvatar(1); t.Type("  "); Press(platform::vbKeyReturn); }, "你对乙说 ：  ",
       kPrefix},
      {"send button on the prefix alone empties the input",
       [](ChatInputTest& t) { t.ClickAvatar(1); SendChatFromButton(); }, "", kPrefix},
      {"Enter while watching",
       [](ChatInputTest& t) { SpectatorMode = -1; t.Type("hi"); Press(platform::vbKeyReturn); }, "hi", ""},
      {"a click on the own avatar", [](ChatInputTest& t) { t.ClickAvatar(0); }, "", ""},
      {"an avatar click before the login", [](ChatInputTest& t) { LoginOk = 0; t.ClickAvatar(1); }, "", ""},
      {"an avatar click on an unknown player",
       [](ChatInputTest& t) { PlayerInfo[1].Nickname.clear(); t.ClickAvatar(1); }, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act(*this);
    EXPECT_EQ(QueuedBlocks(), 0);
    EXPECT_EQ(form_->Chat.Text.get(), c.inputAfter);
    EXPECT_EQ(DirectedPrefix, c.prefixAfter);
    // Back to an empty input, no prefix, the players known and Enter allowed.
    form_->Chat.Text = "";
    DirectedPrefix.clear();
    SpectatorMode = 0;
    LoginOk = -1;
    PlayerInfo[1].Nickname = "乙";
    Advance(800);
    Pump();
  }
}

TEST_F(ChatInputTest, OneEnterLineEvery800Milliseconds) {
  for (int i = 0; i < 30; ++i) form_->LstTalk.AddItem("line");
  Type("一");
  Press(platform::vbKeyReturn);
  EXPECT_EQ(QueuedBlocks(), 1);

  // 300 ms later the line is dropped with a notice shown at the top of the list.
  RunFor(300);
  Type("二");
  Press(platform::vbKeyReturn);
  EXPECT_EQ(QueuedBlocks(), 1);
  EXPECT_EQ(form_->Chat.Text.get(), "");
  ASSERT_EQ(form_->LstTalk.ListCount(), 31);
  EXPECT_EQ(form_->LstTalk.List(30), kTooFast);
  EXPECT_EQ(form_->LstTalk.TopIndex.get(), 30);
  // An empty input within the pause gives no notice.
  Press(platform::vbKeyReturn);
  EXPECT_EQ(form_->LstTalk.ListCount(), 31);

  // Still paused 790 ms after the first Enter; 800 ms after it Enter sends again.
  RunFor(490);
  Type("三");
  Press(platform::vbKeyReturn);
  EXPECT_EQ(QueuedBlocks(), 1);
  EXPECT_EQ(form_->LstTalk.ListCount(), 32);
  RunFor(20);
  Type("三");
  Press(platform::vbKeyReturn);
  EXPECT_EQ(QueuedBlocks(), 2);
  EXPECT_EQ(TextOf(TakeQueuedBlock()), "甲说道： 一");
  EXPECT_EQ(TextOf(TakeQueuedBlock()), "甲说道： 三");

  // An Enter on an empty input starts the pause all the same.
  RunFor(800);
  Press(platform::vbKeyReturn);
  RunFor(300);
  Type("四");
  Press(platform::vbKeyReturn);
  EXPECT_EQ(QueuedBlocks(), 0);
  EXPECT_EQ(form_->LstTalk.List(form_->LstTalk.ListCount() - 1), kTooFast);
}

TEST_F(ChatInputTest, BackspaceIntoThePrefixErasesItWholeAndKeepsTheRest) {
  struct Case {
    const char* what;
    int caret;  // characters before the caret when Backspace is pressed
    const char* textAfter;
    bool prefixKept;
    int caretAfter;
  };
  // The input holds the 6-character prefix and "hi".
  const Case cases[] = {
      {"at the end: one character", 8, "你对乙说 ：h", true, 7},
      {"after the first typed character", 7, "你对乙说 ：i", true, 6},
      {"right after the prefix", 6, "hi", false, 2},
      {"inside the prefix", 3, "hi", false, 2},
      {"after its first character", 1, "hi", false, 2},
      {"before it: nothing to delete", 0, "你对乙说 ：hi", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClickAvatar(1);
    Type("hi");
    CaretAt(c.caret);
    Press(platform::vbKeyBack);
    EXPECT_EQ(form_->Chat.Text.get(), c.textAfter);
    EXPECT_EQ(DirectedPrefix, c.prefixKept ? kPrefix : "");
    EXPECT_EQ(DirectedTarget, c.prefixKept ? 4 : 0);
    EXPECT_EQ(form_->Chat.SelStart.get(), c.caretAfter);
    // A Backspace that deleted nothing leaves no erase waiting for the next keystroke.
    Type("x");
    EXPECT_EQ(DirectedPrefix, c.prefixKept ? kPrefix : "");
    EXPECT_EQ(form_->Chat.Text.get(), platform::CharLeft(c.textAfter, static_cast<std::size_t>(c.caretAfter)) + "x" +
                                          platform::CharMid(c.textAfter, static_cast<std::size_t>(c.caretAfter)));
    form_->Chat.Text = "";
    DirectedPrefix.clear();
  }
}

TEST_F(ChatInputTest, AKeyClearsAConversationPast100Lines) {
  for (int i = 0; i < 100; ++i) form_->LstTalk.AddItem("line");
  Type("a");
  EXPECT_EQ(form_->LstTalk.ListCount(), 100);
  form_->LstTalk.AddItem("line 101");
  Type("b");
  EXPECT_EQ(form_->LstTalk.ListCount(), 0);
  EXPECT_EQ(form_->Chat.Text.get(), "ab");
}

TEST_F(ChatInputTest, F1InTheChatHidesTheCardAndMinimisesBothWindows) {
  form_->PicInformation.Visible = true;
  Type("");
  Press(platform::vbKeyF1);
  EXPECT_FALSE(form_->PicInformation.Visible.get());
  EXPECT_EQ(form_->WindowState.get(), platform::vbMinimized);
  EXPECT_EQ(lobby_.commands, (std::vector<std::int32_t>{platform::kScMinimize}));
}

}  // namespace
