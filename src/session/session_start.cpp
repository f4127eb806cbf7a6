// The session's part of the start-up.
#include "session/session_start.h"

#include "platform/text/utf8.h"
#include "session/command_line.h"
#include "session/connection.h"
#include "session/login_message.h"
#include "session/socks5_proxy.h"
#include "shared/screen_scale.h"
#include "window/main_form.h"

// Starts the session from the command line: the parsed fields feed the location caption and the
// login block, and the connection is started last, when that block is ready and ProxyDone is at
// its direct-connection value.
void ShowLocationText() {
  platform::Label& label = MainForm().Location;
  float size = ScaleX < 1.0f ? 8.0f : 10.0f;
  // Eleven characters get 8 points, or 6 in the small layout.
  if (platform::CharCount(LocationText) > 10) size -= 2.0f;
  label.FontSize = size;
  label.Caption = LocationText;
}

void StartSessionFromCommandLine(const std::string& trimmed) {
  ParseCommandLine(trimmed);
  ShowLocationText();
  MainFormWindow& form = MainForm();
  form.Sysmsg(0).Clear();
  form.Sysmsg(0).AddItem("正在连接服务器...");
  form.TimerBong.SetEnabled(false);
  ProxyDone = -1;
  BuildLoginMsg();
  StartConnection();
}
