// frmReconnect: a window that is loaded but never shown; it carries the two timers of the
// reconnection after a lost connection.
#pragma once

#include "platform/events/timer.h"
#include "platform/ui/form.h"

class ReconnectWindow : public platform::Form {
 public:
  ReconnectWindow();

  // The start delay, 1 ms; disabled in the design.
  platform::Timer TimerReconnect{1};
  // One reconnection attempt every 3 s; disabled in the design.
  platform::Timer TimerCount{3000};
};

// The reconnection window, created on first use.
ReconnectWindow& frmReconnect();
// Destroys the reconnection window (the next use creates a fresh one).
void ReleaseReconnectForm();
