// Type 18, the login reply.
#include <cctype>
#include <string>

#include "session/connection.h"
#include "session/dispatcher.h"
#include "session/lobby_notices.h"
#include "session/message_types.h"
#include "session/session_log.h"
#include "session/wire_text_fields.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/session_state.h"
#include "window/main_form.h"

namespace {

// The platform's web site, named in the welcome line.
constexpr const char* kPlatformSiteName = "Morvale";

// Only web addresses are handed to the web panel.
bool IsWebAddress(const std::string& address) {
  const auto startsWith = [&address](const char* prefix) {
    const std::string p(prefix);
    if (address.size() < p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(address[i])) != p[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

}  // namespace

void OnLoginReply(const GameMessage& msg) {
  MainFormWindow& form = MainForm();
  // This and the keep-alive timer come before the result is read, so a refused login ends the
  // attempt and starts the timer too.
  EndConnectionAttempt();
  form.TimerKeepAlive.SetEnabled(true);
  const std::uint8_t result = msg.FlagByte();
  if (result == LoginAccepted) {
    LoginOk = -1;
    // The practice table lasts until OnGameStart switches the mode to a match.
    GameMode = GameModePractice;
    GameState = StateNewRack;
    PostToLobby(LobbyNotifyUp);
    form.Sysmsg(0).Clear();
    form.Sysmsg(1).Clear();
    form.Sysmsg(0).AddItem("连接服务器成功！");
    form.Sysmsg(1).AddItem(std::string("欢迎进入") + kPlatformSiteName);
    // The address is split over two separate stretches of the block; they are joined first because
    // the scheme check needs the whole text.
    WebAddress = ReadByteText(msg, 16, 115) + ReadByteText(msg, 217, 235);
    SessionLog("login accepted: practice table");
    // The login already stands here, so a missing address only leaves the web panel as it was.
    if (WebAddress.empty()) return;
    if (!IsWebAddress(WebAddress)) {
      SessionLog("the login reply names a web page that is not an http or https address; not shown");
      return;
    }
    form.WebBrowser1.Navigate(WebAddress);
    form.WebBrowser1.Visible = true;
    return;
  }
  // Every result other than accepted lands here, and LoginOk is left unchanged.
  PostToLobby(LobbyNotifyDown);
  form.Sysmsg(0).Clear();
  if (result == LoginStartFailed) {
    form.Sysmsg(0).AddItem("启动游戏失败，请重新在大厅就座后进入游戏！");
    SessionLog("login refused: the game could not be started");
  } else {
    // Catches LoginRefused (0) and also unknown codes, such as 7.
    form.Sysmsg(0).AddItem("验证错误，请重新在大厅就座后进入游戏！");
    SessionLog("login refused: the account was not verified");
  }
}
