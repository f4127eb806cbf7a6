// Chat both ways between the two screens (a typed line, a line directed through the other
// player's avatar, a quick phrase with its voice clip, the server's system line), and a player
// who leaves the table, in a game and between games.
#include <algorithm>
#include <cstring>

#include "e2e/match_case.h"

namespace {

using namespace match_bytes;

// Design pixels of the game area.
constexpr double kChatInputX = 407, kChatInputY = 743;       // the chat line
constexpr double kOtherAvatarX = 44, kOtherAvatarY = 43;     // the other player's avatar
constexpr double kPhraseTabX = 630, kPhraseTabY = 688;       // the quick-phrase tab
constexpr double kFirstPhraseX = 300, kFirstPhraseY = 498;   // the first phrase of its list
constexpr double kLeaveButtonX = 880, kLeaveButtonY = 741;   // the leave button
// The quit panel's confirmation, in pixels of each layout's view.
constexpr int kConfirmLarge[2] = {453, 322}, kConfirmSmall[2] = {333, 258};
constexpr std::size_t kSenderSeat = 6, kVoiceFlag = 9, kToSeat = 11;
constexpr const char* kSystemLine = "table one welcomes you";

// The block carries the text among its bytes.
bool Carries(const LoggedBlock& b, const std::string& text) {
  return std::search(b.bytes.begin(), b.bytes.end(), text.begin(), text.end()) != b.bytes.end();
}

class ChatAndDepartures : public MatchCase {
 protected:
  // Types a line into the chat input of player k and sends it with Enter.
  void TypeLine(int k, const std::string& text, bool clickInput = true) {
    Player& player = (*run_)[k];
    if (clickInput) {
      ASSERT_TRUE(ClickDesign(player, kChatInputX, kChatInputY));
    }
    ASSERT_TRUE(player.Xdotool({"type", "--delay", "20", text}));
    ASSERT_TRUE(player.Xdotool({"key", "Return"}));
  }
  // Player k leaves through the leave button and the quit panel's confirmation; its client ends.
  void Leave(int k) {
    Player& player = (*run_)[k];
    ASSERT_TRUE(ClickDesign(player, kLeaveButtonX, kLeaveButtonY));
    const int* confirm = player.LargeLayout() ? kConfirmLarge : kConfirmSmall;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepLimitMs);
    while (!player.WaitForLine("client ended", 1000) && std::chrono::steady_clock::now() < limit) {
      ASSERT_TRUE(MoveInView(player, confirm[0], confirm[1]));
      ASSERT_TRUE(player.Xdotool({"click", "1"}));
    }
    EXPECT_TRUE(player.WaitForLine("client ended", 1)) << player.Account() << " did not leave\n" << player.Log();
  }
};

TEST_F(ChatAndDepartures, ChatGoesBothWaysWithItsDirectedLinesVoicesAndTheSystemLine) {
  StartPlayers("chat", {2, {"--system-chat", kSystemLine}});
  // A typed line from player 1 reaches player 2, who shows it.
  std::size_t line = LastLine();
  TypeLine(0, "hello from one");
  Expect(To(conn_[1], [&](const LoggedBlock& b) {
    return b.line > line && b.Type() == kChat && b.bytes[kSenderSeat] == 1 && Carries(b, "hello from one");
  }), "the typed line did not reach player 2");
  EXPECT_TRUE(run_->Second().WaitForLine("chat line to everybody from side 1 shown", kStepLimitMs)) << run_->Second().Log();
  KeepBoth("1_typed");
  // Player 2 clicks player 1's avatar and types: the line goes to seat 1.
  line = LastLine();
  ASSERT_TRUE(ClickDesign(run_->Second(), kOtherAvatarX, kOtherAvatarY));
  TypeLine(1, "hi one", false);
  const LoggedBlock directed = Expect(From(conn_[1], [&](const LoggedBlock& b) {
    return b.line > line && b.Type() == kChat && Carries(b, "hi one");
  }), "player 2 sent no directed line");
  EXPECT_EQ(directed.bytes[kToSeat], 1) << "the line is directed to seat 1";
  Expect(To(conn_[0], [&](const LoggedBlock& b) { return b.line > line && b.Type() == kChat && Carries(b, "hi one"); }),
         "the directed line did not reach player 1");
  EXPECT_TRUE(run_->First().WaitForLine("chat directed line from side 1 shown", kStepLimitMs)) << run_->First().Log();
  KeepBoth("2_directed");
  // A quick phrase from player 1: player 2 hears its voice clip.
  line = LastLine();
  ASSERT_TRUE(ClickDesign(run_->First(), kPhraseTabX, kPhraseTabY));
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepLimitMs);
  std::optional<LoggedBlock> phrase;
  while (!phrase && std::chrono::steady_clock::now() < limit) {
    ASSERT_TRUE(ClickDesign(run_->First(), kFirstPhraseX, kFirstPhraseY));
    phrase = run_->Log().WaitForBlock(To(conn_[1], [&](const LoggedBlock& b) { return b.line > line && b.Type() == kChat; }), 2000);
    if (!phrase) {
      ASSERT_TRUE(ClickDesign(run_->First(), kPhraseTabX, kPhraseTabY));
    }
  }
  ASSERT_TRUE(phrase) << "no quick phrase reached player 2\n" << run_->Diagnostics();
  EXPECT_EQ(phrase->bytes[kVoiceFlag], 1) << "a quick phrase comes with its voice";
  // The receiver plays the clip of the sender's voice from its program folder.
  EXPECT_TRUE(run_->Second().WaitForLine("voice clip v", kStepLimitMs)) << run_->Second().Log();
  EXPECT_NE(run_->Second().Log().find(".wav played"), std::string::npos) << run_->Second().Log();
  KeepBoth("3_quick_phrase");
  // The game start brings the server's system line to both.
  line = LastLine();
  StartGameWithStakes();
  for (int k = 0; k < 2; ++k)
    Expect(To(conn_[k], [&](const LoggedBlock& b) { return b.line > line && b.Type() == kChat && Carries(b, kSystemLine); }),
           "no system line to " + (*run_)[k].Account());
  KeepBoth("4_system_line");
  ExpectNoSanitizerReport();
}

// Between games player 2 leaves: player 1 is told that a user left and stays at the table.
TEST_F(ChatAndDepartures, APlayerWhoLeavesBetweenGamesIsGoneFromTheOtherTable) {
  StartPlayers("leave_between_games");
  const std::size_t line = LastLine();
  Leave(1);
  Expect(From(conn_[1], [&](const LoggedBlock& b) { return b.line > line && b.Type() == kSeatCommand && b.Flag() == 0; }),
         "player 2 sent no leave command");
  EXPECT_TRUE(run_->First().WaitForLine("left the table", kStepLimitMs)) << run_->First().Log();
  KeepBoth("left");
  EXPECT_EQ(run_->First().CountLines("client ended"), 0u) << "player 1 stays\n" << run_->First().Log();
  ExpectNoSanitizerReport();
}

// In a game player 2 leaves: player 1 is told that the other player left, and sees the notice.
TEST_F(ChatAndDepartures, APlayerWhoLeavesMidGameEndsTheGameForTheOther) {
  StartPlayers("leave_mid_game");
  StakesAndBreak();
  ASSERT_FALSE(HasFailure());
  const std::size_t line = LastLine();
  Leave(1);
  Expect(To(conn_[0], [&](const LoggedBlock& b) { return b.line > line && (b.Type() == kPlayerLeft || b.Type() == 21); }),
         "player 1 was not told of the departure");
  EXPECT_TRUE(run_->First().WaitForLine("left the table", kStepLimitMs)) << run_->First().Log();
  KeepBoth("left");
  ExpectNoSanitizerReport();
}

}  // namespace
