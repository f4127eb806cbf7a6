// Type 29, the reconnect reply.
#include "platform/events/program_end.h"
#include "platform/os/message_box.h"
#include "session/connection.h"
#include "session/dispatcher.h"
#include "session/session_log.h"
#include "shared/game_state.h"
#include "shared/session_state.h"
#include "support/general_helpers.h"
#include "window/main_form.h"
#include "window/reconnect_form.h"

void OnReconnectReply(const GameMessage& msg) {
  EndConnectionAttempt();
  // Either answer ends the reconnection: no further request goes out, not even while the
  // refusal's message is shown.
  EndReconnection();
  if (msg.FlagByte() == 1) {
    LoginOk = -1;
    ReconnectOk = -1;
    MainFormWindow& form = MainForm();
    form.Sysmsg(0).Clear();
    form.Sysmsg(1).Clear();
    form.Sysmsg(0).AddItem("正在重连服务器，请等待...！");
    // The request switched aiming off; no later verdict need switch it on again.
    AimEnabled = -1;
    SessionLog("reconnection accepted");
    return;
  }
  SessionLog("reconnection refused: ending");
  platform::MsgBox("重连服务器失败，退出后请重新入座！", platform::vbOKOnly);
  RestoreLobbyWindow();
  platform::EndProgram(0);
}
