// The reconnection window's object.
#include "window/reconnect_form.h"

#include <memory>

namespace {

// Holds the single reconnection window, built on the first frmReconnect call and wired there to
// its load, unload and timer handlers.
std::unique_ptr<ReconnectWindow>& Instance() {
  static std::unique_ptr<ReconnectWindow> form;
  return form;
}

}  // namespace

ReconnectWindow::ReconnectWindow() {
  Name = "frmReconnect";
  OnLoad = [this] { Form_Load(); };
  // Unloading the window takes its timers with it.
  OnUnload = [this](int&) {
    TimerReconnect.SetEnabled(false);
    TimerCount.SetEnabled(false);
  };
  TimerReconnect.OnTimer = [this] { TimerReconnect_Timer(); };
  TimerCount.OnTimer = [this] { TimerCount_Timer(); };
}

ReconnectWindow& frmReconnect() {
  std::unique_ptr<ReconnectWindow>& form = Instance();
  if (!form) form = std::make_unique<ReconnectWindow>();
  return *form;
}

// References obtained from frmReconnect earlier dangle after this; without a window it does
// nothing.
void ReleaseReconnectForm() { Instance().reset(); }
