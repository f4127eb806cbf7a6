// frmReconnect: a window that is loaded but never shown; it carries the two timers of the
// reconnection after a lost connection in a match.
//
// Loading it starts the reconnection: after a start delay of one TimerReconnect tick, every
// TimerCount tick (3 s) sends a reconnect request unless an attempt is still in progress, at most
// ReconnectRequestLimit times; the tick after the last failed request gives up, sends the player
// back to the lobby and shows the give-up notice. The reconnection is won by the accepted
// reconnect reply, not by a socket that connects: EndReconnection then stops it.
#pragma once

#include "platform/events/timer.h"
#include "platform/ui/form.h"

// Reconnect requests sent before the reconnection gives up.
inline constexpr std::int16_t ReconnectRequestLimit = 21;
// The give-up notice.
inline constexpr const char* ReconnectGiveUpText = "网络已断开,请退出大厅重新登陆游戏";

class ReconnectWindow : public platform::Form {
 public:
  ReconnectWindow();

  // The start delay, 1 ms; disabled in the design.
  platform::Timer TimerReconnect{1};
  // One reconnection attempt every 3 s; disabled in the design.
  platform::Timer TimerCount{3000};

  // The loading steps: no request sent yet, the start delay running, the attempts not yet.
  void Form_Load();
  // Counts the start delay down; at its end the 3 s attempts begin.
  void TimerReconnect_Timer();
  // One step of the attempts: wait for an attempt still in progress, give up after the last
  // request, send the next request while the game runs, or end when no game runs any more.
  void TimerCount_Timer();
};

// The reconnection window, created on first use.
ReconnectWindow& frmReconnect();
// Destroys the reconnection window (the next use creates a fresh one).
void ReleaseReconnectForm();

// The server answered the reconnect request: both timers stop and the window is unloaded, so a
// later loss starts a new reconnection. Nothing when no reconnection is loaded.
void EndReconnection();
// The table session was reset: both timers stop; the window stays loaded, so no later loss in
// this run starts the attempts again.
void StopReconnection();
