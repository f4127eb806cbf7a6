// The connection start, the attempt's time limit and the lost-connection decision.
#include "session/connection.h"

#include <memory>

#include "engine/frame_renderer.h"
#include "platform/events/event_pump.h"
#include "platform/events/program_end.h"
#include "platform/events/timer.h"
#include "session/command_line.h"
#include "session/login_message.h"
#include "session/recv_ring.h"
#include "session/session_log.h"
#include "session/session_reset.h"
#include "session/session_socket.h"
#include "session/session_timer.h"
#include "session/socks5_proxy.h"
#include "shared/game_state.h"
#include "shared/session_state.h"
#include "support/general_helpers.h"
#include "window/main_form.h"
#include "window/reconnect_form.h"

// An attempt to connect runs against ConnectDeadline, where 0 means that none is running.
// BeginConnectionAttempt sets the deadline and starts a 100 ms timer; EndConnectionAttempt clears
// the one and stops the other. Expiry is noticed by that timer or by the loop in
// WaitForConnection, and whichever sees it first ends the attempt and closes the socket.
// g_waitDepth tells the timer whether a waiting caller will handle the loss or ConnectionLost has
// to be called.
platform::Millis ConnectDeadline = 0;
std::int16_t LoginBlockSent = 0;

namespace {

int g_waitDepth = 0;

void OnLimitTimer();

// Checks the running attempt's time limit every 100 ms, also while no other timer runs.
platform::Timer& LimitTimer() {
  static platform::Timer timer(100, [] { OnLimitTimer(); });
  return timer;
}

void OnLimitTimer() {
  if (!ConnectionAttemptExpired()) return;
  SessionLog("no answer from the server within 10 s: the connection attempt is given up");
  // Zeroing the deadline first means this expiry is acted on once: later checks find no running
  // attempt.
  EndConnectionAttempt();
  Winsock1().Close();
  // A running wait sees the socket closed and its caller handles the loss.
  if (g_waitDepth == 0) ConnectionLost();
}

}  // namespace

void StartConnection() {
  switch (ProxyType) {
    case 0: {
      platform::Winsock& socket = Winsock1();
      socket.RemoteHost = ServerHost;
      socket.RemotePort = ServerPort;
      BeginConnectionAttempt();
      socket.Connect();
      MainForm().TimerBong.SetEnabled(true);
      LoginPending = -1;
      LoginTicks = 0;
      break;
    }
    case 5:
      LoginPending = 0;
      ConnectViaProxy();
      break;
    default:
      SessionLog("proxy type " + std::to_string(ProxyType) + " names no way to connect: not connecting");
      break;
  }
}

void BeginConnectionAttempt() {
  ConnectDeadline = platform::NowMs() + ConnectTimeLimitMs;
  LoginBlockSent = 0;
  // Blocks are found by counting bytes alone, so 100 leftover bytes of a 272-byte block would
  // shift every block read from the new connection.
  DropPartialReceivedBlock();
  LimitTimer().SetEnabled(true);
}

void EndConnectionAttempt() {
  ConnectDeadline = 0;
  LimitTimer().SetEnabled(false);
}

// Without the test for 0, an idle deadline would count as long past. An attempt begun at 5000 ms
// expires from 15000 ms on, that moment included.
bool ConnectionAttemptExpired() { return ConnectDeadline != 0 && platform::NowMs() >= ConnectDeadline; }

bool WaitForConnection() {
  // A counter instead of a flag, because DoEvents may run code that waits again: when an inner
  // wait returns, the depth drops from 2 to 1 and the outer one still counts. The destructor
  // covers every return path.
  struct Depth {
    Depth() { ++g_waitDepth; }
    ~Depth() { --g_waitDepth; }
  } depth;
  platform::Winsock& socket = Winsock1();
  while (socket.State() != platform::sckConnected) {
    if (socket.State() == platform::sckError || socket.State() == platform::sckClosed) return false;
    if (ConnectionAttemptExpired()) {
      SessionLog("the server could not be reached within 10 s");
      EndConnectionAttempt();
      socket.Close();
      return false;
    }
    RenderFrame();
    platform::DoEvents();
  }
  return true;
}

bool ConnectionWaitRunning() { return g_waitDepth > 0; }

bool ConnectionAttemptInProgress() {
  const int state = Winsock1().State();
  return state == platform::sckConnecting || ProxyConnectWaiting() ||
         (ConnectDeadline != 0 && state == platform::sckConnected);
}

void SendLoginBlock() {
  Winsock1().SendData(LoginMsg.Bytes);
  LoginBlockSent = -1;
}

void ConnectionLost() {
  if (FindLobbyWindow() == 0) platform::EndProgram(0);
  if (InGame == 0) {
    SessionLog("the connection to the server is lost: back to the lobby");
    ReturnToLobby();
  } else if (LoginOk != 0) {
    SessionLog("the connection to the server is lost during a match: reconnecting");
    // While InGame stays set, LoginOk at 0 makes a further call pass both branches, so one loss
    // does not start a second reconnection.
    LoginOk = 0;
    WatchConnection = 0;
    WatchTicks = 0;
    MainForm().TimerKeepAlive.SetEnabled(true);
    StartReconnection();
  }
}

// Loading the hidden window starts its timers; loading it again while it is loaded does not.
void StartReconnection() { frmReconnect().Load(); }

bool ReconnectionRunning() {
  ReconnectWindow& form = frmReconnect();
  return form.Loaded() && (form.TimerReconnect.Enabled() || form.TimerCount.Enabled());
}
