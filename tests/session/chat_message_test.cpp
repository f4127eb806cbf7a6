// The chat handler: who a line names, the filter, the wrap and the two-line system display, the
// chat button's blink, the other player's quick-phrase voice and blocks that name no side.
#include "session/chat_handlers.h"

#include <fstream>

#include "common/recording_sound_device.h"
#include "common/session_fixture.h"
#include "session/dispatcher.h"
#include "session/message_types.h"
#include "session/session_timer.h"
#include "support/sound.h"

namespace {

// Seats start at 1 here because a chat block's addressee byte of 0 means everybody.
constexpr std::uint8_t kOwnSeat = 1, kOtherSeat = 2;

// Entry 0 of Players and PlayerInfo is this client's own side and entry 1 is the other player's,
// so the expected texts depend on which seat sends and which is addressed.
class ChatMessageTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Players[0].Seat = kOwnSeat;
    Players[1].Seat = kOtherSeat;
    PlayerInfo[0].Nickname = "Ann";
    PlayerInfo[1].Nickname = "Bob";
  }
  // Runs after each test, although only the quick-phrase test installs the recorder and turns
  // sounds on, so neither carries over into the next test.
  void TearDown() override {
    SoundRecording::Uninstall();
    ResetSoundForTests();
    SoundOn = 0;
    SessionTest::TearDown();
  }
  // The conversation rows joined.
  static std::string Talk() {
    // Rows are joined with nothing between them, so a test that expects one line has to empty the
    // list first.
    platform::ListBox& list = MainForm().LstTalk;
    std::string all;
    for (int k = 0; k < list.ListCount(); ++k) all += list.List(k);
    return all;
  }
  static void ClearLists() {
    MainForm().LstTalk.Clear();
    MainForm().Sysmsg(0).Clear();
    MainForm().Sysmsg(1).Clear();
  }
};

// A chat block: the sender's and the addressee's seats, the text (GBK bytes) and the voice fields.
GameMessage ChatBlock(std::uint8_t from, std::uint8_t to, const std::string& text, std::uint8_t voice = 0,
                      std::uint8_t letter = 0, std::uint8_t number = 0) {
  // Writes single bytes at 9, 11, 13 and 15 and the text from byte 16 on; the bytes between them
  // stay as ServerBlock set them.
  GameMessage m = ServerBlock(MsgChat, from);
  m[9] = voice;
  m[11] = to;
  m[13] = letter;
  m[15] = number;
  PutText(m, 16, text);
  return m;
}

TEST_F(ChatMessageTest, ALineNamesItsSidesIsFilteredUnlessItIsASystemLineAndTheOtherSideBlinks) {
  struct Case {
    const char* what;
    std::uint8_t from, to;
    std::string ownNickname, text;
    std::string line;  // as shown in the list and the system display
    bool blinks;
  };
  // Only an own line to everybody has the nickname replaced: "Ann says shit now" becomes "你 says
  // now", where the two blanks are those that stood around the removed word. The same nickname
  // stays in the other's "hi Ann" and in an own line to one player.
  const Case cases[] = {
      {"a system line stands as it is", 0x10, 0, "Ann", "shit Ann", "shit Ann", false},
      {"own line to everybody", kOwnSeat, 0, "Ann", "Ann says shit now", "你 says  now", false},
      {"the other's line to everybody", kOtherSeat, 0, "Ann", "hi Ann", "hi Ann", true},
      {"the other's line to this client", kOtherSeat, kOwnSeat, "Ann", "hi \xD6\xD0", "Bob对你说道： hi 中", true},
      {"own line to the other keeps the text", kOwnSeat, kOtherSeat, "Ann", "Ann here", "你对Bob说道： Ann here", false},
      {"own line to oneself", kOwnSeat, kOwnSeat, "Ann", "x", "你对你说道： x", false},
      {"an empty own nickname replaces nothing", kOwnSeat, 0, "", "abc", "abc", false},
      {"every occurrence of the own nickname", kOwnSeat, 0, "a", "aaa", "你你你", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearLists();
    BlinkButtonOn = 0;
    BlinkCount = 0;
    // Starts at 5, not 0, so that a blink's reset to 0 can be told from a line that leaves the
    // counter alone.
    BlinkTicks = 5;
    PlayerInfo[0].Nickname = c.ownNickname;
    log_.clear();
    DispatchServerMessage(ChatBlock(c.from, c.to, c.text));
    EXPECT_EQ(Talk(), c.line);
    EXPECT_EQ(Sysmsg(0), c.line);
    EXPECT_EQ(BlinkButtonOn != 0, c.blinks);
    EXPECT_EQ(BlinkCount, c.blinks ? 8 : 0);
    EXPECT_EQ(BlinkTicks, c.blinks ? 0 : 5);
    EXPECT_EQ(LoggedCount("chat "), 1);
    // An empty text would be found in any log entry, so a byte that no entry should hold stands in
    // for it.
    EXPECT_FALSE(Logged(c.text.empty() ? "\x01" : c.text)) << "the log holds no chat text";
  }
}

TEST_F(ChatMessageTest, ALongLineIsWrappedWholeInTheListAndCutToFortyFiveCharactersInTheSystemDisplay) {
  std::string gbk, utf8;
  // Each character is two bytes in GBK and three in UTF-8, so a cut or wrap that counted bytes
  // would give a different result from one that counts characters.
  for (int k = 0; k < 60; ++k) {
    gbk += "\xD6\xD0";
    utf8 += "中";
  }
  // Two rounds fill both rows of the system display, and the list must then hold more than two
  // rows, which proves the wrap.
  for (int round = 0; round < 2; ++round) OnChatMessage(ChatBlock(kOtherSeat, 0, gbk));
  platform::ListBox& talk = MainForm().LstTalk;
  EXPECT_GT(talk.ListCount(), 2);
  std::string shown = Talk();
  std::erase(shown, ' ');  // the wrap starts each further row with a blank
  EXPECT_EQ(shown, utf8 + utf8);
  // The list is scrolled so that its newest row is the top index.
  EXPECT_EQ(talk.TopIndex.get(), talk.ListCount() - 1);
  std::string cut;
  for (int k = 0; k < 45; ++k) cut += "中";
  EXPECT_EQ(Sysmsg(0), cut);
  EXPECT_EQ(Sysmsg(1), cut);
}

TEST_F(ChatMessageTest, TheSystemDisplayShowsTheLastTwoLines) {
  // With only the lower row filled, the first new line moves "older" up and takes its place; each
  // later line shifts the pair the same way.
  MainForm().Sysmsg(1).AddItem("older");
  const char* expected[][2] = {{"older", "one"}, {"one", "two"}, {"two", "three"}};
  const char* lines[] = {"one", "two", "three"};
  for (int k = 0; k < 3; ++k) {
    OnChatMessage(ChatBlock(0, 0, lines[k]));
    EXPECT_EQ(Sysmsg(0), expected[k][0]) << k;
    EXPECT_EQ(Sysmsg(1), expected[k][1]) << k;
  }
  // From an empty display the first line goes to the upper row and the second to the lower one,
  // with no shift.
  ClearLists();
  OnChatMessage(ChatBlock(0, 0, "first"));
  EXPECT_EQ(Sysmsg(0), "first");
  EXPECT_EQ(Sysmsg(1), "");
  OnChatMessage(ChatBlock(0, 0, "second"));
  EXPECT_EQ(Sysmsg(0), "first");
  EXPECT_EQ(Sysmsg(1), "second");
}

TEST_F(ChatMessageTest, TheOtherPlayersQuickPhrasePlaysItsClipFromTheProgramFolder) {
  SoundRecording rec;
  rec.Install();
  InitDirectSound();
  PlayerInfoRecord& other = PlayerInfo[1];
  other.VoiceCode = "27";
  other.VoiceTag = "10";
  other.Sex = 0;
  other.VoiceSet = 2;
  // The clip must exist to be played. Its name starts with v, 27 and 10 and ends with the block's
  // letter and number, so 'a' and 3 ask for v271002a3.wav, while 'a' and 4 find no file.
  std::ofstream(AppPath + "/v271002a3.wav") << "RIFF";
  std::ofstream(AppPath + "/v271002Z3.wav") << "RIFF";
  struct Case {
    const char* what;
    std::uint8_t from, voice, letter, number;
    bool soundOn;
    std::string played;  // the clip played, "" for none
  };
  const Case cases[] = {
      {"the other's phrase", kOtherSeat, 1, 'a', 3, true, "v271002a3.wav"},
      {"a capital letter", kOtherSeat, 1, 'Z', 3, true, "v271002Z3.wav"},
      {"no voice flag", kOtherSeat, 0, 'a', 3, true, ""},
      {"voice flag 2", kOtherSeat, 2, 'a', 3, true, ""},
      {"own phrase", kOwnSeat, 1, 'a', 3, true, ""},
      {"a letter that is a path separator", kOtherSeat, 1, '/', 3, true, ""},
      {"a dot", kOtherSeat, 1, '.', 3, true, ""},
      {"no letter", kOtherSeat, 1, 0, 3, true, ""},
      {"a clip that is not there", kOtherSeat, 1, 'a', 4, true, ""},
      {"sounds off", kOtherSeat, 1, 'a', 3, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundOn = c.soundOn ? -1 : 0;
    rec.log.clear();
    log_.clear();
    ClearLists();
    OnChatMessage(ChatBlock(c.from, 0, "phrase", c.voice, c.letter, c.number));
    EXPECT_EQ(Talk(), "phrase") << "the line is shown in every case";
    const bool played = std::find(rec.log.begin(), rec.log.end(), "play Effect " + c.played + " once") != rec.log.end();
    EXPECT_EQ(played, !c.played.empty());
    if (c.played.empty()) {
      // Counts every play entry, so a clip played under some unexpected name fails the case too.
      EXPECT_EQ(std::count_if(rec.log.begin(), rec.log.end(), [](const std::string& l) { return l.rfind("play", 0) == 0; }), 0);
    } else {
      EXPECT_TRUE(Logged("voice clip " + c.played + " played"));
    }
  }
  // The loop ends with sounds off and clears the log for each case, so the missing clip is asked
  // for once more to check its log entry.
  SoundOn = -1;
  log_.clear();
  OnChatMessage(ChatBlock(kOtherSeat, 0, "phrase", 1, 'a', 4));
  EXPECT_TRUE(Logged("voice clip v271002a4.wav missing"));
}

TEST_F(ChatMessageTest, ALineFromOrToASeatOfNoSideIsIgnoredAndLogged) {
  // Own seat index 3 with a seat of index 0 lands on no side.
  Players[0].Seat = 8;
  // Seat 1 is the sender in the first block and the addressee in the second; either one is enough
  // to drop the whole line, even when the sender is the own seat.
  for (const GameMessage& m : {ChatBlock(1, 0, "lost"), ChatBlock(8, 1, "lost")}) {
    log_.clear();
    OnChatMessage(m);
    EXPECT_EQ(Talk(), "");
    EXPECT_EQ(Sysmsg(0), "");
    EXPECT_EQ(BlinkButtonOn, 0);
    EXPECT_TRUE(Logged("names no side of this table; ignored"));
  }
  // The own seat 8 is still valid as a sender: with nobody addressed, its line is shown.
  OnChatMessage(ChatBlock(8, 0, "own"));
  EXPECT_EQ(Talk(), "own");
}

}  // namespace
