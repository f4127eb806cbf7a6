// The ways a table comes apart: a player left or lacks gold (type 16), a user left (type 21),
// the table was closed (type 22). Each tells the player, clears the seat that went, and either
// stays at the table, leaves it through the notice dialog or ends the program.
#include "session/departure_handlers.h"

#include <ctime>
#include <string>

#include "game/shot_outcome.h"
#include "platform/events/program_end.h"
#include "platform/os/message_box.h"
#include "session/outgoing_messages.h"
#include "session/session_log.h"
#include "session/session_reset.h"
#include "session/session_socket.h"
#include "session/wire_text.h"
#include "session/wire_text_fields.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/players.h"
#include "shared/session_state.h"
#include "support/general_helpers.h"
#include "window/chat_list.h"
#include "window/departure_notice.h"
#include "window/main_form.h"
#include "window/seat_labels.h"

namespace {

constexpr std::size_t kSeatMask = 6;
constexpr std::size_t kReason = 15;
constexpr std::size_t kAccountFirst = 16, kAccountLast = 31;
constexpr std::size_t kReasonFirst = 16, kReasonLast = 215;

// Type 16 reasons: 0 and 2 carry nothing for this client.
constexpr std::uint8_t kReasonNone = 0, kReasonPlayerLeft = 1, kReasonIgnored = 2;
// Seat numbers from 6 on name no player's seat in a player-left block.
constexpr int kFirstNoSeat = 6;
// The pause before the notice dialog, blocking.
constexpr float kNoticePauseSeconds = 2;

constexpr const char* kWatchingEnds = "有用户退出，旁观结束！";

// The local time as "h:m:s", each part without leading zeros.
std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min) + ":" + std::to_string(local.tm_sec);
}

// One seat fewer shown at the table.
void CountSeatLeft() {
  if (PlayersSeated > 0) --PlayersSeated;
}

// The other player's seat is emptied: the table will need a new reset for the next game.
void OtherSeatLeft() {
  TableResetDone = 0;
  CountSeatLeft();
}

// Leaving after the notice: the session timer stopped and the leave message sent.
void LeaveAfterNotice() {
  MainForm().TimerBong.SetEnabled(false);
  SendLeaveGame();
}

// A watching client has nothing left to watch: it says so and ends.
void EndWatchingIfWatching() {
  if (SpectatorMode == 0) return;
  SessionLog("watching ends: a player left");
  platform::MsgBox(kWatchingEnds, platform::vbOKOnly);
  platform::EndProgram(0);
}

// Type 16 with reason 1.
void PlayerLeft(int m) {
  if (m >= kFirstNoSeat) {
    SessionLog("player left: seat " + std::to_string(m) + " is no seat; ignored");
    return;
  }
  ContinueClockOn = 0;
  InGame = 0;
  if (m != Players[0].Seat) {
    SessionLog("player left: seat " + std::to_string(m) + " is not this client's; ending");
    Winsock1().Close();
    MainForm().Unload();
    platform::EndProgram(0);
  }
  OtherSeatLeft();
  const std::string name = PlayerInfo[1].Nickname;
  ShowSystemNotice(name + "退出了游戏！ " + TimeStamp());
  ClearSeat(1);
  SessionLog("player left: the other player left the table");
  SleepSeconds(kNoticePauseSeconds);
  ShowDepartureNotice("玩家" + name + "退出了游戏！游戏结束！");
  LeaveAfterNotice();
  EndWatchingIfWatching();
}

// Type 16 with any other reason: a player's gold is too low to play on.
void GoldTooLow(int m) {
  InGame = 0;
  const bool ownSeat = (m & Players[0].Seat) != 0;
  const std::string own = ownSeat ? PlayerInfo[0].Nickname : "";
  const std::string other = ownSeat ? "" : PlayerInfo[1].Nickname;
  ShowSystemNotice("玩家" + other + own + "金币不够，退出游戏！");
  ContinueClockOn = 0;
  if ((m & Players[1].Seat) != 0) {
    OtherSeatLeft();
    ClearSeat(1);
  }
  SessionLog(std::string("player left: ") + (ownSeat ? "this client's" : "the other player's") + " gold is too low");
  Winsock1().Close();
  ShowDepartureNotice(!own.empty() ? "您的金币不够，退出游戏！游戏结束！" : other + "的金币不够，退出游戏！游戏结束！");
  LeaveAfterNotice();
  ReturnToLobby();
  EndWatchingIfWatching();
}

// A game that runs is over: nobody is left to play it. The state waits for the next game start
// as after a finished game.
void EndRunningGame() {
  if (InGame == 0) return;
  InGame = 0;
  AimEnabled = 0;
  GameState = StateShotResult;
  ShotOutcome = OutcomeHandled;
  SessionLog("user left: the running game ends");
}

}  // namespace

void OnPlayerLeft(const GameMessage& msg) {
  const std::uint8_t reason = msg[kReason];
  const int m = msg[kSeatMask] & 15;
  if (reason == kReasonNone || reason == kReasonIgnored) {
    SessionLog("player left: reason " + std::to_string(reason) + " ignored");
    return;
  }
  if (reason == kReasonPlayerLeft) {
    PlayerLeft(m);
  } else {
    GoldTooLow(m);
  }
}

void OnUserLeft(const GameMessage& msg) {
  const std::string name = ReadByteText(msg, kAccountFirst, kAccountLast);
  if (name == Players[0].Account) {
    SessionLog("user left: this client's account; ending");
    platform::EndProgram(0);
  }
  ContinueClockOn = 0;
  if (!name.empty() && name == Players[1].Account) {
    EndRunningGame();
    OtherSeatLeft();
    ShowSystemNotice(PlayerInfo[1].Nickname + "退出了游戏 " + TimeStamp());
    ClearSeat(1);
    SessionLog("user left: the other player left the table");
  } else {
    SessionLog("user left: an account at no seat of this table");
  }
  EndWatchingIfWatching();
}

void OnTableClosed(const GameMessage& msg) {
  InGame = 0;
  const std::string text = DecodeGbkField(msg, kReasonFirst, kReasonLast, LastLeadByte::PairsWithNextByte);
  SessionLog("table closed by the server");
  SleepSeconds(kNoticePauseSeconds);
  ShowDepartureNotice(text);
  LeaveAfterNotice();
}
