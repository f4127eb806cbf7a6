// The dispatcher's token rule and one handler per type; the login reply, seat information
// field by field, ready marks, the reconnect reply and the relative seat.
#include "session/dispatcher.h"

#include "common/session_fixture.h"
#include "session/message_types.h"
#include "session/seat_info.h"
#include "session/seats.h"
#include "shared/game_state.h"
#include "shared/game_states.h"

namespace {

// Passes whole server blocks to DispatchServerMessage and checks what they leave in the session
// globals, the main form, the log and the lobby's recorded notices and commands. SeatInfo builds a
// full seat block; the other tests put text and bytes at fixed offsets themselves. The order of
// blocks within a test matters, because each one acts on the seats and counters left by the one
// before, and the own seat decides which side a described seat falls on. AvatarIndex and
// RelativeSeat are called directly, with tables of expected results.
class DispatcherTest : public SessionTest {};

// A seat-information block: byte 6 the receiver's seat, byte 226 the described seat, and the
// player block of a card with every field set.
GameMessage SeatInfo(std::uint8_t receiver, std::uint8_t described, const std::string& account) {
  GameMessage m = ServerBlock(MsgSeatInfo, receiver);
  PutText(m, 16, "Ann\xD6\xD0");                    // nickname "Ann中"
  PutText(m, 48, "w3");                              // avatar code
  m[64] = 0;                                         // a woman
  PutText(m, 72, "\xB1\xB1\xBE\xA9");                // location "北京"
  // Numbers are stored low byte first: 0x10 + 0x27 * 256 = 16 + 9984 = 10000. The gold below works
  // the same way, 220 + 5 * 256 = 1500.
  m[80] = 0x10; m[81] = 0x27;                        // points 10000
  m[88] = 100;                                       // credit 100
  m[96] = 0xDC; m[97] = 0x05;                        // gold 1500
  PutText(m, 112, "\xB8\xDF\xCA\xD6");               // level "高手"
  m[152] = 7;                                        // logins 7
  // All bits set, so a signed read would give -1 instead of 4294967295. The losses below set just
  // the top bit for the same reason.
  m[156] = 0xFF; m[157] = 0xFF; m[158] = 0xFF; m[159] = 0xFF;  // disconnects 2^32 - 1
  m[160] = 3; m[164] = 0; m[167] = 0x80;             // wins 3, losses 2^31
  PutText(m, 168, account);
  PutText(m, 184, "\xBB\xE1");                       // name tag "会"
  PutText(m, 210, "a/../b");                          // voice code: only letters and digits stay
  PutText(m, 218, "T.1");                             // voice tag
  m[226] = described;
  return m;
}

TEST_F(DispatcherTest, EveryBlockButTheReconnectReplyGivesItsTokenAndUnknownTypesAreLoggedOncePerType) {
  // Type 7 comes twice to show that the second one adds no log line. Being last, it also leaves 7
  // as the token that the reconnect replies below must not change.
  for (std::uint8_t type : {7, 40, 7}) {
    GameMessage m = ServerBlock(type);
    m[260] = type;
    m[261] = 1;
    DispatchServerMessage(m);
    EXPECT_EQ(SessionToken[0], type);
  }
  // The space after the number keeps the count from taking in longer numbers such as 70.
  EXPECT_EQ(LoggedCount("type 7 "), 1);
  EXPECT_EQ(LoggedCount("type 40 "), 1);
  // The refused reply, flag 0, throws ProgramEnded. It is caught here so that the token can still
  // be checked afterwards.
  for (std::uint8_t flag : {1, 0}) {
    GameMessage reply = ServerBlock(MsgReconnectReply, 0, flag);
    reply[260] = 0x99;
    try {
      DispatchServerMessage(reply);
    } catch (const platform::ProgramEnded&) {
    }
    EXPECT_EQ(SessionToken[0], 7);
  }
}

TEST_F(DispatcherTest, AnAcceptedLoginOpensThePracticeTableAndNamesOnlyAWebPage) {
  const std::string hundred(100, 'h');
  struct Case {
    std::string first, second;  // bytes 16.. and 217..
    std::string address;        // WebAddress
    bool shown;                 // the web panel navigated to it
  };
  // The address is the first field with the second joined on. The second row fills the first field
  // with 7 + 93 = 100 characters, and "abc" must follow without a gap. Every address is kept in
  // WebAddress, but only http and https ones are opened, whatever the case of the scheme.
  const Case cases[] = {
      {"", "", "", false},
      {"http://" + hundred.substr(7), "abc", "http://" + hundred.substr(7) + "abc", true},
      {"", "https://x.test/p", "https://x.test/p", true},
      {"HTTP://x.test", "", "HTTP://x.test", true},
      {"file:///etc/passwd", "", "file:///etc/passwd", false},
      {"javascript:alert(1)", "", "javascript:alert(1)", false},
  };
  for (const Case& c : cases) {
    // The form is released along with the state, so each case starts with a browser that has been
    // nowhere and an empty LocationURL means that this case did not navigate.
    ResetSessionState();
    ReleaseMainForm();
    MainForm().WebBrowser1.Visible = false;  // as the start-up leaves it
    lobby_.notices.clear();
    GameMessage reply = ServerBlock(MsgLoginReply, 0, 1);
    PutText(reply, 16, c.first);
    PutText(reply, 217, c.second);
    DispatchServerMessage(reply);
    EXPECT_NE(LoginOk, 0);
    EXPECT_EQ(GameMode, GameModePractice);
    EXPECT_EQ(GameState, StateNewRack);
    EXPECT_TRUE(MainForm().TimerKeepAlive.Enabled());
    EXPECT_EQ(lobby_.notices, (std::vector<std::int32_t>{771}));
    EXPECT_EQ(Sysmsg(0), "连接服务器成功！");
    EXPECT_EQ(Sysmsg(1), "欢迎进入Morvale");
    EXPECT_EQ(WebAddress, c.address);
    EXPECT_EQ(MainForm().WebBrowser1.LocationURL(), c.shown ? c.address : "") << c.address;
    EXPECT_EQ(MainForm().WebBrowser1.Visible.get(), c.shown) << c.address;
  }
}

TEST_F(DispatcherTest, ARefusedLoginPosts22AndSaysWhyAndTheKeepAliveRunsOn) {
  const std::pair<int, const char*> cases[] = {{2, "启动游戏失败，请重新在大厅就座后进入游戏！"},
                                               {0, "验证错误，请重新在大厅就座后进入游戏！"},
                                               {3, "验证错误，请重新在大厅就座后进入游戏！"}};
  // Result 2 has a text of its own, while 0 and 3 share the other one. The notices are emptied per
  // case, so exactly one must be posted for each refusal.
  for (auto [result, text] : cases) {
    lobby_.notices.clear();
    DispatchServerMessage(ServerBlock(MsgLoginReply, 0, static_cast<std::uint8_t>(result)));
    EXPECT_EQ(LoginOk, 0);
    EXPECT_EQ(GameMode, 0);
    EXPECT_EQ(lobby_.notices, (std::vector<std::int32_t>{22}));
    EXPECT_EQ(Sysmsg(0), text);
    EXPECT_TRUE(MainForm().TimerKeepAlive.Enabled());
  }
}

TEST_F(DispatcherTest, SeatInformationFillsTheCardFieldByFieldThenAReSendReplacesItAndADuplicateOnlyCounts) {
  // The own account differs from the described "ann", so the block is about the other player and
  // fills card 1.
  Players[0].Account = "me";
  DispatchServerMessage(SeatInfo(2, 1, "ann"));  // the other player, described first
  EXPECT_EQ(Players[0].Seat, 2);                 // the own seat comes from byte 6
  EXPECT_EQ(Players[1].Seat, 1);
  EXPECT_EQ(Players[1].Account, "ann");
  const PlayerInfoRecord& card = PlayerInfo[1];
  EXPECT_EQ(card.Nickname, "Ann中");
  EXPECT_EQ(card.AvatarCode, "w3");
  EXPECT_EQ(card.Sex, 0);
  EXPECT_EQ(card.Location, "北京");
  EXPECT_EQ(card.Points, 10000.0);
  EXPECT_EQ(card.Credit, 100.0);
  EXPECT_EQ(card.Gold, 1500.0);
  EXPECT_EQ(card.LevelText, "高手");
  EXPECT_EQ(card.Logins, 7u);
  EXPECT_EQ(card.Disconnects, 4294967295u);
  EXPECT_EQ(card.Wins, 3u);
  EXPECT_EQ(card.Losses, 2147483648u);
  EXPECT_EQ(card.Account, "ann");
  EXPECT_EQ(card.NameTag, "会");
  EXPECT_EQ(card.VoiceCode, "ab");
  EXPECT_EQ(card.VoiceTag, "T1");
  MainFormWindow& form = MainForm();
  EXPECT_EQ(form.Nid(1).Caption.get(), "[会] Ann中");
  EXPECT_EQ(form.Cash(1).Caption.get(), "1500金币");
  EXPECT_EQ(form.Level(1).Caption.get(), "高手");
  EXPECT_EQ(form.Nid(1).FontSize.get(), 10.0f);
  EXPECT_EQ(PlayersSeated, 1);
  EXPECT_EQ(SeatedCount, 1);
  EXPECT_EQ(HistoryTitles[1].Text, "Ann中");

  // A re-sent block for a seat not yet shown under that account replaces every field.
  GameMessage resent = SeatInfo(2, 1, "bob");
  // Zeroing the bytes wipes the header too, so the type, both seats and the account are written
  // back. Everything else stays empty, which shows that old values do not linger on the card.
  resent.Bytes.fill(0);
  resent.MsgType() = MsgSeatInfo;
  resent.SeatByte() = 2;
  resent[226] = 1;
  PutText(resent, 168, "bob");
  DispatchServerMessage(resent);
  EXPECT_EQ(PlayerInfo[1].Nickname, "");
  // An empty code is stored as "m1", not left blank.
  EXPECT_EQ(PlayerInfo[1].AvatarCode, "m1");
  EXPECT_EQ(PlayerInfo[1].Gold, 0.0);
  EXPECT_EQ(PlayerInfo[1].Disconnects, 0u);
  EXPECT_EQ(form.Nid(1).Caption.get(), "[] ");
  // The account at the seat changed from "ann" to "bob", so this counts as a second player.
  // Reaching two is what minimizes the lobby, announces the start and resets the table in the
  // checks below.
  EXPECT_EQ(PlayersSeated, 2);
  EXPECT_EQ(lobby_.commands, (std::vector<std::int32_t>{platform::kScMinimize}));
  EXPECT_EQ(Sysmsg(0), "游戏将在15秒内开始");
  EXPECT_NE(TableResetDone, 0);
  EXPECT_EQ(SeatedCount, 0);  // the table reset's ResetSeats

  // The same player again: counted, nothing else changes.
  form.Cash(1).Caption = "unchanged";
  DispatchServerMessage(resent);
  // The table reset left the count at 0 and this block adds one, although nothing is filled in.
  EXPECT_EQ(SeatedCount, 1);
  EXPECT_EQ(PlayersSeated, 2);
  EXPECT_EQ(form.Cash(1).Caption.get(), "unchanged");
}

TEST_F(DispatcherTest, TheAvatarIndexComesFromTheCodeOrTheGoldAndStaysInsideTheTable) {
  struct Case {
    const char* code;
    double gold;
    int index;
  };
  // A w code gives 9 plus its number: w3 is 12, w10 is 19, and wab, with no number to read, is 9.
  // The m codes tried here all give 0. Codes starting with another letter go by gold, where 59999
  // still gives 1 and 60000 gives 2.
  const Case cases[] = {
      {"w3", 0, 12},  {"m12", 0, 0},  {"x", 0, 0},      {"x", 20000, 1}, {"x", 59999, 1}, {"x", 60000, 2},
      {"m1", 0, 0},   {"m0", 0, 0},   {"w0", 0, 9},     {"m99", 0, 0},   {"w10", 0, 19},  {"wab", 0, 9},
      {"mx", 0, 0},   {"abcd", 70000, 2},
  };
  for (const Case& c : cases) {
    PlayerInfoRecord card;
    card.AvatarCode = c.code;
    card.Gold = c.gold;
    EXPECT_EQ(AvatarIndex(card), c.index) << c.code << " " << c.gold;
  }
}

TEST_F(DispatcherTest, TheThirdSeatInformationHandsOutVoicesBySex) {
  Players[0].Seat = 1;
  GameMessage woman = SeatInfo(1, 1, "me");
  GameMessage man = SeatInfo(1, 2, "him");
  man[64] = 1;
  DispatchServerMessage(woman);
  EXPECT_EQ(PlayerInfo[0].VoiceSet, 0);
  SeatedCount = 2;       // two blocks counted since the last reset
  // Without this the second player would trigger the table reset, which sets SeatedCount back to 0
  // and would lose the count set above.
  TableResetDone = -1;   // and the table already reset
  DispatchServerMessage(man);
  // 2 plus this block makes 3, the point where the voices are handed out; the final 4 shows that
  // the count moves on once more at that step.
  EXPECT_EQ(SeatedCount, 4);
  for (const PlayerInfoRecord& card : PlayerInfo) {
    EXPECT_EQ(card.VoiceCode, "27");
    // Any of the four tags is accepted, so the test does not depend on which one a player is
    // given.
    EXPECT_TRUE(card.VoiceTag == "10" || card.VoiceTag == "20" || card.VoiceTag == "30" || card.VoiceTag == "40");
  }
  EXPECT_EQ(PlayerInfo[0].VoiceSet, 2);
  EXPECT_EQ(PlayerInfo[1].VoiceSet, 3);
}

TEST_F(DispatcherTest, TheRelativeSeatOverAllSeatPairs) {
  // Own seat mask, then the expected relative seat for the masks 1, 2, 4, 8 (-1: no side). A
  // watcher's seat (4, 8) would land on a player's own side; own index 3 with index 0 gives -1.
  const std::pair<std::uint8_t, std::array<int, 4>> table[] = {
      {1, {0, 1, -1, 1}},
      {2, {1, 0, 1, -1}},
      {4, {0, 1, 0, 1}},
      {8, {-1, 0, 1, 0}},
  };
  // The relation is not symmetric: own seat 1 with mask 4 has no side, but own seat 4 with mask 1
  // gives 0. Own and described seat therefore cannot be swapped in the call.
  for (const auto& [own, expected] : table) {
    Players[0].Seat = own;
    const std::array<int, 4>& want = expected;
    int k = 0;
    for (std::uint8_t mask : {1, 2, 4, 8}) {
      EXPECT_EQ(RelativeSeat(mask), want[static_cast<std::size_t>(k)]) << int{own} << " " << int{mask};
      EXPECT_EQ(RelativeSeat(static_cast<std::uint8_t>(mask | 0xF0)), want[static_cast<std::size_t>(k)]);  // high bits ignored
      ++k;
    }
  }
}

TEST_F(DispatcherTest, SeatInformationWithoutASideIsIgnoredAndLogged) {
  Players[0].Seat = 8;
  DispatchServerMessage(SeatInfo(8, 1, "ann"));  // own index 3 with the other 0
  // The block is counted before its side is worked out, so even an ignored one raises SeatedCount,
  // while PlayersSeated stays 0.
  EXPECT_EQ(SeatedCount, 1);
  EXPECT_EQ(PlayersSeated, 0);
  EXPECT_TRUE(PlayerInfo[0].Nickname.empty());
  EXPECT_TRUE(PlayerInfo[1].Nickname.empty());
  EXPECT_TRUE(Logged("names no side"));
}

TEST_F(DispatcherTest, AReadyMarkShowsOnlyForAShownPlayerAndTheOtherSidesMarkResetsTheTable) {
  Players[0].Seat = 1;
  DispatchServerMessage(SeatInfo(1, 1, "me"));
  GameMessage ready = ServerBlock(MsgPlayerReady, 0, 1);
  // A ready mark finds its player by the account at byte 16; the seat byte is left 0 here.
  PutText(ready, 16, "me");
  DispatchServerMessage(ready);
  EXPECT_TRUE(MainForm().OK(0).Visible);
  EXPECT_FALSE(MainForm().OK(1).Visible);
  // The own mark leaves the table alone. Only the other side's mark, further down, resets it.
  EXPECT_EQ(TableResetDone, 0);

  GameMessage stranger = ServerBlock(MsgPlayerReady, 0, 1);
  PutText(stranger, 16, "nobody");
  DispatchServerMessage(stranger);
  EXPECT_FALSE(MainForm().OK(1).Visible);

  DispatchServerMessage(SeatInfo(1, 2, "him"));
  // Seating the second player has just reset the table, so the flag is put back to 0 to give his
  // ready mark something to do. InGame is raised so that its fall to 0 proves the reset ran.
  TableResetDone = 0;
  InGame = -1;
  GameMessage his = ServerBlock(MsgPlayerReady, 0, 1);
  PutText(his, 16, "him");
  DispatchServerMessage(his);
  EXPECT_TRUE(MainForm().OK(1).Visible);
  EXPECT_NE(TableResetDone, 0);
  EXPECT_EQ(InGame, 0);  // ResetSeats
}

TEST_F(DispatcherTest, AnAcceptedReconnectionRestoresTheLoginAndARefusedOneEndsAfterItsBox) {
  DispatchServerMessage(ServerBlock(MsgReconnectReply, 0, 1));
  EXPECT_NE(LoginOk, 0);
  EXPECT_NE(ReconnectOk, 0);
  EXPECT_EQ(Sysmsg(0), "正在重连服务器，请等待...！");
  EXPECT_THROW(DispatchServerMessage(ServerBlock(MsgReconnectReply, 0, 0)), platform::ProgramEnded);
  EXPECT_EQ(boxes_, (std::vector<std::string>{"重连服务器失败，退出后请重新入座！"}));
  // Two replies have been handled, yet there is one restore command: it comes from the refusal,
  // and the accepted reply sends none.
  EXPECT_EQ(lobby_.commands, (std::vector<std::int32_t>{platform::kScRestore}));
}

}  // namespace
